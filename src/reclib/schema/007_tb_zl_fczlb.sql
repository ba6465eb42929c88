-- The rooms: code = building code + three-digit serial. A room starts vacant (fds_fczt '0') and
-- live; rows are only marked deleted, except by batch creation and data initialisation.
-- The dictionary columns hold the entry's name; fds_wylx holds a property-type code.
create table tb_zl_fczlb (
    fds_fcbm char(12) not null primary key,
    fds_fjh char(15),
    fds_xmbm char(6),
    fds_dlbm char(9),
    fds_dyhm char(6),
    fds_fclc char(10),
    fds_fchm char(10),
    fds_fcjg char(20),
    fds_hxmc char(50),
    fds_txmc char(50),
    fds_wylx char(6),
    fds_fjjg char(30),
    fds_fjcx char(30),
    fds_fjwz char(30),
    fds_qslx char(16),
    fds_ppss char(30),
    fds_zxzk char(30),
    fds_bz char(30),
    fds_qtys1 char(30),
    fds_qtys2 char(30),
    fds_qtys3 char(30),
    fds_fczt char(1) default '0',
    fds_ffzt char(1),
    fdd_sxrq datetime,
    fdn_jzmj numeric(14,3),
    fdn_tnmj numeric(14,3),
    fdn_gtmj numeric(14,3),
    fdn_gtxs numeric(12,6),
    fdn_symj numeric(14,3),
    fdn_mjdj numeric(14,2),
    fdn_zjzj numeric(14,2),
    fdb_scbs smallint default 0 not null,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3)
);
create index tb_zl_fczlb_xm on tb_zl_fczlb (fds_xmbm, fdb_scbs);
create index tb_zl_fczlb_wylx on tb_zl_fczlb (fds_wylx, fdb_scbs)
