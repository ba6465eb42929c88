-- Training and assessment records; the code is the guard's staff code and three digits.
create table tb_ba_xlkhb (
    fds_khbm char(11) not null primary key,
    fds_ygbm char(8),
    fds_khnr char(30),
    fdn_df decimal(18,2),
    fds_pdjg char(30),
    fds_ywdbm char(3),
    fds_czybm char(8)
);
create index ix_tb_ba_xlkhb_ygbm on tb_ba_xlkhb (fds_ygbm)
