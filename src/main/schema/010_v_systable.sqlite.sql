-- The tables of the database as its own catalogue lists them, for the data initialisation.
create view v_systable as select name from sqlite_master where type = 'table'
