#pragma once
// The resize service: controls registered with it move and grow with their window, each by the
// share (percent) of the window's change in size that it is given. A sheet opened in a frame
// area smaller than itself is fitted to the area, so its registered controls give up the difference
// and what stands at its foot stays in view.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace vq::ui {

class pfc_n_cst_resize : public QObject {
public:
    explicit pfc_n_cst_resize(QWidget *window);
    // Shares of the change: moveX and moveY move the control, scaleWidth and scaleHeight size it.
    void of_register(QWidget *control, int moveX, int moveY, int scaleWidth, int scaleHeight);
    // Common shares.
    enum Mode { FixedRight, FixedBottom, FixedRightBottom, Scale, ScaleRight, ScaleBottom, ScaleRightBottom };
    void of_register(QWidget *control, Mode mode);
    void of_unregister(QWidget *control);
    // The size the registered positions refer to (the window's size when registering began).
    void of_setorigsize(QSize size) { m_orig = size; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry { QPointer<QWidget> w; QRect start; int mx, my, sw, sh; };
    void apply();
    void fitIntoArea();
    QWidget *m_window;
    QSize m_orig;
    QList<Entry> m_entries;
};

} // namespace vq::ui
