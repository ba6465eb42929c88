#pragma once
// The standard command button: a clicked script of its own (empty) that buttons extend.

#include "Controls.h"

namespace vq::ui {

class cmd_std : public CommandButton {
public:
    cmd_std(QWidget *parent, const QString &name, const QString &text = QString()) : CommandButton(parent, name, text)
    {
        on(QStringLiteral("clicked"), [] {});
    }
};

} // namespace vq::ui
