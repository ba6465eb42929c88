-- The parts a repair order lists, by the order's code; the part search reads it, nothing here writes it.
create table tb_wx_wxclb (
    fds_gzbm char(8) not null,
    fds_wlbm char(8) not null,
    primary key (fds_gzbm, fds_wlbm)
)
