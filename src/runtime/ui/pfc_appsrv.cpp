#include "pfc_appsrv.h"

#include "Application.h"
#include "Dialogs.h"
#include "Window.h"
#include "runtime/core/Ini.h"
#include "runtime/core/Message.h"
#include "runtime/core/Paths.h"
#include "runtime/db/Transaction.h"

#include <QGuiApplication>

namespace vq::ui {

pfc_appsrv::pfc_appsrv()
{
    setObjectName(QStringLiteral("pfc_appsrv"));
    on(QStringLiteral("pfc_open"), [this](const QVariantList &args) {
        Application &a = Application::instance();
        workPath = a.workPath();
        iniFile = vq::workPath(workPath, args.value(0).toString());
        appName = profileString(iniFile, QStringLiteral("Application"), QStringLiteral("Title"),
                                QGuiApplication::applicationDisplayName());
        // A connection that drops later is told once, in the program's own box, and made anew.
        Transaction::setLinkNotice([title = appName](const QString &text) { messageBox(title, text, Icon::Exclamation); });
        Transaction &t = sqlca();
        t.disconnect();
        t.loadSettings(iniFile);
        if (t.connect() != 0) {
            messageBox(appName, QStringLiteral("数据库连接失败：%1").arg(t.SQLErrText), Icon::StopSign);
            return -1;
        }
        if (trigger(QStringLiteral("pfc_appinit")).toInt() < 0)
            return -1;
        if (!splashWindow.isEmpty() && isWindowRegistered(splashWindow))
            openWindow(splashWindow);
        return 1;
    });
    declare(QStringLiteral("pfc_appinit"));
    on(QStringLiteral("pfc_close"), [] { sqlca().disconnect(); });
    on(QStringLiteral("pfc_idle"), [this] {
        if (!idleWindow.isEmpty() && isWindowRegistered(idleWindow))
            openWindow(idleWindow);
    });
    on(QStringLiteral("pfc_systemerror"), [this] {
        if (!errorWindow.isEmpty() && isWindowRegistered(errorWindow)) {
            openWindow(errorWindow);
            return;
        }
        const ErrorObject &e = error();
        messageBox(appName.isEmpty() ? QGuiApplication::applicationDisplayName() : appName,
                   QStringLiteral("%1 %2\n%3 %4 %5 %6")
                       .arg(e.Number)
                       .arg(e.Text, e.WindowMenu, e.Object, e.ObjectEvent)
                       .arg(e.Line),
                   Icon::StopSign);
    });
}

} // namespace vq::ui
