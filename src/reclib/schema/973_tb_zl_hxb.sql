-- House types: one row per type, its suite type (a dictionary entry code), its areas and its picture
-- (an image file's bytes unchanged; null: none yet).
create table tb_zl_hxb (
    fds_hxbm char(10) not null primary key,
    fds_txbm char(20),
    fdn_xsmj numeric(12,2),
    fdn_tnmj numeric(12,2),
    fdn_gtmj numeric(12,2),
    fdn_gtxs numeric(12,6),
    fdn_symj numeric(12,2),
    fdi_hxtz blob
)
