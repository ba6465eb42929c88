-- The tables of the database as its own catalogue lists them, for the data initialisation.
create view v_systable as select cast(table_name as varchar(128)) as name from information_schema.tables
    where table_schema = current_schema() and table_type = 'BASE TABLE'
