-- The tie triggers are off while this table holds a row: a receiving side of the transfer, the
-- import or the initialisation writes one inside its own transaction (Transaction::tiesOff), and
-- takes it out again before its commit; a rollback takes it with the rest.
create table sys_ties_off (n int)
