-- Late fees collected, per receipt and receivable: the receipt keeps its one late-fee line as
-- printed, and this row says how much of it each receivable's late fee was and the day it was
-- collected up to (fdd_zlrq). A receivable's later late days count from that day, so no day's late
-- fee is collected twice; the rows of a receipt refunded or void no longer count.
create table tb_cw_zljmx (
    fds_sklsh char(15) not null,
    fds_ysbm char(16) not null,
    fdn_zlj numeric(18,2),
    fdd_zlrq datetime,
    primary key (fds_sklsh, fds_ysbm)
);
create index tb_cw_zljmx_ys on tb_cw_zljmx (fds_ysbm)
