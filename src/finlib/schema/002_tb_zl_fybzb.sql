-- Charge standards of fee items: a fixed amount or unit price (fdb_sffs 0) or a formula (1).
create table tb_zl_fybzb (
    fds_fybzbm char(11) not null primary key,
    fds_ejfybm char(9),
    fds_fybzmc char(20),
    fds_jldw char(10),
    fdn_shl numeric(12,2),
    fdb_sffs smallint default 0,
    fdn_qfje numeric(16,4),
    fds_qfgs varchar(255),
    fdn_ysrq int,
    fdb_gtlx int default 0,
    fds_bz char(30),
    fdb_csbs smallint default 0,
    fdb_scbs smallint default 0,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fdn_ysyf int,
    fdn_sfkqy int,
    fdn_sfzq int,
    fdn_dbbl numeric(12,2),
    fdn_yldd numeric(12,2),
    fdb_ymql smallint default 0
)
