-- Suppliers of the stock store: keys are one five-digit sequence over all sites, never given twice.
-- Code and name are unique among live rows, checked by the entry.
create table tb_zl_gysb (
    fds_gysbm char(5) not null primary key,
    fds_gysdm char(6),
    fds_gysmc char(50),
    fds_zjm char(10),
    fds_gsxz char(6),
    fds_gsdz char(50),
    fds_gsyb char(10),
    fds_lxdh char(50),
    fds_czhm char(30),
    fds_fzr char(16),
    fds_fzrdh char(30),
    fds_khyh char(50),
    fds_yhzh char(30),
    fds_gssh char(30),
    fds_gsyx char(30),
    fds_gswz char(30),
    fds_xyd char(20),
    fds_bz char(50),
    fdb_scbs smallint default 0 not null,
    fds_ywdbm char(3)
)
