#pragma once
// A small stored world the windows read before they take typing: a room in a building of a project
// the operator is granted, paying water, a receipt of theirs not yet handed in, a warehouse holding a
// part in its category, and the stored records the sheets' lists open with.

namespace vq::test {

inline const char *const kStoredWorld[] = {
    "insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')",
    "insert into tb_zl_dlb (fds_dlbm, fds_xmbm, fds_dldm, fds_dlmc, fdb_scbs, fds_ywdbm) values ('001001001', '001001', '1', 'A座', 0, '001')",
    "insert into tb_zl_wylxb (fds_lxbm, fds_lxmc, fdb_scbs) values ('001001', '住宅', 0)",
    "insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fds_dyhm, fds_fclc, fds_fchm, fds_wylx, fdn_jzmj, fdb_scbs) "
    "values ('001001001001', '1-101', '001001', '001001001', '1', '1', '1', '001001', 120, 0)",
    // The room pays the property fee and water, each item with a second standard to choose.
    "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdb_scbs) "
    "values ('00100100402', '001001004', '物业管理费标准二', null, 0, 0, 0, 0)",
    "insert into tb_zl_fybzb (fds_fybzbm, fds_ejfybm, fds_fybzmc, fds_jldw, fdn_shl, fdb_sffs, fdn_qfje, fdb_scbs) "
    "values ('00100200102', '001002001', '水费标准二', '立方米', 0, 0, 0, 0)",
    // A customer's payer account (the customer registered in no room) pays the room's property fee, 50 a month.
    "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs, fds_czybm, fds_ywdbm) values ('KH00100001', '王五', '0', 0, "
    "'00000009', '001')",
    "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs, fdn_zhye) values ('00100001', 'KH00100001', 0, 0)",
    "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) values ('001001001001001001004', "
    "'001001001001', '001001004', '00100100401', 50, '00100001')",
    "insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je) values ('001001001001001002001', "
    "'001001001001', '001002001', '00100200101', 0)",
    // The project's books are open at 2024-01, with the room's water reading of that month not yet in effect.
    "insert into tb_cw_yjb (fds_xmbm, fds_yf, fds_ywdbm) values ('001001', '202401', '001')",
    "insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_bb, fdn_shl, fdn_gtl, fdn_sjyl, "
    "fdn_dj, fdn_ysje, fdb_sxbs, fds_czybm, fds_ywdbm) values ('C000000000000001', '001001001001', '001002001', '202401', "
    "0, 0, 1, 0, 0, 0, 0, 0, 0, '00000009', '001')",
    "insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000009001001', '00000009', '001', '001001')",
    "insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_fcbm, fds_khmc, fds_fjh, fdn_ssje, fds_bzbm, fdn_ybje, fds_yf, fds_jsfs, "
    "fdd_sfrq, fds_sjzt, fdd_srsj, fds_czybm, fds_ywdbm, fds_xmbm, fdn_sywj, fdn_bywj) values ('S0001', '2024-0001', "
    "'001001001001', '王五', '1-101', 100, '001', 100, '202401', '020002', '2024-01-05', '0', '2024-01-05 09:00:00', "
    "'00000009', '001', '001001', 0, 0)",
    "insert into tb_zl_ckb (fds_ckbm, fds_ckbh, fds_ckmc, fdb_scbs, fds_ywdbm) values ('00101', 'K01', '总库', 0, '001')",
    "insert into tb_zl_pzflb (fds_flbm, fds_fldm, fds_zjm, fds_flmc, fdb_scbs, fds_fjbm, fds_ywdbm) values ('01', 'C01', '', '电器', 0, '001', '001')",
    "insert into tb_zl_wlml (fds_wlbm, fds_wlbh, fds_wlmc, fds_flbm, fds_ckdw, fdb_scbs, fdb_tybs, fds_ywdbm) values "
    "('00100001', 'P01', '灯泡', '01', '个', 0, 0, '001')",
    "insert into tb_kcgl_kcb (fds_kcbm, fds_wlbm, fds_ckbm, fdn_kcsl, fdn_cbdj) values ('K1', '00100001', '00101', 10, 11.25)",
    // A stored, unapproved document of every stock document type the program delivers (its own type
    // table), each with one line of the seeded part in the seeded warehouse: the lines a document's
    // 打开 shows are then typed over, as the operator reopens a document to correct it.
    "insert into tb_kcgl_rckzd (fds_rckdbm, fds_rckdbh, fdd_rckrq, fdb_rcbz, fds_rcklx, fdb_fhbz, fdb_szbz, fds_ckbm, "
    "fds_czybm, fds_ywdbm, fdd_srsj) select 'SD00000000' || fds_lxbm, 'SD' || fds_lxbm, '2024-01-05 00:00:00', fdb_rckbs, "
    "fds_lxbm, 0, 0, '00101', '00000009', '001', '2024-01-05 09:00:00' from tb_kcgl_rcklx where fdb_scbs = 0",
    "insert into tb_kcgl_rckmx (fds_mxbm, fds_wlbm, fds_rkdw, fds_ckdw, fdn_dwsl, fdn_rcsl, fdn_wljj, fdn_ckdj, fdn_je, "
    "fds_rckdbm, fds_ywdbm) select 'SM00000000' || fds_lxbm, '00100001', '个', '个', 1, 2, 11.25, 11.25, 22.5, "
    "'SD00000000' || fds_lxbm, '001' from tb_kcgl_rcklx where fdb_scbs = 0",
    // A second customer holding a live lease of the room, not moved in: the one current payer the
    // room's fee rows can be given (收费设置's payer list holds only the room's current customers),
    // while the room stays without a registered customer for the windows that register one.
    "insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs, fds_czybm, fds_ywdbm) values ('KH00100002', '赵六', "
    "'0', 0, '00000009', '001')",
    "insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs, fdn_zhye) values ('00100002', 'KH00100002', 0, 0)",
    "insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fds_zlhth, fdd_htrq, fdn_fzje, fdb_zhbs, fdd_qdrq, fdd_zzrq, "
    "fdb_scbs, fds_czybm, fds_ywdbm) values ('00120240101001', '001001001001', 'KH00100002', '202400001', '2024-01-01', "
    "1000, 0, '2024-01-01', '2024-12-31', 0, '00000009', '001')",
    // The materials' world: a supplier and a material, one unconfirmed document of each kind with
    // one line, listed first: a receipt, a return to the supplier against a confirmed receipt (the stock a
    // requisition or a return draws), a requisition and a stock adjustment.
    "insert into tb_wl_gysb (fds_gysbm, fds_gysbh, fds_gysmc, fds_gysjc, fds_zjm, fdb_scbs, fds_ywdbm, fds_czybm) values "
    "('0010001', 'G01', '五金商行', '五金', 'WJ', 0, '001', '00000009')",
    "insert into tb_wl_clsxb (fds_clbm, fds_clbh, fds_clmc, fds_zjm, fds_gg, fds_dw, fdn_bzjj, fdn_bzllj, fdb_scbs, fds_ywdbm, "
    "fds_czybm) values ('00100001', 'C01', '螺丝', 'LS', 'M4', '个', 2.5, 2.5, 0, '001', '00000009')",
    "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_cgr, fds_jhlb, fdn_sl, fdn_je, fds_ywdbm, "
    "fds_czybm, fdb_sx) values ('R00100002', 'R', 'RK2024010002', '2024-01-06', '0010001', '张三', '订单入库', 4, 10, '001', "
    "'00000009', 0)",
    "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_cgr, fds_jhlb, fdn_sl, fdn_je, fds_ywdbm, "
    "fds_czybm, fdb_sx) values ('R00100009', 'R', 'RK2024010001', '2024-01-05', '0010001', '张三', '订单入库', 10, 25, '001', "
    "'00000009', 1)",
    "insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fdd_rcrq, fds_gysbm, fds_cgr, fdn_sl, fdn_je, fds_ywdbm, fds_czybm, "
    "fds_rkbm, fdb_sx) values ('C00100001', 'C', 'CK2024010001', '2024-01-07', '0010001', '张三', 1, 2.5, '001', '00000009', "
    "'R00100009', 0)",
    "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fds_gg, fds_dw, fdn_sl, fdn_dj, fdn_je, "
    "fds_ywdbm, fds_czybm, fdn_xcsl, fdb_sx) values ('R00100009001', 'R00100009', 'R', '00100001', '螺丝', 'M4', '个', 10, 2.5, "
    "25, '001', '00000009', 0, 1)",
    "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fds_gg, fds_dw, fdn_sl, fdn_dj, fdn_je, "
    "fds_ywdbm, fds_czybm, fdn_xcsl, fdb_sx) values ('R00100002001', 'R00100002', 'R', '00100001', '螺丝', 'M4', '个', 4, 2.5, "
    "10, '001', '00000009', 0, 0)",
    "insert into tb_wl_rckmxb (fds_mxbm, fds_kcbm, fds_rclx, fds_clbh, fds_clmc, fds_gg, fds_dw, fdn_sl, fdn_dj, fdn_je, "
    "fds_ywdbm, fds_czybm, fds_rkbm, fdn_xcsl, fdb_sx) values ('C00100001001', 'C00100001', 'C', '00100001', '螺丝', 'M4', "
    "'个', 1, 2.5, 2.5, '001', '00000009', 'R00100009', 0, 0)",
    "insert into tb_wl_ltlzb (fds_ltbm, fds_ltfl, fds_ltdh, fdd_ltrq, fds_jbr, fds_ltlx, fds_ywdbm, fds_czybm, fdb_sx) values "
    "('L00100001', 'L', 'LL202401001', '2024-01-08', '李四', '维修', '001', '00000009', 0)",
    "insert into tb_wl_ltlmxb (fds_mxbm, fds_ltbm, fds_ltfl, fds_clbh, fds_clmc, fds_gg, fds_dw, fdn_sl, fdn_dj, fdn_je, "
    "fds_ywdbm, fds_czybm, fdb_sx) values ('L00100001001', 'L00100001', 'L', '00100001', '螺丝', 'M4', '个', 2, 2.5, 5, '001', "
    "'00000009', 0)",
    "insert into tb_wl_kctjzb (fds_tzbm, fds_tzdh, fdd_tzrq, fds_jbr, fdn_js, fdn_je, fds_ywdbm, fds_czybm) values "
    "('001000001', 'TZ2024010001', '2024-01-09', '李四', 1, 2.5, '001', '00000009')",
    "insert into tb_wl_kctjmxb (fds_mxbm, fds_tzbm, fds_clbh, fds_clmc, fds_gg, fds_dw, fdn_dj, fdn_kcsl, fdn_tzsl, fdn_tzje, "
    "fds_ywdbm, fds_czybm) values ('001000001001', '001000001', '00100001', '螺丝', 'M4', '个', 2.5, 10, 1, 2.5, '001', "
    "'00000009')",
    // A works plan on each maintenance fund (the estate's, the building's), each with one
    // expenditure booked against it: the expenditures are added and typed only under a saved plan.
    "insert into tb_zx_fcdzx (fds_jhbm, fds_jhmc, fds_xmbm, fds_dlbm, fds_jhdh, fdd_jhrq, fdn_jhje, fds_czybm, fds_ywdbm, fds_lx) "
    "values ('001001', '屋面修缮', '001001', null, 'JH001', '2024-01-10', 0, '00000009', '001', '1')",
    "insert into tb_zx_fcdzx (fds_jhbm, fds_jhmc, fds_xmbm, fds_dlbm, fds_jhdh, fdd_jhrq, fdn_jhje, fds_czybm, fds_ywdbm, fds_lx) "
    "values ('001002', '电梯大修', '001001', '001001001', 'JH002', '2024-01-10', 0, '00000009', '001', '0')",
    "insert into tb_zx_zcjl (fds_bm, fds_jhbm, fds_lx, fdd_syrq, fds_dlbm, fds_gcnr, fdn_xmsl, fdn_zcje, fds_czybm, fds_ywdbm) "
    "values ('00100001', '001001', '1', '2024-01-12', null, '防水', 1, 0, '00000009', '001')",
    "insert into tb_zx_zcjl (fds_bm, fds_jhbm, fds_lx, fdd_syrq, fds_dlbm, fds_gcnr, fdn_xmsl, fdn_zcje, fds_czybm, fds_ywdbm) "
    "values ('00100002', '001002', '0', '2024-01-12', '001001001', '曳引机', 1, 0, '00000009', '001')",
    // A fixed-asset card and a renovation application of the room, each the stored record its
    // sheet's list opens with.
    "insert into tb_zl_gdzcb (fds_zcbm, fds_zckh, fds_zcmc, fds_zcbh, fdd_ysrq, fdn_dj) values ('00100001', 'ZC001', '空调', "
    "'A1', '2024-01-02', 3000)",
    "insert into tb_zx_zxsqb (fds_sqbm, fds_xmbm, fds_dlbm, fds_fcbm, fds_dwmc, fds_czybm, fds_ywdbm, fdd_sqrq) values "
    "('001000001', '001001', '001001001', '001001001001', '美家装饰', '00000009', '001', '2024-01-03')",
    // A guard of the security department with one check and one patrol assessment, and a patrol
    // record: the stored rows of the security sheet's lists.
    "insert into tb_bg_ygdab (fds_ygbm, fds_ygbh, fds_ygxm, fds_bmbm, fdb_scbs, fds_czybm, fds_ywdbm) values ('00100001', 'BA01', "
    "'陈七', 'ccc00000', 0, '00000009', '001')",
    "insert into tb_ba_gzjcb (fds_jcbm, fds_jcr, fdd_jcrq, fds_ygbm, fds_bz, fds_ywdbm, fds_czybm) values ('0010000000001', '周八', "
    "'2024-01-04', '00100001', '', '001', '00000009')",
    "insert into tb_ba_xlkhb (fds_khbm, fds_ygbm, fds_khnr, fdn_df, fds_pdjg, fds_ywdbm, fds_czybm) values ('00100000001', '00100001', "
    "'巡逻', 90, '良', '001', '00000009')",
    "insert into tb_ba_baxlb (fds_xlbm, fds_xh, fds_zbry, fdd_xlsj, fds_xcxm, fds_xcqk, fds_ywdbm, fds_czybm) values ('0010000000001', "
    "'000001', '陈七', '2024-01-04 20:00:00', '门岗', '正常', '001', '00000009')"
};

} // namespace vq::test
