#pragma once
// The application service ancestor. The application object hands its events to it:
//   pfc_open (INI file name): reads the INI file in the work folder, connects sqlca with its
//     "Database" section, triggers pfc_appinit, then opens the splash window;
//   pfc_appinit: nothing of its own (descendants extend it); answering -1 ends the start-up there,
//     before the splash window;
//   pfc_idle, pfc_systemerror: open the idle screen and the system error window when a library
//     registered them; without a system error window the error is shown in a message box;
//   pfc_close: disconnects sqlca.
// A failed connection is told in a message box and start-up stops there (pfc_open answers -1).

#include "EventHost.h"

#include <QObject>
#include <QString>

namespace vq::ui {

class pfc_appsrv : public QObject, public EventHost {
    Q_OBJECT
public:
    pfc_appsrv();

    // Set by pfc_open before pfc_appinit runs.
    QString iniFile;      // full path of the INI file
    QString appName;      // the application's title: INI "Application"/"Title", else the display name
    QString workPath;     // the work folder, with a trailing separator

    // Windows opened by class name (empty: none).
    QString splashWindow = QStringLiteral("w_logo");
    QString idleWindow = QStringLiteral("w_idle");
    QString errorWindow = QStringLiteral("w_system_error");

    QString hostWindowName() const override { return QStringLiteral("application"); }
    QString hostObjectName() const override { return objectName(); }
};

} // namespace vq::ui
