#pragma once
// A command-button class of the window ancestors: tag, text, enabled and visible, and a clicked
// script of its own (empty) that a button extends or replaces.

#include "Controls.h"

namespace vq::ui {

class uo_cmd : public CommandButton {
public:
    uo_cmd(QWidget *parent, const QString &name, const QString &text = QString()) : CommandButton(parent, name, text)
    {
        on(QStringLiteral("clicked"), [] {});
    }
};

} // namespace vq::ui
