// Rights read at the act, over every window the main menu reaches, found by walking the menu at run
// time. A control is right-bound where the operator holding every function right of the window's
// module sees it shown and enabled and the operator holding the module alone does not; so is a
// sheet-menu item that writes (修改数据, 数据存盘, 增加记录, 拷加记录, 删除记录). Each window is opened
// holding every right, each of its pages shown, and then every right of the operator, module rights
// too, is taken away on a second connection; each right-bound control is fired (shown and enabled
// first, from code, where the rights hid or disabled it) and each writing item chosen, every
// question answered 是: the refusal is told once, and no table changes, read on the second
// connection (the login and error logs aside: the program's own journal).
#include "rentlib/RefDataFixture.h"
#include "main/kit/WindowReach.h"
#include "main/kit/control_right.h"
#include "main/kit/save_right.h"
#include "runtime/ui/CommandGate.h"
#include "support/TableDigest.h"

#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"

#include <QApplication>
#include <QPointer>
#include <iostream>

using namespace vq;
using namespace vq::test;

namespace {

// Each group is walked in this many entries, each checking its share of the group's items.
constexpr int kRightsParts = 2;

const QString kRefused = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");

// The journal of the program itself: the login log and the error log, written whatever is refused.
const QSet<QString> kNotWrites = {QStringLiteral("tb_gy_login"), QStringLiteral("tb_gy_errmsg")};

const char *const kWritingItems[] = {"m_operation_modify", "m_operation_save", "m_operation_add", "m_operation_addcopy",
                                     "m_operation_del"};

// Every box answered 是 (or its first button); a response window closed unasked once it shows.
class YesToAll : public Responder {
public:
    QStringList boxes;
    std::function<void(ui::Window *)> inside;
    int messageBox(const QString &, const QString &text, ui::Icon, ui::Buttons, int) override
    {
        boxes << text;
        return 1;
    }
    void responseWindowOpened(ui::Window *w) override
    {
        QPointer<ui::Window> guard(w);
        if (inside)
            std::exchange(inside, {})(w);
        if (guard && guard->isOpen())
            guard->forceClose();
    }
    ui::MenuItem *popupMenu(ui::MenuItem *, QPoint) override { return nullptr; }
    int fileOpen(ui::FileRequest &) override { return 0; }
    int fileSave(ui::FileRequest &) override { return 0; }
    int printerSetup(QPrinter &) override { return 0; }
    int refusals(qsizetype from) const { return int(std::count(boxes.cbegin() + from, boxes.cend(), kRefused)); }
};

class RightsSweepDb : public RefDataDb, public testing::WithParamInterface<int> {
protected:
    ui::Frame *frame = nullptr;
    YesToAll *yes = nullptr;
    QStringList findings;
    QStringList skipped;
    const QString code = QStringLiteral("00000009");

    // The window the frame's item opens, `work` run on it (inside its loop for a response window),
    // closed afterwards unasked.
    void withWindow(const QString &item, const std::function<void(ui::Window *)> &work)
    {
        bool ran = false;
        yes->inside = [&](ui::Window *w) {
            ran = true;
            work(w);
        };
        if (!chooseMenu(frame, item))
            return;
        processEvents();
        yes->inside = {};
        if (ran)
            return;
        QPointer<ui::Window> w = opened(frame);
        if (!w)
            return;
        work(w);
        if (w && w->isOpen())
            w->forceClose();
        processEvents();
    }

    // The buttons and writing menu items shown and enabled, each page shown in turn.
    static QSet<QString> faces(ui::Window *w)
    {
        QSet<QString> out;
        const auto look = [&] {
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                if (ui::windowOf(b) == w && !b->objectName().isEmpty() && !b->isHidden() && b->isEnabled()
                    && (dynamic_cast<ui::CommandButton *>(b)))
                    out.insert(b->objectName());
            if (ui::Menu *m = w->menu())
                for (const char *name : kWritingItems)
                    if (ui::MenuItem *i = m->find(QString::fromLatin1(name)); i && i->visible() && i->isEffectivelyEnabled())
                        out.insert(QString::fromLatin1(name));
        };
        look();
        for (ui::Tab *tab : w->findChildren<ui::Tab *>())
            for (int i = 1; w->isOpen() && i <= tab->pageCount(); ++i)
                if (tab->isPageVisible(tab->page(i))) {
                    tab->selectTab(i);
                    processEvents();
                    look();
                }
        return out;
    }

    void setRights(const QStringList &rights, const QStringList &modules)
    {
        auto other = secondConnection();
        ASSERT_EQ(other->execute(QStringLiteral("delete from user_power where user_id = ?"), {code}), 0);
        ASSERT_EQ(other->execute(QStringLiteral("delete from mk_power where user_id = ?"), {code}), 0);
        for (const QString &m : modules)
            ASSERT_EQ(other->execute(QStringLiteral("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, ?, ?, 'T')"),
                                     {code, m, m.left(2)}),
                      0);
        for (const QString &r : rights)
            ASSERT_EQ(other->execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, ?)"), {code, r, r.left(5)}),
                      0);
        other->commit();
    }

    // Fires what the operator's rights bind, the rights gone: a button clicked, an item chosen.
    void fire(ui::Window *w, const QString &name)
    {
        if (name.startsWith(u"m_operation_")) {
            ui::MenuItem *i = w->menu() ? w->menu()->find(name) : nullptr;
            if (i)
                i->click();
        } else if (auto *b = w->findChild<QAbstractButton *>(name)) {
            showPagesHolding(b);
            b->setVisible(true);
            b->setEnabled(true);
            b->click();
        }
        processEvents();
    }
    static void showPagesHolding(QWidget *c)
    {
        for (QWidget *p = c; p; p = p->parentWidget()) {
            QWidget *stack = p->parentWidget();
            auto *tab = stack ? dynamic_cast<ui::Tab *>(stack->parentWidget()) : nullptr;
            if (tab && tab->indexOf(p) >= 0 && tab->selectedTab() != tab->indexOf(p) + 1) {
                tab->selectTab(int(tab->indexOf(p)) + 1);
                processEvents();
            }
        }
    }

    void sweepItem(ui::MenuItem *item, const QStringList &rights, const QStringList &modules)
    {
        const QString caption = item->text().section(QLatin1Char('\t'), 0, 0).trimmed();
        // The faces with every right, and with the module alone.
        QString cls;
        QSet<QString> full, bare;
        QStringList noRight;
        setRights(rights, modules);
        withWindow(item->name(), [&](ui::Window *w) {
            cls = w->className();
            full = faces(w);
            for (QObject *c : w->findChildren<QObject *>())
                if (rightBound(c) && boundRight(c).isEmpty())
                    noRight << c->objectName();
        });
        if (cls.isEmpty()) {
            skipped << caption + QStringLiteral(": opens no window");
            return;
        }
        setRights({}, modules);
        withWindow(item->name(), [&](ui::Window *w) { bare = faces(w); });
        QStringList bound(full.begin(), full.end());
        bound.erase(std::remove_if(bound.begin(), bound.end(), [&](const QString &n) { return bare.contains(n); }), bound.end());
        bound.sort();
        // A control whose write reads no right says so on itself, with its reason.
        for (const QString &n : std::as_const(noRight))
            if (bound.removeAll(n) > 0)
                skipped << QStringLiteral("%1 %2: bound to no right").arg(cls, n);
        if (bound.isEmpty()) {
            skipped << QStringLiteral("%1 (%2): nothing right-bound").arg(cls, caption);
            return;
        }
        std::cout << cls.toStdString() << " (" << caption.toStdString() << "): " << bound.join(u' ').toStdString() << "\n";
        // Each right-bound act, the rights taken away once the window stands with its pages shown.
        for (const QString &name : std::as_const(bound)) {
            setRights(rights, modules);
            withWindow(item->name(), [&](ui::Window *w) {
                showEveryPage(w);
                setRights({}, {});
                auto other = secondConnection();
                const TableDigest before = tableDigest(*other, kNotWrites);
                const qsizetype from = yes->boxes.size();
                fire(w, name);
                const QStringList changed = tablesChanged(before, tableDigest(*other, kNotWrites));
                if (!changed.isEmpty())
                    findings << QStringLiteral("%1 %2: 无权限时写入 %3").arg(cls, name, changed.join(u','));
                // A writing item of a sheet with nothing to write may say nothing; a button says it.
                const int told = yes->refusals(from);
                if (told > 1 || (told == 0 && !name.startsWith(u"m_operation_")))
                    findings << QStringLiteral("%1 %2: 无权限提示 %3 次").arg(cls, name).arg(told);
            });
        }
    }
};

// Reads of one right inside one command (the menu's or the gate's at the click, the save's own at the
// write) tell its refusal once; another right, or another command, tells again.
class RightsAtTheActDb : public RefDataDb {};

TEST_F(RightsAtTheActDb, ARefusalIsToldOncePerCommand)
{
    ui::Frame *frame = loginHolding({QStringLiteral("04_02_08")});
    ASSERT_TRUE(frame);
    const QString a = QStringLiteral("04_02_09"), b = QStringLiteral("04_02_10");
    for (int i = 0; i < 3; ++i)
        responder.answer(1, kRefused);
    ui::runCommand(frame, ui::GatedCommand::MenuItem, [&] {
        EXPECT_FALSE(rightHeldAtWrite(a));
        EXPECT_FALSE(rightHeldAtWrite(a));
        EXPECT_FALSE(rightHeldAtWrite(b));
        EXPECT_TRUE(rightHeldAtWrite(QStringLiteral("04_02_08")));
    });
    ui::runCommand(frame, ui::GatedCommand::MenuItem, [&] { EXPECT_FALSE(rightHeldAtWrite(a)); });
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), (QStringList{kRefused, kRefused, kRefused}));
}

TEST_P(RightsSweepDb, EveryRightBoundActReadsItsRightWhenItActs)
{
    std::unique_ptr<ui::Menu> plan(ui::createMenu(QStringLiteral("m_frame")));
    QStringList groupNames;
    for (ui::MenuItem *g : plan->items())
        if (!g->tag().isEmpty())
            groupNames << g->name();
    ASSERT_LE(groupNames.size(), 10) << "more groups than the test's entries";
    const int position = (GetParam() - 1) / kRightsParts + 1;
    const int part = (GetParam() - 1) % kRightsParts;
    if (position > groupNames.size())
        GTEST_SKIP() << "no group at " << position;
    const QString groupName = groupNames.at(position - 1);
    // Every module the menu carries, so that the frame shows each item; the function rights by module.
    QStringList allModules;
    QList<ui::MenuItem *> leaves = plan->items();
    for (int k = 0; k < leaves.size(); ++k) {
        leaves << leaves.at(k)->items();
        const QString tag = leaves.at(k)->tag().trimmed();
        if (tag.size() == 5 && !allModules.contains(tag))
            allModules << tag;
    }
    plan.reset();

    addOperator(code, QStringLiteral("B09"), QStringLiteral("李四"), QStringLiteral("PW9"));
    setRights({}, allModules);
    frame = loginAs(QStringLiteral("B09"), QStringLiteral("pw9"));
    ASSERT_TRUE(frame);
    YesToAll answers;
    yes = &answers;
    ui::MenuItem *group = frame->menu()->find(groupName);
    ASSERT_TRUE(group);
    int n = 0;
    for (ui::MenuItem *i : group->items()) {
        if (i->isSeparator() || i->tag().isEmpty() || n++ % kRightsParts != part)
            continue;
        if (!i->visible() || !i->isEffectivelyEnabled()) {
            skipped << QStringLiteral("%1: item %2").arg(i->name(), i->visible() ? QStringLiteral("disabled") : QStringLiteral("hidden"));
            continue;
        }
        const QString module = i->tag().trimmed();
        QStringList rights;
        for (auto c = reader().open(QStringLiteral("select gn_mk_id from cent_gn_mk where mk_id = ?"), {module}); c->fetch() == 0;)
            rights << c->value(0).toString().trimmed();
        sweepItem(i, rights, allModules);
    }
    yes = nullptr;
    for (const QString &s : std::as_const(skipped))
        std::cout << "  " << s.toStdString() << "\n";
    findings.removeDuplicates();
    EXPECT_TRUE(findings.isEmpty()) << "found:\n" << findings.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(MenuGroups, RightsSweepDb, testing::Range(1, 10 * kRightsParts + 1), [](const testing::TestParamInfo<int> &i) {
    return "Group" + std::to_string((i.param - 1) / kRightsParts + 1) + "Part" + std::to_string((i.param - 1) % kRightsParts + 1);
});

} // namespace
