// The ties whose later table is one of this library's: fee items under their categories, receipt
// lines under the lease's payment events.
//
// The receipt lines' room, fee item and receivable stay untied: a refund or a void copies them
// from the issued receipt whatever became of them since (receipts/refund_post.cpp).

#include "fun/transactions/ties.h"

namespace vq {

namespace {

const bool declared = declareTies(
    QStringLiteral("finlib"),
    {
        RecordTie::under(QStringLiteral("item_category"), 1600, QStringLiteral("tb_zl_yjfyb"), QStringLiteral("fds_yjfybm"),
                   QStringLiteral("tb_zl_ejfyb"), QStringLiteral("fds_yjfybm"), QStringLiteral("该费用类别已被删除，不能保存！"))
            .guarding(QStringLiteral("该信息有相关子信息,不能删除!"))
            .counting(QStringLiteral("fdb_scbs = 0"), {{QStringLiteral("fdb_scbs"), 0}}, {{{QStringLiteral("fdb_scbs"), 1}}}),
        // A refund's negative line copies the event of the line it refunds; a receipt refunded to
        // nothing no longer keeps the event.
        RecordTie::under(QStringLiteral("receipt_event"), 1600, QStringLiteral("tb_cz_fksjb"), QStringLiteral("fds_zlmxbm"),
                   QStringLiteral("tb_cw_skmx"), QStringLiteral("fds_zlmxbm"), QStringLiteral("该事件已被删除，不能收款！"))
            .guarding(QStringLiteral("该事件已经收款不能删除！"))
            .paying(QStringLiteral("fdn_mxje"), {{QStringLiteral("fdn_mxje"), 825}}, {{{QStringLiteral("fdn_mxje"), 0}}})
            .exempting(QStringLiteral("new.fdn_mxje <= 0")),
    });

} // namespace

} // namespace vq
