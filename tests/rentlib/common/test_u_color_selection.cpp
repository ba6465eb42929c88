// The colour picker driven as the operator drives it: arrows and the bar beside the thumb, typed
// numbers refused or taken, and the colour the holder sets and reads.
#include "rentlib/common/u_color_selection.h"
#include "support/UiHarness.h"

#include <QApplication>
#include <memory>

using namespace vq;

namespace {

class ColorPicker : public vq::test::UiTest {
protected:
    void SetUp() override
    {
        window = std::make_unique<ui::Window>(QStringLiteral("w_xs_ztcolors"));
        picker = new u_color_selection(window.get());
        picker->on(QStringLiteral("color_changed"), [this] { ++changes; });
        window->resize(picker->size());
        window->show();
        QApplication::setActiveWindow(window.get());
        vq::test::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        vq::test::UiTest::TearDown();
    }
    void expectShown(int r, int g, int b)
    {
        EXPECT_EQ(picker->sle_red->text(), QString::number(r));
        EXPECT_EQ(picker->sle_green->text(), QString::number(g));
        EXPECT_EQ(picker->sle_blue->text(), QString::number(b));
        EXPECT_EQ(picker->hsb_red->value(), r);
        EXPECT_EQ(picker->hsb_green->value(), g);
        EXPECT_EQ(picker->hsb_blue->value(), b);
        EXPECT_EQ(picker->swatchColor(), r + 256L * g + 65536L * b);
    }
    std::unique_ptr<ui::Window> window;
    u_color_selection *picker = nullptr;
    int changes = 0;
};

TEST_F(ColorPicker, TheHoldersColourShowsInEveryControlWithoutAChangeEvent)
{
    EXPECT_EQ(picker->uf_get_rgb(), 0);
    EXPECT_EQ(picker->swatchColor(), 16777215);   // white until a colour is set
    picker->uf_set_rgb(18L * 65536 + 52 * 256 + 86);
    expectShown(86, 52, 18);
    EXPECT_EQ(picker->uf_get_rgb(), 18L * 65536 + 52 * 256 + 86);
    picker->uf_set_rgb(256L * 256 * 256 + 5);
    expectShown(5, 0, 0);
    EXPECT_EQ(picker->uf_get_rgb(), 5);
    EXPECT_EQ(changes, 0);
}

TEST_F(ColorPicker, ArrowsStepByTenAndTheBarByFiftyStoppingAtTheEnds)
{
    using A = QAbstractSlider;
    struct Case { int from; int action; int to; };
    const Case cases[] = {
        {245, A::SliderSingleStepAdd, 255}, {246, A::SliderSingleStepAdd, 255}, {255, A::SliderSingleStepAdd, 255},
        {205, A::SliderPageStepAdd, 255},   {206, A::SliderPageStepAdd, 255},   {100, A::SliderPageStepAdd, 150},
        {10, A::SliderSingleStepSub, 0},    {9, A::SliderSingleStepSub, 0},     {0, A::SliderSingleStepSub, 0},
        {60, A::SliderPageStepSub, 10},     {49, A::SliderPageStepSub, 0},      {133, A::SliderSingleStepSub, 123},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 action %2").arg(c.from).arg(c.action).toStdString());
        picker->uf_set_rgb(c.from * 256L);   // the green row
        changes = 0;
        picker->hsb_green->triggerAction(QAbstractSlider::SliderAction(c.action));
        vq::test::processEvents();
        expectShown(0, c.to, 0);
        EXPECT_EQ(changes, 1);
    }
    // Dragging the thumb takes the bar's position.
    changes = 0;
    picker->hsb_blue->setSliderPosition(77);
    vq::test::processEvents();
    EXPECT_EQ(picker->uf_get_rgb(), 0 + 123 * 256 + 77 * 65536L);
    EXPECT_EQ(picker->sle_blue->text(), "77");
    EXPECT_EQ(changes, 1);
}

TEST_F(ColorPicker, TypedNumbersAreTakenOrRefusedWithABeep)
{
    struct Case { const char *typed; int red; const char *editShows; int changes; int beeps; };
    const Case cases[] = {
        {"255", 255, "255", 1, 0},
        {"007", 7, "007", 1, 0},
        {"7", 7, "7", 1, 0},   // the same number again still tells the holder
        {"256", 7, "7", 0, 1},
        {"-1", 7, "7", 0, 1},
        {"ab", 7, "7", 0, 1},
        {"", 7, "7", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        changes = 0;
        const int beepsBefore = responder.beeps();
        vq::test::type(window.get(), QStringLiteral("sle_red"), QString::fromLatin1(c.typed));
        if (!*c.typed)
            vq::test::key(window.get(), QStringLiteral("sle_red"), Qt::Key_Backspace);
        vq::test::key(window.get(), QStringLiteral("sle_red"), Qt::Key_Return);
        vq::test::processEvents();
        EXPECT_EQ(picker->ii_r, c.red);
        EXPECT_EQ(picker->hsb_red->value(), c.red);
        EXPECT_EQ(picker->sle_red->text(), QString::fromLatin1(c.editShows));
        EXPECT_EQ(picker->swatchColor(), c.red);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(responder.beeps() - beepsBefore, c.beeps);
    }
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(ColorPicker, EnteringAnEditSelectsItsTextAndTabRunsBarEditBarEdit)
{
    picker->uf_set_rgb(120);
    picker->hsb_red->setFocus(Qt::OtherFocusReason);
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        vq::test::key(window.get(), QString(), Qt::Key_Tab);
        vq::test::processEvents();
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("sle_red"), QStringLiteral("hsb_green"), QStringLiteral("sle_green"),
                                  QStringLiteral("hsb_blue"), QStringLiteral("sle_blue")}));
    picker->sle_red->setFocus(Qt::TabFocusReason);
    vq::test::processEvents();
    EXPECT_EQ(picker->sle_red->selectedText(), "120");
}

} // namespace
