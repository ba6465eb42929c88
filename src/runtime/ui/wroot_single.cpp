#include "wroot_single.h"

namespace vq::ui {

wroot_single::wroot_single(const QString &className, WindowType type)
    : wroot_sheet(className, type), dw_master(new uo_dw(this, QStringLiteral("dw_master")))
{
    passOnToMaster(this, dw_master);
}

void wroot_single::passOnToMaster(Window *w, uo_dw *master)
{
    for (const QString &e : uo_dw::events()) {
        if (e == QLatin1String("ue_enter") || e == QLatin1String("ue_key"))
            continue;
        w->on(e, [master, e] { return master->trigger(e); });
    }
}

} // namespace vq::ui
