-- One notice per room and payer: the payer's name is read from the account itself, not from the
-- payer-account view, which has a row for each room of the account. SQLite cannot rebuild a view
-- from its own text: the fee-item set-up's view, with its columns per item, is made again by the
-- next save of a fee item.
drop view if exists v_cw_jkqd;
create view v_cw_jkqd as
select d.fds_fjh, d.fds_xmmc, d.fds_dlmc, f.fds_lxmc, d.fds_dyhm, d.fds_fclc, d.fds_fchm, e.fds_khmc,
  d.fds_xmbm, d.fds_dlbm, d.fdn_jzmj, d.fdn_tnmj, c.*
from (select a.fds_yf, a.fds_fcbm, a.fds_zhbm,
  cast(sum(a.fdn_ysje) as numeric(30,2)) as fdn_hjje
  from v_tb_cw_ysmxb a left outer join tb_cw_cbjlb b on a.fds_cbbm = b.fds_cbbm
  where a.fdn_ysje > 0
  group by a.fds_yf, a.fds_fcbm, a.fds_zhbm) c
  inner join v_tb_zl_fczlb d on c.fds_fcbm = d.fds_fcbm
  inner join tb_zl_khzhb z on c.fds_zhbm = z.fds_zhbm
  inner join tb_zl_khdab e on z.fds_khbm = e.fds_khbm
  inner join tb_zl_wylxb f on d.fds_wylx = f.fds_lxbm
