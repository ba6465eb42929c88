-- Every posting, a document's approval or a sheet's review, takes the next number and its moment as
-- its flag is stored, whoever stores it; one writer at a time, so the greatest number so far is safe.
create trigger tr_tb_kcgl_rckzd_stamp after update of fdb_fhbz on tb_kcgl_rckzd
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1
begin
    update tb_kcgl_rckzd
    set fdd_fhsj = getdate(),
        fdn_fhxh = (select coalesce(max(x.n), 0) + 1
                    from (select max(fdn_fhxh) as n from tb_kcgl_rckzd union all select max(fdn_fhxh) from tb_kcgl_pdb) x)
    where fds_rckdbm = new.fds_rckdbm;
end;
create trigger tr_tb_kcgl_pdb_stamp after update of fdb_fhbz on tb_kcgl_pdb
for each row when new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1
begin
    update tb_kcgl_pdb
    set fdd_fhsj = getdate(),
        fdn_fhxh = (select coalesce(max(x.n), 0) + 1
                    from (select max(fdn_fhxh) as n from tb_kcgl_rckzd union all select max(fdn_fhxh) from tb_kcgl_pdb) x)
    where fds_pdbm = new.fds_pdbm;
end
