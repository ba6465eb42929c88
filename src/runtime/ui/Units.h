#pragma once
// Layout units: the one conversion between the positions and sizes the system states and pixels.
// At 96 dpi a horizontal unit is 7/32 pixel and a vertical unit 1/4 pixel; print uses millimetres.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vq::ui::units {

int toPixelsX(int units);
int toPixelsY(int units);
int fromPixelsX(int pixels);
int fromPixelsY(int pixels);
QRect toPixels(int x, int y, int width, int height);
QSize toPixels(QSize unitsSize);
QPoint toPixels(QPoint unitsPoint);
double toMillimetresX(int units);
double toMillimetresY(int units);

} // namespace vq::ui::units
