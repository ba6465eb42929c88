create view v_next as select to_char(fdd_rq + 1, 'YYYY-MM-DD') as fds_next from t_low
