// The ties whose later table is one of this library's: stock documents under their warehouse, their
// lines under the part. A deactivated warehouse or part is still a parent.

#include "fun/transactions/ties.h"

namespace vq {

namespace {

const bool declared = declareTies(
    QStringLiteral("stocklib"),
    {
        RecordTie::under(QStringLiteral("document_warehouse"), 1600, QStringLiteral("tb_zl_ckb"), QStringLiteral("fds_ckbm"),
                   QStringLiteral("tb_kcgl_rckzd"), QStringLiteral("fds_ckbm"), QStringLiteral("该仓库已被其他操作员删除（或修改），不能保存！"))
            .guarding(QStringLiteral("该仓库已经进行入出库操作，不能删除！")),
        RecordTie::under(QStringLiteral("line_part"), 1600, QStringLiteral("tb_zl_wlml"), QStringLiteral("fds_wlbm"),
                   QStringLiteral("tb_kcgl_rckmx"), QStringLiteral("fds_wlbm"), QStringLiteral("该物料已被其他操作员删除（或修改），不能保存！"))
            .guarding(QStringLiteral("该物料已经进行了入出库操作，只能停用！")),
    });

// The deletes refused for the document's own state, and those whose dependants the database does
// not hold yet.
const bool untied = declareUntied({
        {QStringLiteral("该单已经复核不能删除！"),
         QStringLiteral("the document's own approval mark (fdb_fhbz): no tie (common/document_delete.cpp, documents/w_rck_root.cpp)")},
        {QStringLiteral("该单据已经收款，不能删除！"),
         QStringLiteral("not held yet: the desk's collections naming the sales issue, counted in the delete (documents/w_rck_root.cpp)")},
        {QStringLiteral("该数据物料目录已经使用，不能删除！"),
         QStringLiteral("not held yet: parts and sub-categories under a category, counted in the delete (registers/w_zl_pzflwh.cpp)")},
});

} // namespace

} // namespace vq
