// The ties whose later table is one of this library's: fee items under their categories, meters
// under their master meters, readings under their meters, receipt lines under the lease's payment
// events.
//
// The receipt lines' room, fee item and receivable stay untied: a refund or a void copies them
// from the issued receipt whatever became of them since (receipts/refund_post.cpp).

#include "fun/transactions/ties.h"

namespace vq {

namespace {

// A meter is deleted outright.
RecordTie meter(RecordTie t)
{
    t.softDeleted = false;
    return t;
}

const bool declared = declareTies(
    QStringLiteral("finlib"),
    {
        RecordTie::under(QStringLiteral("item_category"), 1601, QStringLiteral("tb_zl_yjfyb"), QStringLiteral("fds_yjfybm"),
                   QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_yjfybm"), QStringLiteral("该费用类别已被其他操作员删除（或修改），不能保存！"))
            .guarding(QStringLiteral("该信息有相关子信息,不能删除!"))
            .counting(QStringLiteral("fdb_scbs = 0"), {{QStringLiteral("fdb_scbs"), 0}}, {{{QStringLiteral("fdb_scbs"), 1}}}),
        meter(RecordTie::under(QStringLiteral("sub_meter"), 1601, QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_zbbm"),
                               QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_sjbm"),
                               QStringLiteral("该上级表已被其他操作员删除（或修改），不能保存！"))
                  .guarding(QStringLiteral("有下级表,不能删除!"))),
        // A meter's readings name it within its project, as the meter window counts them.
        meter(RecordTie::under(QStringLiteral("meter_reading"), 1601, QStringLiteral("tb_cw_zbdyb"), QStringLiteral("fds_zbbm"),
                               QStringLiteral("tb_cw_zbdsb"), QStringLiteral("fds_zbbm"),
                               QStringLiteral("该仪表已被其他操作员删除（或修改），不能保存！"))
                  .keyedAlsoBy(QStringLiteral("fds_xmbm"), QStringLiteral("fds_xmbm"))
                  .guarding(QStringLiteral("该表有抄表数据,不能删除!"))),
        // A refund's negative line copies the event of the line it refunds; a receipt refunded to
        // nothing no longer keeps the event.
        RecordTie::under(QStringLiteral("receipt_event"), 1600, QStringLiteral("tb_cz_fksjb"), QStringLiteral("fds_zlmxbm"),
                   QStringLiteral("tb_cw_skmx"), QStringLiteral("fds_zlmxbm"), QStringLiteral("该事件已被删除，不能收款！"))
            .guarding(QStringLiteral("该事件已经收款不能删除！"))
            .paying(QStringLiteral("fdn_mxje"), {{QStringLiteral("fdn_mxje"), 825}}, {{{QStringLiteral("fdn_mxje"), 0}}})
            .exempting(QStringLiteral("new.fdn_mxje <= 0"), {{QStringLiteral("fdn_mxje"), -825}}),
    });

// The deletes refused for the record's own state, and those whose dependants the database does
// not hold yet: the window's count under the parent's lock, in the delete's retried transaction,
// still holds them.
const bool untied = declareUntied({
        {QStringLiteral("初始数据不能删除...!"),
         QStringLiteral("the record's own initial-data mark (fdb_csbs): no tie (fees/w_cw_sfxm.cpp)")},
        {QStringLiteral("你不能删除该初始数据"),
         QStringLiteral("the record's own initial-data mark (fdb_csbs): no tie (monthend/w_cw_bzwh.cpp)")},
        {QStringLiteral("读取交款记录失败，不能删除...!"),
         QStringLiteral("a count that could not be read: no tie (charges/w_cs_fylr_entry.cpp)")},
        {QStringLiteral("该收费项目已经有收款存在，不能删除！"),
         QStringLiteral("not held yet: receipt lines under the fee item, which a refund copies from the issued receipt "
                        "(receipts/refund_post.cpp:96); counted under the item's lock (fees/w_cw_sfxm.cpp:301)")},
        {QStringLiteral("该收费项目已经有应收款存在，不能删除！"),
         QStringLiteral("not held yet: receivables under the fee item, written by the month-end from the rooms' fees, the charge "
                        "entry (charges/w_cs_fylr.cpp:85), the readings (charges/reading_effective.cpp:62) and the initial "
                        "balances' grid; not all listed yet; counted under the item's lock (fees/w_cw_sfxm.cpp:303)")},
        {QStringLiteral("该费用已被使用，不能删除!"),
         QStringLiteral("not held yet: the table that uses an other fee item is the window's parameter from its menu "
                        "(fees/w_cw_qtsfxm.cpp:51), counted under the item's lock (fees/w_cw_qtsfxm.cpp:129)")},
        {QStringLiteral("该项费用已有交款记录，不能删除...!"),
         QStringLiteral("not held yet: a charge paid is the paid sum of the receipts of its receivable, read in the delete's "
                        "retried transaction (charges/w_cs_fylr_entry.cpp:285); the receipt lines' receivable stays untied, a "
                        "refund copies it (receipts/refund_post.cpp:96)")},
});

} // namespace

} // namespace vq

// Not held yet: found by the sweep of the schema and of the counts before a delete, in this
// library's tables; kept apart from the declarations above until their writers are listed.
namespace vq {

namespace {

const bool sweptNotHeldYet = declareUntied({
        operatorStamp(QStringLiteral("tb_cw_cbjlb.fds_czybm")),
        {QStringLiteral("tb_cw_cbjlb.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_cw_cbjlb are not all listed yet")},
        {QStringLiteral("tb_cw_cbjlb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_cw_cbjlb are not all listed yet")},
        {QStringLiteral("tb_cw_cbjlb.fds_zhbm"),
         QStringLiteral("not held yet: names a row of tb_zl_khzhb by its key; the writers of tb_cw_cbjlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_cw_jkb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_cw_sjglb.fds_czybm")),
        {QStringLiteral("tb_cw_skmx.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_cw_skmx are not all listed yet")},
        {QStringLiteral("tb_cw_skmx.fds_sklsh"),
         QStringLiteral("not held yet: names a row of tb_cw_skzd by its key; the writers of tb_cw_skmx are not all listed yet")},
        {QStringLiteral("tb_cw_skmx.fds_ysbm"),
         QStringLiteral("not held yet: names a row of tb_cw_ysmxb, tb_zl_rzyfb, tb_zl_ysdjb by its key; the writers of tb_cw_skmx are not all listed yet")},
        {QStringLiteral("tb_cw_skzd.fds_bzbm"),
         QStringLiteral("not held yet: names a row of tb_cw_bzb by its key; the writers of tb_cw_skzd are not all listed yet")},
        operatorStamp(QStringLiteral("tb_cw_skzd.fds_czybm")),
        {QStringLiteral("tb_cw_skzd.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_cw_skzd are not all listed yet")},
        {QStringLiteral("tb_cw_skzd.fds_fjh"),
         QStringLiteral("not held yet: names a row of fjzl by its key; the writers of tb_cw_skzd are not all listed yet")},
        {QStringLiteral("tb_cw_skzd.fds_xmbm"),
         QStringLiteral("not held yet: names a row of tb_cw_yjb, tb_fw_fwxmb, tb_fw_fwxmwhb, tb_zl_xmb, tb_zx_qcye by its key; the writers of tb_cw_skzd are not all listed yet")},
        {QStringLiteral("tb_cw_skzd.fds_zhbm"),
         QStringLiteral("not held yet: names a row of tb_zl_khzhb by its key; the writers of tb_cw_skzd are not all listed yet")},
        operatorStamp(QStringLiteral("tb_cw_srjlb.fds_czybm")),
        {QStringLiteral("tb_cw_srjlb.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_cw_srjlb are not all listed yet")},
        {QStringLiteral("tb_cw_srjlb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_cw_srjlb are not all listed yet")},
        {QStringLiteral("tb_cw_srjlb.fds_skmxbm"),
         QStringLiteral("not held yet: names a row of tb_cw_skmx by its key; the writers of tb_cw_srjlb are not all listed yet")},
        {QStringLiteral("tb_cw_srjlb.fds_ysbm"),
         QStringLiteral("not held yet: names a row of tb_cw_ysmxb, tb_zl_rzyfb, tb_zl_ysdjb by its key; the writers of tb_cw_srjlb are not all listed yet")},
        {QStringLiteral("tb_cw_srjlb.fds_zhbm"),
         QStringLiteral("not held yet: names a row of tb_zl_khzhb by its key; the writers of tb_cw_srjlb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_cw_yjb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_cw_ysjlb.fds_czybm")),
        {QStringLiteral("tb_cw_ysjlb.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_cw_ysjlb are not all listed yet")},
        {QStringLiteral("tb_cw_ysjlb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_cw_ysjlb are not all listed yet")},
        {QStringLiteral("tb_cw_ysjlb.fds_skmxbm"),
         QStringLiteral("not held yet: names a row of tb_cw_skmx by its key; the writers of tb_cw_ysjlb are not all listed yet")},
        {QStringLiteral("tb_cw_ysjlb.fds_zhbm"),
         QStringLiteral("not held yet: names a row of tb_zl_khzhb by its key; the writers of tb_cw_ysjlb are not all listed yet")},
        {QStringLiteral("tb_cw_ysmxb.fds_cbbm"),
         QStringLiteral("not held yet: names a row of tb_cw_cbjlb, tb_cw_zbdsb, tb_zl_cbdsb by its key; the writers of tb_cw_ysmxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_cw_ysmxb.fds_czybm")),
        {QStringLiteral("tb_cw_ysmxb.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_cw_ysmxb are not all listed yet")},
        {QStringLiteral("tb_cw_ysmxb.fds_fcbm"),
         QStringLiteral("not held yet: names a row of tb_zl_fczlb by its key; the writers of tb_cw_ysmxb are not all listed yet")},
        {QStringLiteral("tb_cw_ysmxb.fds_mxbm"),
         QStringLiteral("not held yet: names a row of tb_cw_ysjlb, tb_kcgl_pdmxb, tb_kcgl_rckmx, tb_wl_kctjmxb, tb_wl_ltlmxb, tb_wl_rckmxb, tb_zx_zxsfb by its key; the writers of tb_cw_ysmxb are not all listed yet")},
        {QStringLiteral("tb_cw_ysmxb.fds_zhbm"),
         QStringLiteral("not held yet: names a row of tb_zl_khzhb by its key; the writers of tb_cw_ysmxb are not all listed yet")},
        {QStringLiteral("tb_cw_ysmxb.fds_zlbm"),
         QStringLiteral("not held yet: names a row of tb_zl_zljlb by its key; the writers of tb_cw_ysmxb are not all listed yet")},
        {QStringLiteral("tb_cw_ysmxb.fds_zlmxbm"),
         QStringLiteral("not held yet: names a row of tb_cz_fksjb by its key; the writers of tb_cw_ysmxb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_cw_zbdsb.fds_czybm")),
        {QStringLiteral("tb_cw_zbdsb.fds_xmbm"),
         QStringLiteral("not held yet: counted before the delete (finlib/meters/w_cw_zbdy_dw_1.cpp:336); the writers of tb_cw_zbdsb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_cw_zbdyb.fds_czybm")),
        {QStringLiteral("tb_cw_zbdyb.fds_xmbm"),
         QStringLiteral("not held yet: names a row of tb_cw_yjb, tb_fw_fwxmb, tb_fw_fwxmwhb, tb_zl_xmb, tb_zx_qcye by its key; the writers of tb_cw_zbdyb are not all listed yet")},
        {QStringLiteral("tb_cw_zljmx.fds_sklsh"),
         QStringLiteral("not held yet: names a row of tb_cw_skzd by its key; the writers of tb_cw_zljmx are not all listed yet")},
        {QStringLiteral("tb_cw_zljmx.fds_ysbm"),
         QStringLiteral("not held yet: names a row of tb_cw_ysmxb, tb_zl_rzyfb, tb_zl_ysdjb by its key; the writers of tb_cw_zljmx are not all listed yet")},
        {QStringLiteral("tb_gy_jktzd.fds_zdc"),
         QStringLiteral("not held yet: names a row of tb_zl_gszdb by its key; the writers of tb_gy_jktzd are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_ejfyb.fds_czybm")),
        operatorStamp(QStringLiteral("tb_zl_fybzb.fds_czybm")),
        {QStringLiteral("tb_zl_fybzb.fds_ejfybm"),
         QStringLiteral("not held yet: names a row of tb_zl_ejfyb, tb_zl_qtsfxmb by its key; the writers of tb_zl_fybzb are not all listed yet")},
        {QStringLiteral("tb_zl_gszdb.fds_table"),
         QStringLiteral("not held yet: names a row of tb_gy_systable by its key; the writers of tb_zl_gszdb are not all listed yet")},
        {QStringLiteral("tb_zl_gszdb.fds_zde"),
         QStringLiteral("not held yet: names a row of tb_gy_jktzd by its key; the writers of tb_zl_gszdb are not all listed yet")},
        operatorStamp(QStringLiteral("tb_zl_qtsfxmb.fds_czybm")),
});

} // namespace

} // namespace vq
