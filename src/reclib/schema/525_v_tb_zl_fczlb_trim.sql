-- The sort keys of the room view from unit, floor and house number trimmed on both sides: a number
-- typed with a leading blank sorts with the others.
drop view v_tb_zl_fczlb;
create view v_tb_zl_fczlb as
select f.fds_fcbm, f.fds_fjh, f.fds_xmbm, f.fds_dlbm, f.fds_dyhm, f.fds_fclc, f.fds_fchm, f.fds_fcjg,
       f.fds_hxmc, f.fds_txmc, f.fds_wylx, f.fds_fjjg, f.fds_fjcx, f.fds_fjwz, f.fds_qslx, f.fds_ppss,
       f.fds_zxzk, f.fds_bz, f.fds_qtys1, f.fds_qtys2, f.fds_qtys3, f.fds_fczt, f.fdd_sxrq,
       f.fdn_jzmj, f.fdn_tnmj, f.fdn_gtmj, f.fdn_gtxs, f.fdn_symj, f.fdn_mjdj, f.fdn_zjzj,
       f.fdb_scbs, f.fdd_srsj, f.fds_czybm, f.fds_ywdbm,
       x.fds_xmmc, d.fds_dlmc, d.fds_dldh,
       right('000000' || trim(coalesce(f.fds_dyhm, '')), 6) as dy,
       right('0000000000' || trim(coalesce(f.fds_fclc, '')), 10) as lc,
       right('0000000000' || trim(coalesce(f.fds_fchm, '')), 10) as fh
from tb_zl_fczlb f
left join tb_zl_xmb x on x.fds_xmbm = f.fds_xmbm
left join tb_zl_dlb d on d.fds_dlbm = f.fds_dlbm
