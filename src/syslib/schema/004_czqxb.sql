-- Menu rights of operators and groups, read by the login windows' menu functions; its rows come with
-- the database. A row whose isgroup is '1' makes czybh a member of the group qx_id.
create table czqxb (
    czybh varchar(8) not null,
    qx_id varchar(20) not null,
    isgroup char(1)
)
