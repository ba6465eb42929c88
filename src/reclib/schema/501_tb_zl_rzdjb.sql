-- Registrations: one row per tie of a customer to a room as owner ("0"), tenant ("1") or household
-- member ("2"). The number is the business point, the server date "yyyymmdd" and a four-digit
-- sequence. Moving out keeps the row as history (fdb_scbs 1); a tenant's rows carry the lease code.
-- fdn_jyje is the customer's carried balance on the room, which the detailed receipts bring in.
create table tb_zl_rzdjb (
    fds_djbh char(15) not null primary key,
    fds_khbm char(10),
    fds_fcbm char(12),
    fdd_rzrq datetime,
    fds_jdr char(20),
    fds_cqzh char(30),
    fds_tdzh char(30),
    fdb_scbs smallint default 0 not null,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_rzlx char(1),
    fdb_zhbs smallint,
    fdb_hzbs smallint,
    fds_hth char(10),
    fds_rztzs char(10),
    fds_slsh char(10),
    fds_cfwz char(70),
    fds_zlff char(4),
    fds_ysff char(4),
    fds_zlbm char(15),
    fdd_qcrq datetime,
    fds_qcyy char(30),
    fdd_tzrq datetime,
    fds_tzyy char(50),
    fds_tzjbr char(8),
    fdn_jyje numeric(18,2)
);
create index tb_zl_rzdjb_fc on tb_zl_rzdjb (fds_fcbm, fdb_scbs);
create index tb_zl_rzdjb_kh on tb_zl_rzdjb (fds_khbm);
create index tb_zl_rzdjb_zl on tb_zl_rzdjb (fds_zlbm)
