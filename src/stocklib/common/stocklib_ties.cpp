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

} // namespace

} // namespace vq
