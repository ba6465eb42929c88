-- Receipt headers: one row per receipt issued (fds_sjzt '0'), per refund reversal ('1', a copy with
-- the amounts negated and the same receipt number) and per void receipt ('2'). The serial is the
-- business point, the server date "yyyymmdd" and a four-digit sequence; the stored receipt number
-- is the year, "-" and the number, so it is not unique.
create table tb_cw_skzd (
    fds_sklsh char(15) not null primary key,
    fds_sjh char(15),
    fds_zhbm char(8),
    fds_fcbm char(12),
    fds_khmc char(50),
    fds_fjh char(15),
    fdn_fkje numeric(18,2),
    fdn_ssje numeric(18,2),
    fds_bzbm char(3),
    fdn_ybje numeric(18,2),
    fds_yf char(10),
    fds_jsfs char(6),
    fdd_sfrq datetime,
    fds_bz varchar(255),
    fds_sjzt char(1),
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fds_ywdbm char(3),
    fds_xmbm char(6),
    fdn_sywj numeric(18,2),
    fdn_bywj numeric(18,2)
);
create index tb_cw_skzd_sjh on tb_cw_skzd (fds_sjh);
create index tb_cw_skzd_fc on tb_cw_skzd (fds_fcbm, fds_zhbm)
