-- The moment a stock-taking sheet was reviewed and the number its posting took, from the one count
-- that numbers the documents' postings too (the review date is stored at midnight).
alter table tb_kcgl_pdb add column fdd_fhsj datetime;
alter table tb_kcgl_pdb add column fdn_fhxh integer;
create index ix_tb_kcgl_pdb_fhxh on tb_kcgl_pdb (fdn_fhxh)
