-- Function rights: one row per operator code and function id ("05_06_08"), with the function's module.
create table user_power (
    user_id char(8) not null,
    gn_mk_id char(9) not null,
    mk_id char(9),
    primary key (user_id, gn_mk_id)
)
