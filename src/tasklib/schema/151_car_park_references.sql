-- The car-park tables as far as this system reads them: a car park in use is named by fds_zdbm in
-- one of them, and then cannot be deleted from the equipment dictionary.
create table tb_cl_crdjb (
    fds_djbm char(20) not null primary key,
    fds_zdbm char(9)
);
create index ix_tb_cl_crdjb_zdbm on tb_cl_crdjb (fds_zdbm);
create table tb_cl_gdcwb (
    fds_cwbm char(20) not null primary key,
    fds_zdbm char(9)
);
create index ix_tb_cl_gdcwb_zdbm on tb_cl_gdcwb (fds_zdbm);
create table tb_cl_ykblb (
    fds_kbm char(20) not null primary key,
    fds_zdbm char(9)
);
create index ix_tb_cl_ykblb_zdbm on tb_cl_ykblb (fds_zdbm)
