-- Drawings of the equipment: one row per drawing, its code the equipment code and a two-digit
-- serial; the picture is the image file's bytes unchanged, read and written alone by the code.
create table tb_sb_sbtzb (
    fds_tzbm char(8) not null primary key,
    fds_sbbm char(6),
    fdn_xh int,
    fds_tzmc char(30),
    fds_cfwz char(50),
    fds_qtsm char(30),
    fds_ywdbm char(3),
    fds_czybm char(8),
    fdi_tznr blob
);
create index ix_tb_sb_sbtzb_sbbm on tb_sb_sbtzb (fds_sbbm)
