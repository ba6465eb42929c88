-- Money collected against stock documents, by the document's key; a sales issue with a row here is
-- paid and is not deleted. Nothing here writes it.
create table tb_cw_skjlb (
    fds_skbm char(20) not null primary key,
    fds_djbm char(50)
);
create index ix_tb_cw_skjlb_djbm on tb_cw_skjlb (fds_djbm)
