#include "WorkProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QList>
#include <QWidget>

namespace vq::ui {

namespace {

QList<QPointer<QWidget>> &busyWindows()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

} // namespace

WorkProgress::WorkProgress(QWidget *window) : m_window(window)
{
    if (window)
        busyWindows().append(window);
    m_since.start();
}

WorkProgress::~WorkProgress()
{
    busyWindows().removeOne(m_window);
    busyWindows().removeAll(QPointer<QWidget>());
    delete m_label.data();
}

bool WorkProgress::due() const
{
    return m_window && (!m_refreshed || m_since.elapsed() >= 500);
}

void WorkProgress::step(int done, int total)
{
    if (due())
        show(QStringLiteral("%1/%2").arg(done).arg(total));
}

void WorkProgress::count(int done, const QString &text)
{
    if (due())
        show(text.arg(done));
}

void WorkProgress::show(const QString &text)
{
    if (!m_label) {
        m_label = new QLabel(m_window);
        m_label->setObjectName(QStringLiteral("work_progress"));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setAutoFillBackground(true);
        m_label->setFrameShape(QFrame::Box);
        m_label->setMargin(12);
    }
    m_label->setText(text);
    m_label->adjustSize();
    m_label->move((m_window->width() - m_label->width()) / 2, (m_window->height() - m_label->height()) / 2);
    m_label->raise();
    m_label->show();
    m_label->repaint();
    m_refreshed = true;
    m_since.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString WorkProgress::shown() const
{
    return m_label ? m_label->text() : QString();
}

bool WorkProgress::busy(const QWidget *window)
{
    for (const QPointer<QWidget> &w : busyWindows())
        if (w && w == window)
            return true;
    return false;
}

} // namespace vq::ui
