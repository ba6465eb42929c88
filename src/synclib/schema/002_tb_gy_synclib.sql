-- The transfer log, read and written in the central database: per site and upload kind (0 all
-- kinds, 1 to 3 one kind) the time the site's last completed upload of that kind began, on the
-- site server's clock. Every database carries it so that any of them can serve as the centre.
create table tb_gy_synclib (
    fds_ywdbm char(3) not null,
    fdn_lx int not null,
    fdd_cssj datetime
);
create index tb_gy_synclib_site on tb_gy_synclib (fds_ywdbm, fdn_lx)
