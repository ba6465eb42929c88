#include "main/n_pfc_appsrv.h"

#include "main/w_admsin.h"
#include "runtime/ui/Window.h"

namespace vq {

n_pfc_appsrv::n_pfc_appsrv()
{
    on(QStringLiteral("pfc_appinit"), [] {
        // A failed read counts as a missing super user: w_admsin then ends the program itself.
        if (!w_admsin::superUserExists())
            ui::openWindow(QStringLiteral("w_admsin"));
    });
}

} // namespace vq
