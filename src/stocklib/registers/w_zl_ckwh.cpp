#include "stocklib/registers/w_zl_ckwh.h"

#include "fun/globals.h"
#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Units.h"
#include "stocklib/common/uo_cmd_edit.h"

#include <QScrollBar>

namespace vq {

w_zl_ckwh::w_zl_ckwh()
    : wroot_singledw(QStringLiteral("w_zl_ckwh"), QStringLiteral("仓库信息维护"), QStringLiteral("d_zl_ckb"),
                     QStringLiteral("w_zl_cklr"), QStringLiteral("fds_ckbm"))
{
    setSize(2720, 1500);
    dw_1->setGeometry(ui::units::toPixels(18, 16, 2660, 1230));
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pb_1->setUnitPosition(1900, 1290);
    pb_3->setUnitPosition(2300, 1290);
}

int w_zl_ckwh::wf_del(QString &refusal)
{
    const QString key = dw_1->dataStore()->getItemString(dw_1->getRow(), QStringLiteral("fds_ckbm"));
    const QVariant n = sqlca().selectValue(QStringLiteral("select count(*) from tb_kcgl_rckzd where trim(fds_ckbm) = trim(?)"), {key});
    // A count that cannot be read refuses the delete.
    if (sqlca().SQLCode != 0)
        return -1;
    if (Decimal::fromVariant(n).value_or(Decimal(0)).toLongLong() > 0) {
        refusal = QStringLiteral("该仓库已经进行入出库操作，不能删除！");
        return -1;
    }
    sqlca().execute(QStringLiteral("update tb_zl_ckb set fdb_scbs = 1 where trim(fds_ckbm) = trim(?)"), {key});
    return int(sqlca().SQLCode);
}

VQ_REGISTER_WINDOW(w_zl_ckwh);

} // namespace vq
