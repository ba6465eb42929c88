#pragma once
// Command-button classes of the window ancestors. Their own clicked handling is empty: a button
// placed on a window extends it (its script runs after) or replaces it.

#include "Controls.h"

namespace vq::ui {

class uo_cmdbtn : public CommandButton {
public:
    uo_cmdbtn(QWidget *parent, const QString &name, const QString &text = QString()) : CommandButton(parent, name, text)
    {
        on(QStringLiteral("clicked"), [] {});
    }
};

} // namespace vq::ui
