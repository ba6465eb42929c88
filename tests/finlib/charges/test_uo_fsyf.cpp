// The month input: a typed change reaches the holder at the next key pressed in the edit, once;
// leaving the edit keeps the text and tells nobody; an edit without a whole month reads as none.

#include "finlib/charges/uo_fsyf.h"

#include <QFocusEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace vq;

namespace {
void press(QWidget *w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &up);
}
} // namespace

TEST(MonthInput, TypedChangesToldAtTheNextKeyAndLeavingTellsNothing)
{
    QWidget holder;
    auto *uo = static_cast<uo_fsyf *>(ui::createUserObject(QStringLiteral("uo_fsyf"), &holder));
    ASSERT_NE(uo, nullptr);
    EXPECT_EQ(uo->st_1->text(), QStringLiteral("发生月份："));
    EXPECT_TRUE(uo->is_rq.isEmpty());
    QStringList told;
    uo->on(QStringLiteral("ue_editchanged"), [&](const QVariantList &a) { told << a.value(0).toString(); });

    uo->setMonth(QStringLiteral("2004-04"));
    press(uo->em_1, Qt::Key_Right);   // preset text and month agree: nothing
    EXPECT_TRUE(told.isEmpty());

    uo->em_1->setText(QStringLiteral("2004-05"));   // overtyped
    EXPECT_EQ(uo->is_rq, QStringLiteral("2004-04"));
    press(uo->em_1, Qt::Key_Return);
    EXPECT_EQ(told, QStringList{QStringLiteral("2004-05")});
    EXPECT_EQ(uo->is_rq, QStringLiteral("2004-05"));
    press(uo->em_1, Qt::Key_Left);
    EXPECT_EQ(told.size(), 1);

    // Changed without a key (spin, mouse), then left: the month is taken, nobody is told.
    uo->em_1->setText(QStringLiteral("2004-07"));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(uo->em_1, &out);
    EXPECT_EQ(uo->is_rq, QStringLiteral("2004-07"));
    EXPECT_EQ(told.size(), 1);

    // No whole month in the edit reads as none, by a key and by leaving alike.
    struct Case { const char *text; bool byKey; };
    for (const Case c : {Case{"", true}, Case{"2004-1", false}, Case{"2004-13", true}}) {
        uo->setMonth(QStringLiteral("2004-07"));
        uo->em_1->setText(QString::fromLatin1(c.text));
        if (c.byKey)
            press(uo->em_1, Qt::Key_Return);
        else
            QCoreApplication::sendEvent(uo->em_1, &out);
        EXPECT_TRUE(uo->is_rq.isEmpty()) << c.text;
    }
    EXPECT_EQ(told, (QStringList{QStringLiteral("2004-05"), QString(), QString()}));
}
