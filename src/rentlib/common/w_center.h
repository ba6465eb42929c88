#pragma once
// A plain window class with no behaviour of its own, the ancestor of the room-status colour window.
#include "runtime/ui/Window.h"

namespace vq {

class w_center : public ui::Window {
public:
    explicit w_center(const QString &className = QStringLiteral("w_center"), ui::WindowType type = ui::WindowType::Main)
        : ui::Window(className, type)
    {
        setTitle(QStringLiteral("Untitled"));
        setSize(2085, 1188);
    }
};

} // namespace vq
