// Windows centred on the screen, in layout units.
#include "fun/forms/f_center.h"

#include "runtime/ui/Units.h"
#include "runtime/ui/Window.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace vq;

namespace {

struct Screen {
    int width = ui::units::fromPixelsX(QGuiApplication::primaryScreen()->size().width());
    int height = ui::units::fromPixelsY(QGuiApplication::primaryScreen()->size().height());
};

struct WindowCase {
    const char *name;
    int extraWidth, extraHeight;  // the window's size against the screen's, in units
};

void PrintTo(const WindowCase &c, std::ostream *os) { *os << c.name; }

class Center : public testing::TestWithParam<WindowCase> {};

TEST_P(Center, MovesTheWindow)
{
    const Screen screen;
    const WindowCase &c = GetParam();
    ui::Window w(QStringLiteral("w_center_test"));
    const int width = screen.width + c.extraWidth;
    const int height = screen.height + c.extraHeight;
    w.setSize(width, height);
    w.setPosition(17, 23);
    EXPECT_EQ(f_center(&w), 1);
    // Compared in pixels: a position in units comes back through the pixel it stands on.
    const int x = c.extraWidth >= 0 ? 0 : int(screen.width * 0.5 - width * 0.5);
    const int y = c.extraHeight >= 0 ? 0 : int(screen.height * 0.5 - height * 0.5);
    EXPECT_EQ(ui::units::toPixelsX(w.unitX()), ui::units::toPixelsX(x));
    EXPECT_EQ(ui::units::toPixelsY(w.unitY()), ui::units::toPixelsY(y));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Center,
    testing::Values(WindowCase{"smaller", -1001, -801},
                    WindowCase{"wider_than_the_screen", 200, -400},
                    WindowCase{"wider_and_taller", 200, 300},
                    WindowCase{"exactly_the_screen_width", 0, -400}),
    [](const testing::TestParamInfo<WindowCase> &i) { return std::string(i.param.name); });

TEST(CenterNoWindow, AnswersMinusOne)
{
    EXPECT_EQ(f_center(nullptr), -1);
}

} // namespace
