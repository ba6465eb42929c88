// The ties whose later table is one of this library's: receipt lines under the lease's payment
// events.
//
// The receipt lines' room, fee item and receivable stay untied: a refund or a void copies them
// from the issued receipt whatever became of them since (receipts/refund_post.cpp).

#include "fun/transactions/ties.h"

namespace vq {

namespace {

const bool declared = declareTies(
    QStringLiteral("finlib"),
    {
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
        {QStringLiteral("该信息有相关子信息,不能删除!"),
         QStringLiteral("not held yet: fee items under their category, held by the item editor's save and counted under the "
                        "category's lock (fees/w_xs_yjfywh.cpp, fees/w_cw_edit.cpp)")},
        {QStringLiteral("初始数据不能删除...!"),
         QStringLiteral("the record's own initial-data mark (fdb_csbs): no tie (fees/w_cw_sfxm.cpp)")},
        {QStringLiteral("你不能删除该初始数据"),
         QStringLiteral("the record's own initial-data mark (fdb_csbs): no tie (monthend/w_cw_bzwh.cpp)")},
        {QStringLiteral("读取交款记录失败，不能删除...!"),
         QStringLiteral("a count that could not be read: no tie (charges/w_cs_fylr_entry.cpp)")},
        {QStringLiteral("该收费项目已经有收款存在，不能删除！"),
         QStringLiteral("not held yet: receipt lines under the fee item, which a refund copies from the issued receipt (receipts/refund_post.cpp); counted under the item's lock (fees/w_cw_sfxm.cpp)")},
        {QStringLiteral("该收费项目已经有应收款存在，不能删除！"),
         QStringLiteral("not held yet: receivables under the fee item, written by the month-end from the rooms' fees; counted under the item's lock (fees/w_cw_sfxm.cpp)")},
        {QStringLiteral("该费用已被使用，不能删除!"),
         QStringLiteral("not held yet: the other fee items' uses in several tables, counted under the item's lock (fees/w_cw_qtsfxm.cpp)")},
        {QStringLiteral("该表有抄表数据,不能删除!"),
         QStringLiteral("not held yet: readings name a meter by project and code together, which one column does not tie (meters/w_cw_zbdy_dw_1.cpp)")},
        {QStringLiteral("有下级表,不能删除!"),
         QStringLiteral("not held yet: sub-meters under their meter, counted under its lock (meters/w_cw_zbdy_dw_1.cpp)")},
        {QStringLiteral("该项费用已有交款记录，不能删除...!"),
         QStringLiteral("not held yet: receipts of an entered charge, counted in the delete (charges/w_cs_fylr_entry.cpp)")},
});

} // namespace

} // namespace vq
