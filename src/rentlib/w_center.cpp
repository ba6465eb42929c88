// A plain window class with no behaviour of its own, the ancestor of the room-status colour window.
#include "runtime/ui/Window.h"

namespace vq {

class w_center : public ui::Window {
public:
    w_center() : ui::Window(QStringLiteral("w_center"))
    {
        setTitle(QStringLiteral("Untitled"));
        setSize(2085, 1188);
    }
};

VQ_REGISTER_WINDOW(w_center);

} // namespace vq
