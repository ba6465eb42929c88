-- The register of receipt and invoice books: one row per batch of numbers issued to, or returned
-- by, an operator (fdb_lyf 0) or a department (1). The issue code is the business point, the year
-- and four digits. A batch once active (fdb_qybs 1) is never corrected or deleted.
create table tb_cw_sjglb (
    fds_lybm char(15) not null primary key,
    fds_lybh char(15),
    fds_kshm char(10),
    fds_jshm char(10),
    fds_lyr char(8),
    fdb_lyf smallint,
    fds_pjlx char(1),
    fdb_lylx smallint,
    fdb_qybs smallint,
    fdd_lryr datetime,
    fdd_qysj datetime,
    fdd_srsj datetime,
    fds_czybm char(8),
    fds_ywdbm char(3)
);
-- The activation window lists a holder's inactive books.
create index tb_cw_sjglb_lyr on tb_cw_sjglb (fds_lyr)
