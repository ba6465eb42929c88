// The ties whose later table is one of this library's: a stock-taking sheet under its warehouse. Its
// only writer is the sheet's save (stocktaking/w_kcgl_kcpd_save.cpp, the warehouse from the list of
// live ones). The warehouse's delete counts documents only, so nothing here guards it; the review,
// which posts the sheet, is refused while the warehouse is gone.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

const QString kReviewFailed = QStringLiteral("复核失败！");

const bool declared = declareTies(
    QStringLiteral("invlib"),
    {
        RecordTie::under(QStringLiteral("count_warehouse"), 1601, QStringLiteral("tb_zl_ckb"), QStringLiteral("fds_ckbm"),
                         QStringLiteral("tb_kcgl_pdb"), QStringLiteral("fds_ckbm"), QStringLiteral("该仓库已被其他操作员删除（或修改），不能保存！"))
            .markedBy(1601, QStringLiteral("tb_kcgl_pdb"), QStringLiteral("fds_pdbm"), QString(), QStringLiteral("fdb_fhbz"), kReviewFailed),
    });

// A sheet's lines are made from every stock row of the warehouse, one whose part is missing from the
// catalogue included, and its save stores them so.
const bool untied = declareUntied({
    {QStringLiteral("tb_kcgl_pdmxb.fds_wlbm"),
     QStringLiteral("the sheet's lines come from every stock row, a part missing from the catalogue included "
                    "(stocktaking/w_kcgl_kcpd.cpp:270-274), and its save writes them (stocktaking/w_kcgl_kcpd_save.cpp)")},
});

} // namespace

} // namespace vq
