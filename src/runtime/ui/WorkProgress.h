#pragma once
// Progress of a long piece of work in a window: "n/N" in a label over the window, refreshed at most
// twice a second. Between refreshes nothing else runs; at a refresh the screen is repainted and
// events are delivered except the operator's input, so the window takes no other command while the
// work runs. The window's own close check must refuse while it lives (busy()).

#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QWidget;

namespace vq::ui {

class WorkProgress {
public:
    explicit WorkProgress(QWidget *window);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    // `done` of `total` steps; a refresh when half a second has passed since the last one.
    void step(int done, int total);
    // `done` steps of a whole not known beforehand, shown through `text` ("%1" for the number).
    void count(int done, const QString &text);
    // What the label shows now ("" before the first refresh).
    QString shown() const;
    // Whether some work with progress runs in the window now.
    static bool busy(const QWidget *window);

private:
    bool due() const;
    void show(const QString &text);
    QPointer<QWidget> m_window;
    QPointer<QLabel> m_label;
    QElapsedTimer m_since;
    bool m_refreshed = false;
};

} // namespace vq::ui
