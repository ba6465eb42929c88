create table t_fun (fdn_sno identity)
