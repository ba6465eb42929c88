-- Meters and master meters of a project, in a tree by fds_sjbm (empty for a top meter); fdn_js is
-- the level, 1 at the top. fds_zblx is a meter type of dictionary category 058.
create table tb_cw_zbdyb (
    fds_zbbm char(16) not null primary key,
    fds_zbbh varchar(20),
    fds_zbmc varchar(40),
    fds_zblx char(6),
    fdn_js integer,
    fds_sjbm char(16),
    fds_xmbm varchar(6),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_bz varchar(100),
    fdn_yblx smallint default 0,
    fdn_tjft smallint default 0,
    fdn_xjft smallint default 0
);
create index ix_tb_cw_zbdyb_project on tb_cw_zbdyb (fds_xmbm, fds_zblx)
