#include "reclib/customers/uo_khlx.h"

#include "runtime/ui/pfc_dwsrv.h"
#include "runtime/ui/uo_dw.h"

namespace vq {

uo_khlx::uo_khlx(QWidget *parent)
    : uo_khlx_base(parent, QStringLiteral("uo_khlx"), QStringLiteral("d_zl_khda_dx"), QStringLiteral("d_zl_khda_xz_jt"),
                   QStringLiteral("d_zl_khda_gs"))
{
    declare(QStringLiteral("ue_saveaccept"));
    declare(QStringLiteral("ue_getcol"));
    on(QStringLiteral("ue_saveaccept"), [this] { ue_saveAccept(); });
    for (ui::uo_dw *dw : {dw_kh, dw_jt, dw_gs})
        dw->replace(QStringLiteral("ue_enter"), [this, dw] {
            const QString column = dw->getColumnName();
            const long rc = dw->inv_dw->pfc_enter(dw);
            trigger(QStringLiteral("ue_getcol"), {column});
            return int(rc);
        });
}

void uo_khlx::ue_saveAccept()
{
    dw_jt->acceptText();
    dw_gs->acceptText();
    dw_kh->acceptText();
}

static const bool uo_khlx_registered =
    ui::registerUserObject(QStringLiteral("uo_khlx"), [](QWidget *parent) { return new uo_khlx(parent); });

} // namespace vq
