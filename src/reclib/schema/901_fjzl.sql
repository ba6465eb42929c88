-- Opening data brought from outside: per room number the occupant's name and three opening meter
-- readings (water, electricity, gas). The program only reads it.
create table fjzl (
    fds_fjh char(15) not null primary key,
    fds_khmc char(50),
    fdn_sb numeric(18,2),
    fdn_db numeric(18,2),
    fdn_qb numeric(18,2)
)
