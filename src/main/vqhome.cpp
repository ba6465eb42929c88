#include "main/vqhome.h"

#include "main/n_pfc_appsrv.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Window.h"

#include <QApplication>

namespace vq {

n_pfc_appsrv *gnv_app = nullptr;
QPointer<ui::Window> mainwindow;

void vqhome_create()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    ui::Application &a = ui::app();
    a.setDataWindowMessageTitle(QStringLiteral("数据检索错误"));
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

QList<ui::Window *> openWindows()
{
    QList<ui::Window *> out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (ui::Window *w : top->findChildren<ui::Window *>())
            if (w->isOpen())
                out.append(w);
        if (auto *w = qobject_cast<ui::Window *>(top); w && w->isOpen())
            out.append(w);
    }
    return out;
}

ui::Window *findOpenWindow(const QString &className)
{
    for (ui::Window *w : openWindows())
        if (w->className().compare(className, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

} // namespace vq
