-- Drawings of projects, buildings and rooms, one picture each, and the room-status chart's cached
-- layouts (kind '图文咨询', the layout text in the blob). The picture is the file's bytes unchanged;
-- it is never part of a list and is read and written alone, by the code.
create table tb_zl_tzglb (
    fds_tzbm char(15) not null primary key,
    fds_tzlx char(10),
    fds_lxbm char(20),
    fds_tzmc char(50),
    fds_tzsm varchar(4099),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fdb_scbs smallint default 0 not null,
    fds_wjlx char(6),
    fds_w int,
    fds_h int,
    fdi_tznr blob
);
create index ix_tb_zl_tzglb_lxbm on tb_zl_tzglb (fds_lxbm, fds_tzlx)
