// The ties whose later table is one of this library's: a stock-taking sheet under its warehouse, and
// a new stock row under its warehouse and part. The sheet's only writer is the sheet's save
// (stocktaking/w_kcgl_kcpd_save.cpp, the warehouse from the list of live ones). The warehouse's
// delete counts documents only, so nothing here guards it; the review, which posts the sheet, is
// refused while the warehouse is gone.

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
        // A new stock row, the zero-stock dialog's (stocklib common/w_rck_lkc.cpp) or a posting's,
        // stands under a live warehouse and part. Old rows outlive both: the warehouse's and the
        // part's deletes are not refused for them, and the postings' updates keep the columns.
        RecordTie::under(QStringLiteral("stock_warehouse"), 1602, QStringLiteral("tb_zl_ckb"), QStringLiteral("fds_ckbm"),
                         QStringLiteral("tb_kcgl_kcb"), QStringLiteral("fds_ckbm"), QStringLiteral("该仓库已被其他操作员删除（或修改），不能保存！")),
        RecordTie::under(QStringLiteral("stock_part"), 1602, QStringLiteral("tb_zl_wlml"), QStringLiteral("fds_wlbm"),
                         QStringLiteral("tb_kcgl_kcb"), QStringLiteral("fds_wlbm"), QStringLiteral("该物料已被其他操作员删除（或修改），不能保存！")),
    });

// A code compares alike on both sides of every tie from here on, a trailing blank left out.
const bool trimmed = trimTiesFrom(QStringLiteral("invlib"), 1603);
// Every dependant read by its trimmed code, as the statements that delete, count or join it compare it.
const bool dependantsIndexed = indexDependantsFrom(QStringLiteral("invlib"), 1630);

// A sheet's lines are made from every stock row of the warehouse, one whose part is missing from the
// catalogue included, and its save stores them so.
const bool untied = declareUntied({
    {QStringLiteral("tb_kcgl_pdmxb.fds_wlbm"),
     QStringLiteral("the sheet's lines come from every stock row, a part missing from the catalogue included "
                    "(stocktaking/w_kcgl_kcpd.cpp:270-274), and its save writes them (stocktaking/w_kcgl_kcpd_save.cpp)")},
});

} // namespace

} // namespace vq
