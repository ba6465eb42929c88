-- The three spare pricing factors of rooms: whether each is in use and the name it is shown under.
-- The rows come with the database; the system only renames them and switches them on and off.
create table tb_zl_ysdjb (
    fds_ysbm char(3) not null primary key,
    fds_ysname char(20),
    fds_ysmc char(20),
    fdb_sybs smallint default 0,
    fds_yszd char(30)
);
insert into tb_zl_ysdjb (fds_ysbm, fds_ysname, fds_ysmc, fdb_sybs, fds_yszd)
    values ('001', '其它因素一', '其它因素一', 0, 'v_tb_zl_fczlpxb.fds_qtys1');
insert into tb_zl_ysdjb (fds_ysbm, fds_ysname, fds_ysmc, fdb_sybs, fds_yszd)
    values ('002', '其它因素二', '其它因素二', 0, 'v_tb_zl_fczlpxb.fds_qtys2');
insert into tb_zl_ysdjb (fds_ysbm, fds_ysname, fds_ysmc, fdb_sybs, fds_yszd)
    values ('003', '其它因素三', '其它因素三', 0, 'v_tb_zl_fczlpxb.fds_qtys3')
