-- The module rights: one row per operator and module, written by the rights windows. The group id
-- is the module's; the frame counts the rows of a group to show it. One row per pair at most.
create table mk_power (
    id identity,
    user_id varchar(8) not null,
    mk_id varchar(9) not null,
    group_id varchar(9),
    user_power char(1),
    unique (user_id, mk_id)
)
