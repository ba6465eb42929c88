-- Fee items. The code is the category code and three digits, made by the saving window.
create table tb_zl_ejfyb (
    fds_ejfybm char(9) not null primary key,
    fds_yjfybm char(6),
    fds_ejfymc char(16),
    fds_fylx char(10),
    fds_cbmc char(50),
    fdb_tsbs smallint default 0,
    fdn_zljll numeric(12,2),
    fdn_jsrq int,
    fds_bz char(30),
    fdb_csbs smallint default 0,
    fdb_scbs smallint default 0,
    fdd_srsj datetime default getdate(),
    fds_czybm char(8),
    fdn_qz int,
    fdb_czbs smallint default 0,
    fdn_sjpx int,
    fds_dw char(20)
)
