// The parameter row as its form keeps it: every column of the form, and for the columns no form
// writes the values a new installation works with (two decimals for amounts, areas and rents).
#include "runtime/db/Schema.h"

VQ_MIGRATION("fun", 7, R"(
create table tb_gy_xtcsb_n (
    fds_ywddm varchar(6),
    fds_ywdmc varchar(50),
    fds_dybt varchar(30),
    fdn_mjjs int default 2,
    fdn_jejs int default 2,
    fds_sjdy varchar(1),
    fdb_ckts int,
    fds_mjgs varchar(1) default '2',
    fdn_ajnl numeric(12,3) default 0,
    fdn_zjjq int default 2,
    fdb_zljlx int,
    fdn_bxjll numeric(12,2) default 0,
    fds_xsmjmr varchar(1) default '0',
    fdn_ckts int,
    fds_hthgz varchar(1) default '0',
    fdn_yjbzj numeric(12,2) default 0,
    fdn_qsbl numeric(12,2) default 0,
    fdn_yhsbl numeric(12,2) default 0,
    fdn_skjs int,
    fdn_zd1 int,
    fds_ywdbm varchar(3),
    fds_jegs varchar(1),
    fdn_zd2 int,
    fdn_zd3 numeric(12,2),
    fds_zd5 varchar(30),
    fds_ckdj varchar(10),
    fds_kchsfs varchar(1)
);
insert into tb_gy_xtcsb_n (fds_ywdbm, fds_ywdmc, fdn_jejs, fdn_mjjs, fdn_zjjq)
    select fds_ywdbm, fds_ywdmc, fdn_jejs, fdn_mjjs, fdn_zjjq from tb_gy_xtcsb;
drop table tb_gy_xtcsb;
alter table tb_gy_xtcsb_n rename to tb_gy_xtcsb
)");
