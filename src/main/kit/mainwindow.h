#pragma once
// What every sheet may ask of the program's windows: the frame (the global mainwindow, set by the
// frame when it opens) and the windows open now, found by class name.

#include <QList>
#include <QPointer>
#include <QString>

namespace vq {

namespace ui {
class Window;
}

extern QPointer<ui::Window> mainwindow;

// Every open window, inner windows (sheets, response windows) before the window that holds them.
QList<ui::Window *> openWindows();
// The open window of a class ("w_logo", "w_login"), or null: windows test each other by name.
ui::Window *findOpenWindow(const QString &className);

} // namespace vq
