// The Enter-key command button: Enter, whatever the modifiers, runs its clicked script; other keys
// do nothing.

#include "finlib/fees/uo_command.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace vq;

TEST(EnterKeyButton, EnterClicksWhateverTheModifiersOtherKeysNothing)
{
    QWidget holder;
    uo_command cb(&holder, QStringLiteral("cb_7"));
    EXPECT_EQ(cb.text(), QStringLiteral("none"));
    int clicks = 0;
    cb.on(QStringLiteral("clicked"), [&] { ++clicks; });
    struct Case { int key; Qt::KeyboardModifiers mods; int clicks; };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1}, {Qt::Key_Enter, Qt::NoModifier, 1}, {Qt::Key_Return, Qt::ShiftModifier, 1},
        {Qt::Key_Return, Qt::ControlModifier, 1}, {Qt::Key_A, Qt::NoModifier, 0}, {Qt::Key_Tab, Qt::ShiftModifier, 0},
        {Qt::Key_Escape, Qt::ControlModifier, 0},
    };
    for (const Case &c : cases) {
        clicks = 0;
        QKeyEvent down(QEvent::KeyPress, c.key, c.mods);
        QCoreApplication::sendEvent(&cb, &down);
        EXPECT_EQ(clicks, c.clicks) << c.key;
    }
}
