// The ties whose later table is one of this library's: the car-park records under their car park,
// an entry of the equipment dictionary of the car-park type; the rota's lines under their shift.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

RecordTie carPark(const char *id, const char *table)
{
    return RecordTie::under(QString::fromLatin1(id), 1600, QStringLiteral("tb_sb_sbzdb"), QStringLiteral("fds_zdbm"),
                            QString::fromLatin1(table), QStringLiteral("fds_zdbm"), QStringLiteral("该停车场已被删除，不能保存！"))
        .ofKind(QStringLiteral("fds_zdlx = '3'"), {{QStringLiteral("fds_zdlx"), QStringLiteral("3")}})
        .guarding(QStringLiteral("该停车场已经投入使用，不允许删除！"));
}

RecordTie rotaShift()
{
    RecordTie t = RecordTie::under(QStringLiteral("rota_shift"), 1600, QStringLiteral("tb_ba_bcwhb"), QStringLiteral("fds_bcbm"),
                                   QStringLiteral("tb_ba_bapbb"), QStringLiteral("fds_bcbm"),
                                   QStringLiteral("该班次已被其他操作员删除（或修改），不能保存！"))
                      .guarding(QStringLiteral("该班次在排班表中已经被使用,不能删除!"));
    t.softDeleted = false;
    return t;
}

const bool declared = declareTies(QStringLiteral("tasklib"), {carPark("car_entry_park", "tb_cl_crdjb"),
                                                              carPark("car_space_park", "tb_cl_gdcwb"),
                                                              carPark("car_card_park", "tb_cl_ykblb"), rotaShift()});

} // namespace

} // namespace vq

namespace vq {

namespace {

// Found by the sweep of the schema (a column carrying another table's key) and of the counts
// before a delete, and not tied: a column is tied once every writer of its table is listed.
const bool swept = declareUntied({
        operatorStamp(QStringLiteral("tb_ba_bapbb.fds_czybm")),
        {QStringLiteral("tb_ba_bapbb.fds_zdbm"),
         QStringLiteral("not held yet: names a row of tb_gy_xtzdwh, tb_sb_sbzdb by its key; the writers of tb_ba_bapbb are not all listed yet")},
        {QStringLiteral("tb_ba_baxlb.fds_bcbm"),
         QStringLiteral("not held yet: names a row of tb_ba_bcwhb by its key; the writers of tb_ba_baxlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_ba_baxlb.fds_czybm")),
        {QStringLiteral("tb_ba_baxlb.fds_zdbm"),
         QStringLiteral("not held yet: names a row of tb_gy_xtzdwh, tb_sb_sbzdb by its key; the writers of tb_ba_baxlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_ba_bcwhb.fds_czybm")),
        {QStringLiteral("tb_ba_bcwhb.fds_zdbm"),
         QStringLiteral("not held yet: names a row of tb_gy_xtzdwh, tb_sb_sbzdb by its key; the writers of tb_ba_bcwhb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_ba_gzjcb.fds_czybm")),
        {QStringLiteral("tb_ba_gzjcb.fds_ygbm"),
         QStringLiteral("not held yet: names a row of tb_bg_ygdab, tb_zl_rsdab by its key; the writers of tb_ba_gzjcb are not all listed yet")},
        {QStringLiteral("tb_ba_gzjcb.fds_zdbm"),
         QStringLiteral("not held yet: names a row of tb_gy_xtzdwh, tb_sb_sbzdb by its key; the writers of tb_ba_gzjcb are not all listed yet")},
        {QStringLiteral("tb_ba_jjbjlb.fds_bcbm"),
         QStringLiteral("not held yet: names a row of tb_ba_bcwhb by its key; the writers of tb_ba_jjbjlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_ba_jjbjlb.fds_czybm")),
        {QStringLiteral("tb_ba_jjbjlb.fds_ygbm"),
         QStringLiteral("not held yet: names a row of tb_bg_ygdab, tb_zl_rsdab by its key; the writers of tb_ba_jjbjlb are not all listed yet")},
        {QStringLiteral("tb_ba_jjbjlb.fds_zdbm"),
         QStringLiteral("not held yet: names a row of tb_gy_xtzdwh, tb_sb_sbzdb by its key; the writers of tb_ba_jjbjlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_ba_lfdjb.fds_czybm")),
        {QStringLiteral("tb_ba_lfdjb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_ba_lfdjb are not all listed yet")},
        {QStringLiteral("tb_ba_lfdjb.fds_khbm"),
         QStringLiteral("not held yet: names a row of tb_ba_xlkhb, tb_zl_khdab, tb_zl_khzhb, tb_zl_khzlb by its key; the writers of tb_ba_lfdjb are not all listed yet")},
        {QStringLiteral("tb_ba_lfdjb.fds_xmbm"),
         QStringLiteral("not held yet: names a row of tb_cw_yjb, tb_fw_fwxmb, tb_fw_fwxmwhb, tb_zl_xmb, tb_zx_qcye by its key; the writers of tb_ba_lfdjb are not all listed yet")},
        {QStringLiteral("tb_ba_pbjgb.fds_bcbm"),
         QStringLiteral("not held yet: names a row of tb_ba_bcwhb by its key; the writers of tb_ba_pbjgb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_ba_pbjgb.fds_czybm")),
        {QStringLiteral("tb_ba_pbjgb.fds_pbbm"),
         QStringLiteral("not held yet: names a row of tb_ba_bapbb by its key; the writers of tb_ba_pbjgb are not all listed yet")},
        {QStringLiteral("tb_ba_pbjgb.fds_zdbm"),
         QStringLiteral("not held yet: names a row of tb_gy_xtzdwh, tb_sb_sbzdb by its key; the writers of tb_ba_pbjgb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_ba_xlkhb.fds_czybm")),
        {QStringLiteral("tb_ba_xlkhb.fds_ygbm"),
         QStringLiteral("not held yet: names a row of tb_bg_ygdab, tb_zl_rsdab by its key; the writers of tb_ba_xlkhb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_ba_zaajb.fds_czybm")),
        {QStringLiteral("tb_ba_zaajb.fds_djbh"),
         QStringLiteral("not held yet: names a row of tb_zl_rzdjb by its key; the writers of tb_ba_zaajb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_ba_zdsjjlb.fds_czybm")),
        {QStringLiteral("tb_ba_zdsjjlb.fds_djbh"),
         QStringLiteral("not held yet: names a row of tb_zl_rzdjb by its key; the writers of tb_ba_zdsjjlb are not all listed yet")},
        {QStringLiteral("tb_bg_ygdab.fds_bmbm"),
         QStringLiteral("not held yet: names a row of tb_gy_bmb, tb_zl_wlbmb by its key; the writers of tb_bg_ygdab are not all listed yet")},
        operatorStamp(QStringLiteral("tb_bg_ygdab.fds_czybm")),
        {QStringLiteral("tb_sb_sbbyjcb.fds_bmbm"),
         QStringLiteral("not held yet: names a row of tb_gy_bmb, tb_zl_wlbmb by its key; the writers of tb_sb_sbbyjcb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbbyjcb.fds_czybm")),
        {QStringLiteral("tb_sb_sbbyjcb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbbyjcb are not all listed yet")},
        {QStringLiteral("tb_sb_sbbyjhb.fds_bmbm"),
         QStringLiteral("not held yet: names a row of tb_gy_bmb, tb_zl_wlbmb by its key; the writers of tb_sb_sbbyjhb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbbyjhb.fds_czybm")),
        {QStringLiteral("tb_sb_sbbyjhb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbbyjhb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbbyjlb.fds_czybm")),
        {QStringLiteral("tb_sb_sbbyjlb.fds_jhbm"),
         QStringLiteral("not held yet: names a row of tb_zx_fcdzx by its key; the writers of tb_sb_sbbyjlb are not all listed yet")},
        {QStringLiteral("tb_sb_sbbyjlb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbbyjlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbdab.fds_czybm")),
        {QStringLiteral("tb_sb_sbdab.fds_zcbm"),
         QStringLiteral("not held yet: names a row of tb_bg_zcgl, tb_zl_gdzcb by its key; the writers of tb_sb_sbdab are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbfjb.fds_czybm")),
        {QStringLiteral("tb_sb_sbfjb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbfjb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbgzsjb.fds_czybm")),
        {QStringLiteral("tb_sb_sbgzsjb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbgzsjb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbjscsb.fds_czybm")),
        {QStringLiteral("tb_sb_sbjscsb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbjscsb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbtzb.fds_czybm")),
        {QStringLiteral("tb_sb_sbtzb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbtzb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbwxb.fds_czybm")),
        {QStringLiteral("tb_sb_sbwxb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbwxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbxcjlb.fds_czybm")),
        {QStringLiteral("tb_sb_sbxcjlb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbxcjlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbyxcsb.fds_czybm")),
        {QStringLiteral("tb_sb_sbyxcsb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbyxcsb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbyxsjb.fds_czybm")),
        {QStringLiteral("tb_sb_sbyxsjb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbyxsjb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_sb_sbzdb.fds_czybm")),
        {QStringLiteral("tb_sb_sbzdb.fds_sbbm"),
         QStringLiteral("not held yet: names a row of tb_sb_sbdab, tb_zl_zcfssb by its key; the writers of tb_sb_sbzdb are not all listed yet")},
});

} // namespace

} // namespace vq
