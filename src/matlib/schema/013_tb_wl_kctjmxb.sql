-- Stock adjustment lines; the key is the adjustment key and three digits. fdn_tzsl is signed:
-- negative for a loss, positive for a gain.
create table tb_wl_kctjmxb (
    fds_mxbm char(12) not null primary key,
    fds_tzbm char(9),
    fds_clbh char(10),
    fds_clmc char(30),
    fds_gg char(30),
    fds_xh char(30),
    fds_dw char(10),
    fdn_dj numeric(18,2),
    fdn_kcsl numeric(18,2),
    fdn_tzsl numeric(18,2),
    fdn_tzje numeric(18,2),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index tb_wl_kctjmxb_adjustment on tb_wl_kctjmxb (fds_tzbm);
create index tb_wl_kctjmxb_material on tb_wl_kctjmxb (fds_clbh)
