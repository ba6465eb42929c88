#pragma once
// The help button "帮助(&H)": a press asks the window or tab page holding it for its help by
// triggering ue_help there; a holder without that event is left alone.

#include "runtime/ui/Controls.h"

namespace vq {

class uo_cmd_help : public ui::CommandButton {
public:
    explicit uo_cmd_help(QWidget *parent, const QString &name = QStringLiteral("uo_cmd_help"));
};

} // namespace vq
