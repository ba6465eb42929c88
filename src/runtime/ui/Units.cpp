#include "Units.h"

#include <cmath>

namespace vq::ui::units {

namespace {
constexpr double PxPerUnitX = 7.0 / 32.0;
constexpr double PxPerUnitY = 1.0 / 4.0;
constexpr double MmPerPx = 25.4 / 96.0;

int roundHalfAway(double v) { return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }
} // namespace

int toPixelsX(int u) { return roundHalfAway(u * PxPerUnitX); }
int toPixelsY(int u) { return roundHalfAway(u * PxPerUnitY); }
int fromPixelsX(int px) { return roundHalfAway(px / PxPerUnitX); }
int fromPixelsY(int px) { return roundHalfAway(px / PxPerUnitY); }
QRect toPixels(int x, int y, int w, int h) { return QRect(toPixelsX(x), toPixelsY(y), toPixelsX(w), toPixelsY(h)); }
QSize toPixels(QSize s) { return QSize(toPixelsX(s.width()), toPixelsY(s.height())); }
QPoint toPixels(QPoint p) { return QPoint(toPixelsX(p.x()), toPixelsY(p.y())); }
double toMillimetresX(int u) { return u * PxPerUnitX * MmPerPx; }
double toMillimetresY(int u) { return u * PxPerUnitY * MmPerPx; }

} // namespace vq::ui::units
