#pragma once
// A working window of the frame's own kind: a window of its own beside the application's frame,
// with its own client area, menu bar and toolbar. Like a sheet it creates its sheet menu `m_work` as
// `im_work` when it opens, declares the sheet events the
// menu raises on it, posts `ue_postopen` after its open and asks before typed changes are lost.
// Its controls stand on `client()`, a panel over the client area that follows its size.

#include "Frame.h"

namespace vq::ui {

class wroot_mdi : public Frame {
    Q_OBJECT
public:
    explicit wroot_mdi(const QString &className);

    Menu *im_work = nullptr;
    QWidget *client() const { return m_client; }
    // The least size of the client area in layout units: the controls stay whole whatever the menu
    // and the toolbar take of the window's height.
    void setClientSize(int width, int height);

protected:
    void beforeOpen() override;

private:
    QWidget *m_client;
};

} // namespace vq::ui
