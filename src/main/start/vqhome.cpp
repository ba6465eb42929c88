#include "main/start/vqhome.h"

#include "fun/globals.h"
#include "main/start/n_pfc_appsrv.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Window.h"

namespace vq {

n_pfc_appsrv *gnv_app = nullptr;

void vqhome_create()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ui::Application &a = ui::app();
    a.setDataWindowMessageTitle(QStringLiteral("数据检索错误"));
    a.setPromptTitle(gs_ts);
    a.on(QStringLiteral("open"), [] {
        if (!gnv_app)
            gnv_app = new n_pfc_appsrv;   // lives to the end of the program
        gnv_app->trigger(QStringLiteral("pfc_open"), {QStringLiteral("zoma.ini")});
    });
    for (const char *e : {"close", "idle", "systemerror"}) {
        const QString event = QString::fromLatin1(e);
        a.on(event, [event] {
            if (gnv_app)
                gnv_app->trigger(QStringLiteral("pfc_") + event);
        });
    }
}

} // namespace vq
