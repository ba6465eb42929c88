#include "main/kit/mainwindow.h"

#include "runtime/ui/Window.h"

#include <QApplication>

namespace vq {

QPointer<ui::Window> mainwindow;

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
    return ui::findOpenWindow(className);
}

} // namespace vq
