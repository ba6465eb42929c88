#include "stocklib/registers/w_zl_cklr.h"

#include "fun/forms/f_center.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Units.h"

namespace vq {

w_zl_cklr::w_zl_cklr()
    : wroot_detail(QStringLiteral("w_zl_cklr"), QStringLiteral("仓库维护"), QStringLiteral("d_zl_ckb_detail"),
                   QStringLiteral("fds_ckbm"))
{
    setSize(1760, 1000);
    setFixedSize(size());
    dw_1->setGeometry(ui::units::toPixels(18, 16, 1700, 790));
    pb_1->setUnitPosition(960, 830);
    pb_2->setUnitPosition(1340, 830);
    on(QStringLiteral("open"), [this] { f_center(this); });
}

bool w_zl_cklr::wf_save_check(Refusal &refusal)
{
    return requiredAndUnique(refusal, QStringLiteral("tb_zl_ckb"), {{"fds_ckbh", "请输入仓库编号！", "仓库编号输入重复，请检查！"},
                                                    {"fds_ckmc", "请输入仓库名称！", "仓库名称输入重复，请检查！"}});
}

std::optional<QString> w_zl_cklr::wf_getbm(CodesUsedUp &usedUp)
{
    const CodeSequence seq = prefixedSequence(QStringLiteral("tb_zl_ckb"), QStringLiteral("fds_ckbm"), gs_ywdbm, 2,
                                              QStringLiteral("仓库编码已用完，不能再增加仓库！"));
    const QString code = nextCode(sqlca(), seq, usedUp);
    if (code.isNull())
        return std::nullopt;
    return code;
}

void w_zl_cklr::ue_setitem(const QString &as_bm)
{
    wroot_detail::ue_setitem(as_bm);
    const int row = dw_1->getRow();
    dw_1->dataStore()->setItem(row, QStringLiteral("fds_ywdbm"), gs_ywdbm);
    dw_1->dataStore()->setItem(row, QStringLiteral("fdb_scbs"), 0);
}

VQ_REGISTER_WINDOW(w_zl_cklr);

} // namespace vq
