// The main menu's report, base-data and system groups and the query-sheet menu m_work_query:
// each item stores its module id and opens its window with its parameter, the module bar reaches
// items by position, and the query menu's operations reach the window that carries it.
#include "fun/globals.h"
#include "main/kit/m_work_query.h"
#include "main/start/vqhome.h"
#include "support/UiHarness.h"
#include "support/TestFrame.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/wroot_sheet.h"

#include <QAction>
#include <QMenuBar>
#include <memory>
#include <vector>

using namespace vq;
using namespace vq::ui;

namespace {

// What the target windows saw when they opened: class, parameter and parent.
struct Opened {
    QString window;
    QVariant parm;
    QString parent;
};
QList<Opened> &opened()
{
    static QList<Opened> log;
    return log;
}

template <class Base> struct Target : Base {
    explicit Target(const QString &name) : Base(name)
    {
        this->on(QStringLiteral("open"), [this] {
            Window *p = this->parentWindow();
            opened().append({this->className(), message().PowerObjectParm, p ? p->className() : QString()});
        });
    }
};

// The targets of the groups, standing in for the windows of their subsystems while a test runs.
std::vector<std::unique_ptr<WindowStandIn>> standIns()
{
    std::vector<std::unique_ptr<WindowStandIn>> out;
    for (const char *sheet : {"w_tjbb", "w_xtzdwh", "w_zl_wylxwh", "w_zl_bmwh", "w_czywh", "w_cw_bzwh", "w_xtcsb", "w_usergl",
                              "w_errorwh", "w_loginwh", "w_tdsz"})
        out.push_back(std::make_unique<WindowStandIn>(QString::fromLatin1(sheet), [name = QString::fromLatin1(sheet)] {
            return new Target<wroot_sheet>(name);
        }));
    for (const char *plain : {"w_backup", "w_restore", "w_sltowy_interface", "w_xt_sjsc"})
        out.push_back(std::make_unique<WindowStandIn>(QString::fromLatin1(plain), [name = QString::fromLatin1(plain)] {
            auto *w = new Target<Window>(name);
            w->setWindowType(WindowType::Popup);
            return w;
        }));
    out.push_back(std::make_unique<WindowStandIn>(QStringLiteral("w_init"),
                                                  [] { return new Target<wroot_response>(QStringLiteral("w_init")); }));
    return out;
}

// A query sheet carrying m_work_query; it answers the operations and writes each one down.
struct w_query_sheet : wroot_sheet {
    QStringList log;
    bool refuseClose = false;
    w_query_sheet() : wroot_sheet(QStringLiteral("w_query_sheet"))
    {
        setMenuClassName(QStringLiteral("m_work_query"));
        for (const char *e : {"ue_action_query", "ue_action_print", "ue_move_first", "ue_move_prior", "ue_move_next",
                              "ue_move_last"})
            on(QString::fromLatin1(e), [this, e] { log << QString::fromLatin1(e); });
        on(QStringLiteral("closequery"), [this] { return refuseClose ? 1 : 0; });
    }
};

class MainMenu : public vq::test::UiTest {
protected:
    void SetUp() override
    {
        targets = standIns();
        opened().clear();
        frame = new vq::test::w_test_frame;
        frame->resize(1200, 700);
        frame->open();
        frame->setMenu(createMenu(QStringLiteral("m_frame")));
        gs_mk_id = QStringLiteral("99_99");
    }
    void TearDown() override
    {
        vq::test::UiTest::TearDown();
        mainwindow = nullptr;
        gs_mk_id.clear();
        targets.clear();
    }
    Menu *menu() const { return frame->menu(); }
    MenuItem *item(const char *name) const { return menu()->find(QString::fromUtf8(name)); }
    // The module bar's way in: a group's and an item's place, each counted from 1.
    MenuItem *at(int group, int position) const { return menu()->items().at(group - 1)->items().at(position - 1); }
    int groupPosition(const char *name) const { return int(menu()->items().indexOf(item(name))) + 1; }
    Frame *frame = nullptr;
    std::vector<std::unique_ptr<WindowStandIn>> targets;
};

TEST_F(MainMenu, EachWorkingItemStoresItsModuleIdAndOpensItsWindow)
{
    struct Case { const char *item; const char *id; const char *window; QVariant parm; const char *parent; };
    auto category = [](const char *c) { return QVariant(QStringList{QString::fromUtf8(c)}); };
    const Case cases[] = {
        {"m_fcbb", "03_01", "w_tjbb", category("房产资料报表"), ""},
        {"m_客户资料报表", "03_02", "w_tjbb", category("客户资料报表"), ""},
        {"m_财务报表", "03_03", "w_tjbb", category("财务统计报表"), ""},
        {"m_综合报表", "03_04", "w_tjbb", category("综合统计报表"), ""},
        {"m_系统字典维护", "04_01", "w_xtzdwh", {}, ""},
        {"m_物业类型维护", "04_02", "w_zl_wylxwh", {}, ""},
        {"m_机构部门维护", "04_03", "w_zl_bmwh", {}, ""},
        {"m_操作员维护", "04_04", "w_czywh", {}, ""},
        {"m_币种维护", "04_05", "w_cw_bzwh", {}, ""},
        {"m_系统参数", "05_01", "w_xtcsb", {}, ""},
        {"m_用户权限", "05_02", "w_usergl", {}, ""},
        {"m_系统初始化", "05_03", "w_init", {}, ""},
        {"m_数据备份", "05_04", "w_backup", {}, "w_test_frame"},
        {"m_数据恢复", "05_05", "w_restore", {}, "w_test_frame"},
        {"m_系统出错日志", "05_06", "w_errorwh", {}, ""},
        {"m_系统登录日志", "05_07", "w_loginwh", {}, ""},
        {"m_套打位置调整", "05_09", "w_tdsz", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        opened().clear();
        if (QString::fromLatin1(c.window) == QLatin1String("w_init"))
            responder.onWindow(QStringLiteral("w_init"), [](Window *w) { w->close(); });
        ASSERT_TRUE(vq::test::chooseMenu(frame, QString::fromUtf8(c.item)));
        vq::test::processEvents();
        EXPECT_EQ(gs_mk_id, QString::fromLatin1(c.id));
        ASSERT_EQ(opened().size(), 1);
        EXPECT_EQ(opened().first().window, QString::fromLatin1(c.window));
        EXPECT_EQ(opened().first().parm, c.parm);
        if (*c.parent) {
            EXPECT_EQ(opened().first().parent, QString::fromLatin1(c.parent));
        }
    }
    EXPECT_TRUE(responder.messages().isEmpty());
}

// Hidden and disabled items still run when the module bar runs their handler directly.
TEST_F(MainMenu, ItemsWithoutAWindowOrHiddenOnesDoWhatTheirHandlerSays)
{
    struct Case { const char *item; bool visible; bool enabled; const char *id; const char *window; };
    const Case cases[] = {
        {"m_操作日志", false, true, "", ""},
        {"m_样张自定义", false, true, "99_99", ""},
        {"m_售楼数据接口", false, false, "05_10", "w_sltowy_interface"},
        {"m_数据传输", false, false, "05_11", "w_xt_sjsc"},
        {"m_短信发送", false, false, "99_99", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        gs_mk_id = QStringLiteral("99_99");
        opened().clear();
        responder.clear();
        MenuItem *i = item(c.item);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->visible(), c.visible);
        EXPECT_EQ(i->isEffectivelyEnabled(), c.enabled);
        i->click();
        vq::test::processEvents();
        EXPECT_EQ(gs_mk_id, QString::fromLatin1(c.id));
        EXPECT_EQ(opened().size(), *c.window ? 1 : 0);
        if (*c.window && !opened().isEmpty()) {
            EXPECT_EQ(opened().first().window, QString::fromLatin1(c.window));
        }
        EXPECT_TRUE(responder.messages().isEmpty());
    }
}

TEST_F(MainMenu, ShortcutsChooseTheirItemsAndNoOther)
{
    struct Case { const char *name; QKeySequence keys; const char *id; };
    const Case cases[] = {
        {"Alt+G", QKeySequence(Qt::ALT | Qt::Key_G), "03_01"},
        {"Ctrl+Alt+J", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J), "05_01"},
        {"Alt+A", QKeySequence(Qt::ALT | Qt::Key_A), "04_04"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gs_mk_id.clear();
        vq::test::shortcut(frame, c.keys);
        vq::test::processEvents();
        EXPECT_EQ(gs_mk_id, QString::fromLatin1(c.id));
        // An opened sheet's own menu takes the bar and its keys.
        frame->closeAllSheets();
        vq::test::processEvents();
    }
    int withKeys = 0;
    for (const char *group : {"m_统计报表", "m_基础数据管理", "m_系统管理"})
        for (MenuItem *i : item(group)->items())
            withKeys += i->shortcut().isEmpty() ? 0 : 1;
    EXPECT_EQ(withKeys, 3);
}

TEST_F(MainMenu, TwoReportItemsPassTwoParameters)
{
    ASSERT_TRUE(vq::test::chooseMenu(frame, QStringLiteral("m_财务报表")));
    ASSERT_TRUE(vq::test::chooseMenu(frame, QStringLiteral("m_综合报表")));
    ASSERT_EQ(opened().size(), 2);
    EXPECT_EQ(opened().at(0).parm, QVariant(QStringList{QStringLiteral("财务统计报表")}));
    EXPECT_EQ(opened().at(1).parm, QVariant(QStringList{QStringLiteral("综合统计报表")}));
    EXPECT_EQ(frame->sheetCount(), 2);
}

TEST_F(MainMenu, TheModuleBarReachesItemsByPositionAndTheTagAsItIsNow)
{
    const int system = groupPosition("m_系统管理");
    EXPECT_EQ(groupPosition("m_统计报表") + 1, groupPosition("m_基础数据管理"));
    EXPECT_EQ(groupPosition("m_基础数据管理") + 1, system);
    at(system, 12)->click();
    EXPECT_EQ(gs_mk_id, "05_09");
    at(system, 10)->click();
    EXPECT_EQ(gs_mk_id, "");
    item("m_系统参数")->setTag(QStringLiteral("05_21"));
    at(system, 1)->click();
    EXPECT_EQ(gs_mk_id, "05_21");
    EXPECT_EQ(menu()->items().at(system - 1)->tag(), "05");
}

class QueryMenu : public MainMenu {
protected:
    w_query_sheet *openQuerySheet()
    {
        auto *s = new w_query_sheet;
        s->openSheet(frame);
        vq::test::processEvents();
        return s;
    }
};

TEST_F(QueryMenu, TheBarIsTheMainMenuWithTheOperationsBeforeHelp)
{
    w_query_sheet *sheet = openQuerySheet();
    QStringList names;
    for (MenuItem *i : sheet->menu()->barItems())
        names << i->name();
    ASSERT_GE(names.size(), 6);
    EXPECT_EQ(names.mid(0, 2), (QStringList{QStringLiteral("m_system"), QStringLiteral("m_window")}));
    EXPECT_EQ(names.mid(names.size() - 5),
              (QStringList{QStringLiteral("m_统计报表"), QStringLiteral("m_基础数据管理"), QStringLiteral("m_系统管理"),
                           QStringLiteral("m_o"), QStringLiteral("m_help")}));
    EXPECT_EQ(frame->shownMenu(), sheet->menu());
}

TEST_F(QueryMenu, OperationsReachTheWindowThatCarriesTheMenu)
{
    w_query_sheet *sheet = openQuerySheet();
    struct Key { const char *name; QKeySequence keys; QStringList events; };
    const Key keys[] = {
        {"Ctrl+Q", QKeySequence(Qt::CTRL | Qt::Key_Q), {QStringLiteral("ue_action_query")}},
        {"Ctrl+P", QKeySequence(Qt::CTRL | Qt::Key_P), {QStringLiteral("ue_action_print")}},
        {"Ctrl+H", QKeySequence(Qt::CTRL | Qt::Key_H), {}},
        {"Up", QKeySequence(Qt::Key_Up), {}},
        {"Down", QKeySequence(Qt::Key_Down), {}},
        {"Ctrl+End", QKeySequence(Qt::CTRL | Qt::Key_End), {}},
    };
    for (const Key &k : keys) {
        SCOPED_TRACE(k.name);
        sheet->log.clear();
        vq::test::shortcut(frame, k.keys);
        EXPECT_EQ(sheet->log, k.events);
    }
    struct Case { const char *item; const char *event; };
    for (const Case &c : {Case{"m_ctrlh", "ue_move_first"}, Case{"m_uparrow", "ue_move_prior"},
                          Case{"m_downarrow", "ue_move_next"}, Case{"m_ctrlend", "ue_move_last"}}) {
        SCOPED_TRACE(c.item);
        sheet->log.clear();
        ASSERT_TRUE(vq::test::chooseMenu(sheet, QString::fromLatin1(c.item)));
        ASSERT_TRUE(vq::test::clickToolbar(frame, QString::fromLatin1(c.item)));
        EXPECT_EQ(sheet->log, (QStringList{QString::fromLatin1(c.event), QString::fromLatin1(c.event)}));
    }
}

TEST_F(QueryMenu, ModuleItemsWorkFromTheQuerySheetWithTheSheetAsParent)
{
    w_query_sheet *sheet = openQuerySheet();
    ASSERT_TRUE(vq::test::chooseMenu(sheet, QStringLiteral("m_数据备份")));
    ASSERT_TRUE(vq::test::chooseMenu(sheet, QStringLiteral("m_系统参数")));
    vq::test::processEvents();
    ASSERT_EQ(opened().size(), 2);
    EXPECT_EQ(opened().at(0).window, "w_backup");
    EXPECT_EQ(opened().at(0).parent, "w_query_sheet");
    EXPECT_EQ(opened().at(1).window, "w_xtcsb");
    EXPECT_EQ(gs_mk_id, "05_01");
}

TEST_F(QueryMenu, ReturnClosesTheActiveSheetUnlessItRefuses)
{
    w_query_sheet *sheet = openQuerySheet();
    QPointer<w_query_sheet> alive(sheet);
    sheet->refuseClose = true;
    ASSERT_TRUE(vq::test::chooseMenu(sheet, QStringLiteral("m_f")));
    vq::test::processEvents();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(alive->isOpen());
    EXPECT_EQ(frame->shownMenu(), alive->menu());

    sheet->refuseClose = false;
    vq::test::shortcut(frame, QKeySequence(Qt::CTRL | Qt::Key_F4));
    vq::test::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isOpen());

    // With no sheet left, return closes nothing and says nothing.
    std::unique_ptr<Menu> loose(m_work_query());
    loose->find(QStringLiteral("m_f"))->click();
    EXPECT_TRUE(frame->isOpen());
    EXPECT_TRUE(responder.calls().isEmpty());
}

} // namespace
