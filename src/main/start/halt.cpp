#include "main/start/halt.h"

#include "main/start/vqhome.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Window.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace vq {

namespace {
bool g_halted = false;
bool g_stopsLoop = false;

void closeEveryWindow()
{
    // A window closing may close others; a few rounds catch what is left.
    for (int round = 0; round < 3; ++round) {
        const QList<ui::Window *> windows = openWindows();
        if (windows.isEmpty())
            break;
        for (ui::Window *w : windows) {
            QPointer<ui::Window> p(w);
            if (p && p->isOpen())
                p->forceClose();
        }
    }
}

} // namespace

void halt()
{
    g_halted = true;
    closeEveryWindow();
    if (g_stopsLoop)
        QCoreApplication::exit(0);
}

void restartProgram()
{
    closeEveryWindow();
    sqlca().disconnect();
    QTimer::singleShot(0, qApp, [] { ui::app().trigger(QStringLiteral("open"), {QString()}); });
}

bool halted() { return g_halted; }

void resetHalt() { g_halted = false; }

void setHaltStopsEventLoop(bool on) { g_stopsLoop = on; }

} // namespace vq
