-- A stock-taking sheet: one count of one warehouse. The key is the business point, the day and two
-- digits; the number, shown to the operator, is the day and at least two digits, unique among sheets
-- (the save checks it). A sheet is final once fdb_fhbz is 1.
create table tb_kcgl_pdb (
    fds_pdbm char(13) not null primary key,
    fds_pdbh char(15),
    fds_ckbm char(5),
    fdd_pdrq datetime,
    fds_pdr char(16),
    fdb_fhbz smallint default 0,
    fds_fhr char(16),
    fdd_fhrq datetime,
    fds_bz char(50),
    fdd_srsj datetime,
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index ix_tb_kcgl_pdb_pdbh on tb_kcgl_pdb (fds_pdbh);
create index ix_tb_kcgl_pdb_ckbm on tb_kcgl_pdb (fds_ckbm, fdb_fhbz)
