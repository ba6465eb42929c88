#pragma once
// The application object vqhome: the globals it declares beyond those of fun, and its events,
// each handed to the service object gnv_app (open, close, idle, systemerror).

#include <QList>
#include <QPointer>
#include <QString>

namespace vq {

namespace ui {
class Window;
}
class n_pfc_appsrv;

extern n_pfc_appsrv *gnv_app;          // the application service, created by "open"
extern QPointer<ui::Window> mainwindow; // the frame; set by the frame when it opens

// Registers the application's events and its DataWindow message title (once).
void vqhome_create();

// Every open window, inner windows (sheets, response windows) before the window that holds them.
QList<ui::Window *> openWindows();
// The open window of a class ("w_logo", "w_login"), or null: windows test each other by name.
ui::Window *findOpenWindow(const QString &className);

} // namespace vq
