#include "wroot_single.h"

namespace vq::ui {

wroot_single::wroot_single(const QString &className, WindowType type)
    : wroot_sheet(className, type), dw_master(new uo_dw(this, QStringLiteral("dw_master")))
{
    for (const QString &e : uo_dw::events()) {
        if (e == QLatin1String("ue_enter") || e == QLatin1String("ue_key"))
            continue;
        on(e, [this, e] { return dw_master->trigger(e); });
    }
}

} // namespace vq::ui
