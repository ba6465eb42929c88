-- Fee items per room: the item, the standard the room pays it under, the payer account and the
-- standing amount (kept to five places, the finest that the windows over it show).
create table tb_zl_fcfyb (
    fds_dybm char(21) not null primary key,
    fds_fcbm char(12),
    fds_ejfybm char(9),
    fds_fybzbm char(11),
    fdn_je numeric(18,5),
    fds_zhbm char(8)
)
