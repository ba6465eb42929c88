#include "support/DeclaredSaves.h"

#include "support/UiHarness.h"

#include "fun/globals.h"
#include "main/kit/save_question.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Window.h"
#include "runtime/ui/wroot_sheet.h"

#include <QPointer>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace vq::test {

namespace {

const QString kRefused = QStringLiteral("你没有此项操作权限");

bool closed(const QPointer<ui::Window> &d)
{
    return !d || !d->isOpen();
}

// The dialog's close one way or the other: its own button, or the close box.
void closeBy(ui::Window *d, const QString &button)
{
    if (button.isEmpty())
        closeByFrame(d);
    else
        EXPECT_TRUE(click(d, button)) << button.toStdString();
}

// A module's own id ("04_04") is a module right, kept in mk_power; a function right in user_power.
bool isModule(const QString &right)
{
    return right.count(QLatin1Char('_')) == 1;
}

bool holds(Transaction &t, const QString &right)
{
    const QString sql = isModule(right) ? QStringLiteral("select count(*) from mk_power where user_id = ? and mk_id = ?")
                                        : QStringLiteral("select count(*) from user_power where user_id = ? and gn_mk_id = ?");
    return t.selectValue(sql, {gs_czybm, right}).toInt() > 0;
}

int takeAway(Transaction &t, const QString &right)
{
    return isModule(right) ? t.execute(QStringLiteral("delete from mk_power where user_id = ? and mk_id = ?"), {gs_czybm, right})
                           : t.execute(QStringLiteral("delete from user_power where user_id = ? and gn_mk_id = ?"), {gs_czybm, right});
}

int grant(Transaction &t, const QString &right)
{
    return isModule(right) ? t.execute(QStringLiteral("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, ?, ?, 'T')"),
                                       {gs_czybm, right, right.left(2)})
                           : t.execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, ?)"),
                                       {gs_czybm, right, right.left(5)});
}

} // namespace

bool keepsSheetSave(const ui::Window *w)
{
    if (w->windowType() == ui::WindowType::Mdi)
        return true;
    // A sheet saves through its sheet menu's 数据存盘 or its own ue_action_save; one with neither
    // is a dialog, whatever its ancestor.
    const auto *sheet = dynamic_cast<const ui::wroot_sheet *>(w);
    return sheet && w->windowType() != ui::WindowType::Response
           && (!sheet->menuClassName().isEmpty() || w->hasScript(QStringLiteral("ue_action_save")));
}

void driveDeclaredSave(Responder &responder, const std::function<std::unique_ptr<Transaction>()> &second,
                       const QString &cls, const DeclaredSaveCase &c)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_EQ(QString::fromUtf8(info->name()), QStringLiteral("DeclaredSave_") + cls);
    const QString question = c.question.isEmpty() ? QStringLiteral("有数据未存盘") : c.question;
    const QString wayA = c.closeButton, wayB;
    std::unique_ptr<Transaction> other = second();
    ASSERT_EQ(c.stored(), c.before) << "before anything was typed";
    if (!c.saveRight.isEmpty()) {
        ASSERT_TRUE(holds(*other, c.saveRight)) << "the operator must start with " << c.saveRight.toStdString();
    }

    bool reached = false, declaredDrop = false;
    c.reach([&](ui::Window *w) {
        reached = true;
        QPointer<ui::Window> d(w);
        ASSERT_EQ(w->className(), cls);
        ASSERT_EQ(typedWorkKind(w), TypedWorkKind::Save);
        declaredDrop = declaredCloseDrops(w);
        c.type(w);
        if (declaredDrop) {
            // Its close is its entry's cancel: closed unasked, nothing stored.
            closeBy(w, wayB);
            EXPECT_TRUE(closed(d)) << "the close box left it open";
            return;
        }
        if (!c.yesNo) {
            responder.answer(3, question);
            closeBy(w, wayA);
            if (closed(d)) {
                ADD_FAILURE() << "Cancel closed it";
                return;
            }
            EXPECT_EQ(responder.pending(), 0) << "no question at the close";
            EXPECT_EQ(c.stored(), c.before) << "Cancel stored";
        }
        responder.answer(2, question);
        closeBy(w, wayB);
        EXPECT_TRUE(closed(d)) << "No left it open";
        if (!closed(d))
            d->close();
    });
    processEvents();
    ASSERT_TRUE(reached) << "the dialog was not reached";
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(c.stored(), c.before) << (declaredDrop ? "its close stored" : "No stored");
    if (declaredDrop)
        return;

    reached = false;
    c.reach([&](ui::Window *w) {
        reached = true;
        QPointer<ui::Window> d(w);
        c.type(w);
        if (!c.saveRight.isEmpty()) {
            // Taken away from another workstation while the dialog is open: the Yes is refused.
            ASSERT_EQ(takeAway(*other, c.saveRight), 0) << other->SQLErrText.toStdString();
            other->commit();
            responder.answer(1, question).answer(1, kRefused);
            closeBy(w, wayB);
            if (closed(d)) {
                ADD_FAILURE() << "a Yes without the right closed it";
                return;
            }
            EXPECT_EQ(responder.pending(), 0);
            EXPECT_EQ(c.stored(), c.before) << "a Yes without the right stored";
            // Granted again: the next Yes stores.
            ASSERT_EQ(grant(*other, c.saveRight), 0) << other->SQLErrText.toStdString();
            other->commit();
        }
        responder.answer(1, question);
        for (const QString &told : c.told)
            responder.answer(1, told);
        closeBy(w, wayA);
        if (c.yesStays) {
            // Stored, and open on what it stored: nothing is left to ask about.
            ASSERT_FALSE(closed(d)) << "Yes closed it";
            EXPECT_EQ(responder.pending(), 0);
            closeBy(w, wayB);
        }
        EXPECT_TRUE(closed(d)) << "Yes left it open: " << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        if (!closed(d))
            d->close();
    });
    processEvents();
    ASSERT_TRUE(reached);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(c.stored(), c.after) << "Yes stores once";
}

void expectEveryDeclaredSaveDriven(const QString &srcFolder)
{
    QSet<QString> tests;
    const ::testing::UnitTest *unit = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const ::testing::TestSuite *suite = unit->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const QString name = QString::fromUtf8(suite->GetTestInfo(j)->name());
            if (name.startsWith(QLatin1String("DeclaredSave_")))
                tests << name.mid(13);
        }
    }
    QStringList faults;
    int saves = 0;
    for (const QString &cls : ui::registeredWindows()) {
        if (!ui::windowRegisteredAt(cls).startsWith(srcFolder))
            continue;
        std::unique_ptr<ui::Window> w(ui::createWindow(cls));
        const bool declared = typedWorkKind(w.get()) == TypedWorkKind::Save && !keepsSheetSave(w.get());
        saves += declared;
        if (declared && !tests.contains(cls))
            faults << cls + QStringLiteral(" declares a save and has no DeclaredSave_") + cls + QStringLiteral(" test (")
                          + ui::windowRegisteredAt(cls) + QLatin1Char(')');
        if (!declared && tests.remove(cls))
            faults << QStringLiteral("DeclaredSave_") + cls + QStringLiteral(" drives a window that declares no save of its own");
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    std::cout << saves << " declared saves under " << srcFolder.toStdString() << '\n';
}

} // namespace vq::test
