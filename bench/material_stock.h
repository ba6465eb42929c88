#pragma once
// One material's stock written by hand over its movements, for the plain sides of the benches
// whose windows read it from the stock view: the confirmed order receipts, less the returns to
// supplier, plus the returns from use, less the requisitions, plus the adjustments. The material
// is the statement's value ?1.

namespace vq::bench {

inline const char kMaterialStockByHand[] =
    "select coalesce((select sum(m.fdn_sl) from tb_wl_rckmxb m, tb_wl_rckzb z where m.fds_clbh = ?1 and m.fds_rclx = 'R' "
    "and m.fdb_sx = 1 and z.fds_kcbm = m.fds_kcbm and z.fds_jhlb = '订单入库'), 0) "
    "- coalesce((select sum(fdn_sl) from tb_wl_rckmxb where fds_clbh = ?1 and fds_rclx = 'C' and fdb_sx = 1), 0) "
    "+ coalesce((select sum(fdn_sl) from tb_wl_ltlmxb where fds_clbh = ?1 and fds_ltfl = 'T' and fdb_sx = 1), 0) "
    "- coalesce((select sum(fdn_sl) from tb_wl_ltlmxb where fds_clbh = ?1 and fds_ltfl = 'L' and fdb_sx = 1), 0) "
    "+ coalesce((select sum(fdn_tzsl) from tb_wl_kctjmxb where fds_clbh = ?1), 0)";

} // namespace vq::bench
