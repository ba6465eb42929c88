-- Every posting, a document's approval or a sheet's review, takes the next number and its moment as
-- its flag is stored, whoever stores it.
create sequence tb_kcgl_fhxh;
create function tb_kcgl_posting_stamp() returns trigger as '
begin
    if new.fdb_fhbz = 1 and coalesce(old.fdb_fhbz, 0) <> 1 then
        new.fdn_fhxh := nextval(''tb_kcgl_fhxh'');
        new.fdd_fhsj := getdate();
    end if;
    return new;
end' language plpgsql;
create trigger tr_tb_kcgl_rckzd_stamp before update of fdb_fhbz on tb_kcgl_rckzd
for each row execute function tb_kcgl_posting_stamp();
create trigger tr_tb_kcgl_pdb_stamp before update of fdb_fhbz on tb_kcgl_pdb
for each row execute function tb_kcgl_posting_stamp()
