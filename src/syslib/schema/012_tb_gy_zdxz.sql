-- The field choice of each report, one row per field: shown or hidden, its width and its place.
-- The report field chooser and the report browser write it; the list prints apply it.
-- Nothing makes a report's field unique: the chooser adds a row only for a field it has not met.
create table tb_gy_zdxz (
    fdn_gjz identity,
    fds_bbbm varchar(10),
    fds_zdmc varchar(50),
    fds_zdsm varchar(50),
    fdb_xs smallint,
    fdn_zdcd int,
    fdn_zdpx int
)
