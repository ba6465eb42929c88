-- The stock of every catalogue material: the balance of the confirmed document lines, each
-- movement counted once. Receipts count from order receipts only: a return from use is counted as
-- its "T" line and a stock-adjustment gain as its adjustment line, so the receipts those two write
-- ("退料入库", "库存调整") are left out. Adjustment lines count from their save. Each sum reads the
-- material's lines through an index of the lines by material that holds what the sums read, so one
-- material is answered without reading the others, and the whole list without the lines' rows.
create index tb_wl_rckmxb_stock on tb_wl_rckmxb (fds_clbh, fds_rclx, fdb_sx, fds_kcbm, fdn_sl, fdn_je);
create index tb_wl_ltlmxb_stock on tb_wl_ltlmxb (fds_clbh, fds_ltfl, fdb_sx, fdn_sl, fdn_je);
create index tb_wl_kctjmxb_stock on tb_wl_kctjmxb (fds_clbh, fdn_tzsl);
create view v_wl_kcb as
select c.fds_clbm as clbm, c.fds_clbh, c.fds_clmc, c.fds_zjm, c.fds_flbm, c.fds_gg, c.fds_xh, c.fds_hw, c.fds_dw,
       c.fds_pp, c.fds_zzs, c.fds_cd, c.fdn_bzjj, c.fdn_bzllj,
       coalesce((select sum(m.fdn_sl) from tb_wl_rckmxb m, tb_wl_rckzb z
                 where m.fds_clbh = c.fds_clbm and m.fds_rclx = 'R' and m.fdb_sx = 1 and z.fds_kcbm = m.fds_kcbm
                   and z.fds_jhlb = '订单入库'), 0) as rksl,
       coalesce((select sum(m.fdn_je) from tb_wl_rckmxb m, tb_wl_rckzb z
                 where m.fds_clbh = c.fds_clbm and m.fds_rclx = 'R' and m.fdb_sx = 1 and z.fds_kcbm = m.fds_kcbm
                   and z.fds_jhlb = '订单入库'), 0) as rkje,
       coalesce((select sum(m.fdn_sl) from tb_wl_rckmxb m
                 where m.fds_clbh = c.fds_clbm and m.fds_rclx = 'C' and m.fdb_sx = 1), 0) as cksl,
       coalesce((select sum(m.fdn_je) from tb_wl_rckmxb m
                 where m.fds_clbh = c.fds_clbm and m.fds_rclx = 'C' and m.fdb_sx = 1), 0) as ckje,
       coalesce((select sum(l.fdn_sl) from tb_wl_ltlmxb l
                 where l.fds_clbh = c.fds_clbm and l.fds_ltfl = 'L' and l.fdb_sx = 1), 0) as llsl,
       coalesce((select sum(l.fdn_je) from tb_wl_ltlmxb l
                 where l.fds_clbh = c.fds_clbm and l.fds_ltfl = 'L' and l.fdb_sx = 1), 0) as llje,
       coalesce((select sum(l.fdn_sl) from tb_wl_ltlmxb l
                 where l.fds_clbh = c.fds_clbm and l.fds_ltfl = 'T' and l.fdb_sx = 1), 0) as tlsl,
       coalesce((select sum(l.fdn_je) from tb_wl_ltlmxb l
                 where l.fds_clbh = c.fds_clbm and l.fds_ltfl = 'T' and l.fdb_sx = 1), 0) as tlje,
       coalesce((select sum(t.fdn_tzsl) from tb_wl_kctjmxb t where t.fds_clbh = c.fds_clbm), 0) as pysl
from tb_wl_clsxb c
