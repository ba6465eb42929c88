create view v_next as select date(fdd_rq, '+1 day') as fds_next from t_low
