-- A reading's receivables by an index: the readings grid sums v_cw_qkmxb.fdn_yfje where its
-- coalesced fds_cbbm is the reading's code, which the index on the bare column cannot serve.
create index tb_cw_ysmxb_cbkey on tb_cw_ysmxb ((coalesce(fds_cbbm, '')))
