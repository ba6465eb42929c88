#include "stocklib/registers/w_zl_gyswh.h"

#include "rentlib/common/uo_cmd_pic.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Units.h"
#include "stocklib/common/uo_cmd_edit.h"

namespace vq {

w_zl_gyswh::w_zl_gyswh()
    : wroot_singledw(QStringLiteral("w_zl_gyswh"), QStringLiteral("供应商信息维护"), QStringLiteral("d_zl_gys_sheet"),
                     QStringLiteral("w_zl_gyslr"), QStringLiteral("fds_gysbm"))
{
    setSize(3000, 1600);
    dw_1->setGeometry(ui::units::toPixels(18, 16, 2940, 1330));
    dw_1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dw_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pb_1->setUnitPosition(2180, 1390);
    pb_3->setUnitPosition(2580, 1390);
}

int w_zl_gyswh::wf_del(QString &)
{
    sqlca().execute(QStringLiteral("update tb_zl_gysb set fdb_scbs = 1 where fds_gysbm = ?"), {is_bm});
    return int(sqlca().SQLCode);
}

VQ_REGISTER_WINDOW(w_zl_gyswh);

} // namespace vq
