-- Vehicles with their licence plates, by the code a repair order names; read only here.
create table tb_zl_cldab (
    fds_clbm char(10) not null primary key,
    fds_cph varchar(20)
)
