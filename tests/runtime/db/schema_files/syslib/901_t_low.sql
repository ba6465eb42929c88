-- A table of a higher library.
create table t_low (fdd_rq date)
