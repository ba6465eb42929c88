#include "pfc_n_cst_resize.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace vq::ui {

pfc_n_cst_resize::pfc_n_cst_resize(QWidget *window) : QObject(window), m_window(window), m_orig(window->size())
{
    window->installEventFilter(this);
}

void pfc_n_cst_resize::of_register(QWidget *control, int moveX, int moveY, int scaleWidth, int scaleHeight)
{
    of_unregister(control);
    m_entries.append({control, control->geometry(), moveX, moveY, scaleWidth, scaleHeight});
}

void pfc_n_cst_resize::of_register(QWidget *control, Mode mode)
{
    switch (mode) {
    case FixedRight: of_register(control, 100, 0, 0, 0); break;
    case FixedBottom: of_register(control, 0, 100, 0, 0); break;
    case FixedRightBottom: of_register(control, 100, 100, 0, 0); break;
    case Scale: of_register(control, 0, 0, 100, 100); break;
    case ScaleRight: of_register(control, 0, 0, 100, 0); break;
    case ScaleBottom: of_register(control, 0, 0, 0, 100); break;
    case ScaleRightBottom: of_register(control, 0, 0, 100, 100); break;
    }
}

void pfc_n_cst_resize::of_unregister(QWidget *control)
{
    m_entries.removeIf([control](const Entry &e) { return e.w == control || !e.w; });
}

void pfc_n_cst_resize::apply()
{
    const int dw = m_window->width() - m_orig.width();
    const int dh = m_window->height() - m_orig.height();
    for (const Entry &e : m_entries) {
        if (!e.w)
            continue;
        e.w->setGeometry(e.start.x() + dw * e.mx / 100, e.start.y() + dh * e.my / 100,
                         qMax(0, e.start.width() + dw * e.sw / 100), qMax(0, e.start.height() + dh * e.sh / 100));
    }
}

void pfc_n_cst_resize::fitIntoArea()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(m_window->parentWidget());
    if (!sub || !sub->mdiArea() || sub->isMaximized() || sub->isMinimized())
        return;
    const QSize fitted = sub->size().boundedTo(sub->mdiArea()->viewport()->size());
    if (fitted != sub->size())
        sub->resize(fitted);
}

bool pfc_n_cst_resize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        apply();
    else if (watched == m_window && event->type() == QEvent::Show)
        fitIntoArea();
    return QObject::eventFilter(watched, event);
}

} // namespace vq::ui
