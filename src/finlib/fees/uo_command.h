#pragma once
// A command button whose Enter key works as a click: press_enter (key, keyflags) is raised for
// each key pressed while the button has the focus, and Enter, with or without Shift or Ctrl,
// runs the button's clicked script to its end.

#include "runtime/ui/Controls.h"

namespace vq {

class uo_command : public ui::CommandButton {
public:
    uo_command(QWidget *parent, const QString &name, const QString &text = QStringLiteral("none"));

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

} // namespace vq
