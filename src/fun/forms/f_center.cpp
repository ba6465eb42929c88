#include "fun/forms/f_center.h"

#include "runtime/ui/Units.h"
#include "runtime/ui/Window.h"

#include <QGuiApplication>
#include <QScreen>

namespace vq {

int f_center_offset(int screen, int size)
{
    if (size >= screen)
        return 0;
    return int(screen * 0.5 - size * 0.5);
}

int f_center(ui::Window *dst)
{
    if (!dst)
        return -1;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return -1;
    const int width = ui::units::fromPixelsX(screen->size().width());
    const int height = ui::units::fromPixelsY(screen->size().height());
    if (width <= 0 || height <= 0)
        return -1;
    dst->setPosition(f_center_offset(width, dst->unitWidth()), f_center_offset(height, dst->unitHeight()));
    return 1;
}

} // namespace vq
