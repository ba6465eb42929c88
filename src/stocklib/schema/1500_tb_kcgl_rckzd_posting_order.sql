-- The moment a document was posted (its approval; a transfer's receiving side with it) and the number
-- its posting took. The approval's date alone does not tell the order a day's postings came in; a
-- document posted before the number was kept has none, and comes before every numbered one.
alter table tb_kcgl_rckzd add column fdd_fhsj datetime;
alter table tb_kcgl_rckzd add column fdn_fhxh integer;
create index ix_tb_kcgl_rckzd_fhxh on tb_kcgl_rckzd (fdn_fhxh)
