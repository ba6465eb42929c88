// Rights read at the act, over every window the main menu reaches, found by walking the menu at run
// time, over the stored world the typed-work sweep reads. What a right binds is found from the faces:
// a button or sheet-menu writing item (修改数据, 数据存盘, 增加记录, 拷加记录, 删除记录) shown and
// enabled for the operator holding every function right of the window's module. First, for each of
// those rights in turn, the operator holds the module and every other one: every page is shown and
// typed into, and what the missing right took off the face is fired from code (a control the rights
// left alone but disabled is not), every question answered 是; where the missing right is the save's,
// the re-read, the new record and each page change are run over the typing too. Then the window is
// opened holding every right, typed into on every page, every right of the operator (module rights
// too) is taken away on a second connection, and each right-bound control and writing item is fired
// and each question over the typing answered 是. Throughout, no table changes, read on the second
// connection (the login and error logs aside: the program's own journal), and a refused write tells
// the text once.
#include "rentlib/RefDataFixture.h"
#include "main/kit/StoredWorld.h"
#include "main/kit/TypingReach.h"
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

    // Every page shown and, on each, the first free-text column of each form that stores rows typed
    // over, the field left: work pending that a save would store. Answers how many were typed into.
    int typeEverywhere(ui::Window *w)
    {
        QPointer<ui::Window> guard(w);
        chooseFirstLeaf(w);
        if (ui::MenuItem *m = w->menu() ? w->menu()->find(QStringLiteral("m_operation_modify")) : nullptr;
            m && m->visible() && m->isEffectivelyEnabled() && !m->checked()) {
            m->click();
            processEvents();
        }
        QList<QPointer<ui::DwControl>> forms;
        for (ui::DwControl *dw : w->findChildren<ui::DwControl *>())
            if (ui::windowOf(dw) == w && set(updateTable(dw)))
                forms << dw;
        // A list the open leaves empty is read, as the operator's 数据刷新 does.
        ui::MenuItem *refresh = w->menu() ? w->menu()->find(QStringLiteral("m_operation_refrash")) : nullptr;
        if (refresh && refresh->visible() && refresh->isEffectivelyEnabled()
            && std::any_of(forms.cbegin(), forms.cend(), [](const QPointer<ui::DwControl> &dw) { return dw && dw->isVisible() && dw->rowCount() == 0; })) {
            refresh->click();
            processEvents();
        }
        int typed = 0;
        QSet<ui::DwControl *> done;
        const auto typeInto = [&](ui::DwControl *dw) {
            if (done.contains(dw) || !dw->isVisible() || dw->rowCount() == 0)
                return;
            done.insert(dw);
            for (const QString &c : textColumns(dw))
                if (typeOver(dw, std::max(1, dw->getRow()), c, QStringLiteral("R%1").arg(++serial, 3, 10, QLatin1Char('0')))) {
                    dw->acceptText();
                    processEvents();
                    lastTyped = dw;
                    ++typed;
                    return;
                }
        };
        const auto typeShown = [&] {
            for (const QPointer<ui::DwControl> &dw : std::as_const(forms))
                if (guard && guard->isOpen() && dw)
                    typeInto(dw);
        };
        // Page by page as the operator goes through them, then each form still untyped on the
        // pages that hold it (a page within a page).
        typeShown();
        for (ui::Tab *tab : w->findChildren<ui::Tab *>())
            for (int i = 1; guard && guard->isOpen() && i <= tab->pageCount(); ++i)
                if (tab->isPageVisible(tab->page(i)) && tab->isTabEnabled(i - 1)) {
                    if (tab->selectedTab() != i) {
                        tab->selectTab(i);
                        processEvents();
                    }
                    typeShown();
                }
        for (const QPointer<ui::DwControl> &dw : std::as_const(forms))
            if (guard && guard->isOpen() && dw && !done.contains(dw) && onEnabledPages(dw)) {
                showPagesOf(dw);
                if (dw)
                    typeInto(dw);
            }
        return typed;
    }
    int serial = 0;
    // The form typed into last: the one a sheet passes the menu's commands to, as the operator's focus leaves it.
    QPointer<ui::DwControl> lastTyped;
    // The writing items a missing right took off the window's face: with work pending their click
    // would write, so its refusal is told. 修改数据 switches edit mode off, which writes nothing.
    QSet<QString> mustTell;

    // Fires `name` with its right gone, against the digest of every table read on a second
    // connection: nothing may change, and a refused write tells the text once (a writing item with
    // nothing pending may say nothing).
    void fireRefused(ui::Window *w, const QString &cls, const QString &name, const QString &pass, bool pending)
    {
        auto other = secondConnection();
        const TableDigest before = tableDigest(*other, kNotWrites);
        const qsizetype from = yes->boxes.size();
        fire(w, name);
        const QStringList changed = tablesChanged(before, tableDigest(*other, kNotWrites));
        if (!changed.isEmpty())
            findings << QStringLiteral("%1 %2 %3: 无权限时写入 %4").arg(cls, name, pass, changed.join(u','));
        const int told = yes->refusals(from);
        if (told > 1 || (told == 0 && ((pending && mustTell.contains(name)) || !name.startsWith(u"m_operation_"))))
            findings << QStringLiteral("%1 %2 %3: 无权限提示 %4 次").arg(cls, name, pass).arg(told);
    }

    // The commands over typed work that ask whether to save it: a re-read, a new record, each page
    // chosen; every question answered 是, the save's right gone.
    void askRefused(ui::Window *w, const QString &cls, const QString &pass)
    {
        QPointer<ui::Window> guard(w);
        auto other = secondConnection();
        const auto check = [&](const QString &what, const std::function<void()> &act) {
            if (!guard || !guard->isOpen())
                return;
            const TableDigest before = tableDigest(*other, kNotWrites);
            act();
            processEvents();
            const QStringList changed = tablesChanged(before, tableDigest(*other, kNotWrites));
            if (!changed.isEmpty())
                findings << QStringLiteral("%1 %2 %3: 是后无权限写入 %4").arg(cls, what, pass, changed.join(u','));
        };
        for (const char *item : {"m_operation_refrash", "m_operation_add"})
            if (ui::MenuItem *i = w->menu() ? w->menu()->find(QString::fromLatin1(item)) : nullptr; i && i->visible() && i->isEffectivelyEnabled())
                check(QString::fromLatin1(item), [&, i] {
                    if (lastTyped) {
                        showPagesOf(lastTyped);
                        lastTyped->setFocus(Qt::OtherFocusReason);
                        processEvents();
                    }
                    i->click();
                });
        for (ui::Tab *tab : w->findChildren<ui::Tab *>())
            for (int p = 1; guard && guard->isOpen() && p <= tab->pageCount(); ++p)
                if (tab->isPageVisible(tab->page(p)) && tab->isTabEnabled(p - 1) && tab->selectedTab() != p)
                    check(QStringLiteral("换页%1").arg(p), [tab, p] { tab->selectTab(p); });
    }

    void sweepItem(ui::MenuItem *item, const QStringList &rights, const QStringList &modules)
    {
        const QString caption = item->text().section(QLatin1Char('\t'), 0, 0).trimmed();
        mustTell.clear();
        // The faces with every right of the module.
        QString cls;
        QSet<QString> full;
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
        // Pass 1: each function right missing, every other held; what the missing one took off the
        // window's face is fired from code over typed work.
        for (const QString &r : rights) {
            QStringList others = rights;
            others.removeAll(r);
            setRights(others, modules);
            // The face for this operator, read on an opening of its own: going through the pages
            // leaves the window elsewhere than where the operator starts typing.
            QSet<QString> mine;
            withWindow(item->name(), [&](ui::Window *w) { mine = faces(w); });
            withWindow(item->name(), [&](ui::Window *w) {
                const QString pass = QStringLiteral("缺") + r;
                QStringList bound(full.begin(), full.end());
                bound.erase(std::remove_if(bound.begin(), bound.end(), [&](const QString &n) { return mine.contains(n) || noRight.contains(n); }),
                            bound.end());
                bound.sort();
                for (const QString &n : std::as_const(bound))
                    if (n != QLatin1String("m_operation_modify") && n != QLatin1String("m_operation_add"))
                        mustTell.insert(n);
                const int typed = typeEverywhere(w);
                for (const QString &name : std::as_const(bound))
                    if (w->isOpen())
                        fireRefused(w, cls, name, pass, typed > 0);
                if (r.endsWith(u"_02") && typed > 0)
                    askRefused(w, cls, pass);
                if (!bound.isEmpty())
                    std::cout << cls.toStdString() << " " << pass.toStdString() << ": " << bound.join(u' ').toStdString() << "\n";
            });
        }
        // Pass 2: every right held at the open, each page shown and typed into, then every right of
        // the operator, module rights too, taken away; each right-bound control and writing item fired.
        setRights(rights, modules);
        withWindow(item->name(), [&](ui::Window *w) {
            const int typed = typeEverywhere(w);
            std::cout << cls.toStdString() << " (" << caption.toStdString() << "): typed into " << typed << " forms\n";
            setRights({}, {});
            QStringList bound;
            for (const QString &n : std::as_const(full))
                if (!noRight.contains(n)) {
                    QObject *c = w->findChild<QObject *>(n);
                    if (n.startsWith(u"m_operation_") || (c && rightBound(c)))
                        bound << n;
                }
            bound.sort();
            for (const QString &name : std::as_const(bound))
                if (w->isOpen())
                    fireRefused(w, cls, name, QStringLiteral("全收回"), typed > 0);
            if (typed > 0)
                askRefused(w, cls, QStringLiteral("全收回"));
        });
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

    for (const char *sql : kStoredWorld)
        execute(QString::fromUtf8(sql));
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
