-- Opening balances of the maintenance funds: an estate's own row (fds_dlbm empty) holds its public
-- fund, a building's row (with its estate) the building's fund. One row per estate and per building.
create table tb_zx_qcye (
    fds_bm char(8) not null primary key,
    fds_xmbm char(6),
    fds_dlbm char(9),
    fdn_qcje numeric(18,2),
    fds_czybm char(8),
    fds_ywdbm char(8),
    fdd_srsj datetime default getdate()
);
create unique index tb_zx_qcye_estate on tb_zx_qcye (fds_xmbm) where fds_dlbm = '';
create unique index tb_zx_qcye_building on tb_zx_qcye (fds_dlbm) where fds_dlbm <> ''
