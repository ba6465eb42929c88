// Function rights on the sheet menu and on buttons, from user_power.
#include "fun/rights/f_power_set.h"
#include "fun/globals.h"

#include "runtime/ui/Menu.h"
#include "support/TestDb.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace vq;

namespace {

struct Entry {
    const char *name;
    const char *text;
    const char *tag;
    bool visible;
    bool toolbarVisible;
};

// The sheet menu as it is created: three inherited entries, the operations menu, the reports item, m_sj.
std::unique_ptr<ui::Menu> sheetMenu()
{
    auto menu = std::make_unique<ui::Menu>(QStringLiteral("m_work"));
    menu->addItem(QStringLiteral("m_system"), QStringLiteral("&S.系统"));
    menu->addItem(QStringLiteral("m_window"), QStringLiteral("&W.窗口"));
    menu->addItem(QStringLiteral("m_help"), QStringLiteral("&H.帮助"));
    ui::MenuItem *ops = menu->addItem(QStringLiteral("m_0"), QStringLiteral("&O.操作"));
    const Entry entries[] = {
        {"m_operation_add", "增加记录", "03", true, true},      {"m_operation_modify", "修改数据", "01", true, true},
        {"m_operation_del", "删除记录", "05", true, true},      {"m_operation_save", "数据存盘", "02", true, true},
        {"m_operation_refrash", "数据刷新", "", true, true},    {"m_operation_addcopy", "拷加记录", "04", true, true},
        {"m_operation_reselectrow", "重取记录", "", true, true}, {"m_sp1", "-", "", true, true},
        {"m_operation_query", "定位查询", "", true, true},      {"m_operation_print", "数据打印", "06", true, true},
        {"m_move", "&M.移动", "", true, true},                  {"m_f", "&F.返回", "", true, true},
        {"m_operation_4", "-", "", false, true},                {"m_operation_rept", "&T.统计报表", "", false, true},
        {"m_lsjl", "历史记录", "", false, false}};
    for (const Entry &e : entries) {
        ui::MenuItem *item = ops->addItem(QString::fromUtf8(e.name), QString::fromUtf8(e.text));
        item->setTag(QString::fromUtf8(e.tag));
        item->setVisible(e.visible);
        item->setToolbarItemVisible(e.toolbarVisible);
    }
    ui::MenuItem *move = ops->item(QStringLiteral("m_move"));
    for (const char *m : {"m_move_first", "m_move_prior", "m_move_next", "m_move_last"})
        move->addItem(QString::fromUtf8(m), QString::fromUtf8(m))->setVisible(false);
    menu->addItem(QStringLiteral("m_rept"), QStringLiteral("&T.统计报表"))->setTag(QStringLiteral("07"));
    menu->addItem(QStringLiteral("m_sj"), QStringLiteral("设计缴款单"))->setVisible(false);
    return menu;
}

class RightsDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gs_czybm = QStringLiteral("00000007");
        gs_czybh = QStringLiteral("ZHANG");
        gs_mk_id = QStringLiteral("02_07");
    }
    void TearDown() override
    {
        gs_czybm.clear();
        gs_czybh.clear();
        gs_mk_id.clear();
        DbTest::TearDown();
    }
    void grant(const QString &user, const QString &right)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, ?)"),
                               {user, right, right.left(5)}),
                  0)
            << db().SQLErrText.toStdString();
    }
    static ui::MenuItem *entry(ui::Menu &m, const char *name) { return m.find(QString::fromUtf8(name)); }
};

struct State {
    const char *name;
    bool visible, enabled, toolbar;
};

TEST_F(RightsDb, SheetMenuFollowsTheRightsOfTheModule)
{
    grant(gs_czybm, QStringLiteral("02_07_03"));
    grant(gs_czybm, QStringLiteral("02_07_02"));
    grant(gs_czybm, QStringLiteral("02_08_01"));  // another module
    auto menu = sheetMenu();
    f_power_set(menu.get());

    const State expected[] = {
        {"m_operation_add", true, true, true},         {"m_operation_modify", false, false, false},
        {"m_operation_del", false, false, false},      {"m_operation_save", true, true, true},
        {"m_operation_refrash", true, true, true},     {"m_operation_addcopy", false, false, false},
        {"m_operation_reselectrow", true, true, true}, {"m_sp1", true, true, true},
        {"m_operation_query", true, true, true},       {"m_operation_print", false, false, false},
        {"m_move", true, true, true},                  {"m_f", true, true, true},
        {"m_operation_4", true, true, true},           {"m_operation_rept", true, true, true},
        {"m_lsjl", true, true, false},                 {"m_rept", true, false, true},
        {"m_sj", false, true, true}};
    for (const State &s : expected) {
        ui::MenuItem *item = entry(*menu, s.name);
        ASSERT_NE(item, nullptr) << s.name;
        EXPECT_EQ(item->visible(), s.visible) << s.name;
        EXPECT_EQ(item->isEffectivelyEnabled(), s.enabled) << s.name;
        EXPECT_EQ(item->toolbarItemVisible(), s.toolbar) << s.name;
    }
    // The move submenu's own entries are not looked at.
    EXPECT_FALSE(entry(*menu, "m_move_first")->visible());
}

TEST_F(RightsDb, AGrantCountsAtTheNextCallButAHiddenToolbarButtonStaysHidden)
{
    grant(gs_czybm, QStringLiteral("02_07_03"));
    auto menu = sheetMenu();
    f_power_set(menu.get());
    EXPECT_FALSE(entry(*menu, "m_rept")->isEffectivelyEnabled());
    EXPECT_FALSE(entry(*menu, "m_operation_del")->visible());

    grant(gs_czybm, QStringLiteral("02_07_07"));
    grant(gs_czybm, QStringLiteral("02_07_05"));
    f_power_set(menu.get());
    EXPECT_TRUE(entry(*menu, "m_rept")->isEffectivelyEnabled());
    ui::MenuItem *del = entry(*menu, "m_operation_del");
    EXPECT_TRUE(del->visible());
    EXPECT_TRUE(del->isEffectivelyEnabled());
    EXPECT_FALSE(del->toolbarItemVisible());
}

TEST_F(RightsDb, WithoutTheRightAWindowCannotEnableTheEntry)
{
    auto menu = sheetMenu();
    f_power_set(menu.get());
    ui::MenuItem *save = entry(*menu, "m_operation_save");
    save->setEnabled(true);
    EXPECT_FALSE(save->isEffectivelyEnabled());
}

TEST_F(RightsDb, RightsAreHeldByOperatorCodeNotLoginNumber)
{
    grant(gs_czybh, QStringLiteral("02_07_03"));
    auto menu = sheetMenu();
    f_power_set(menu.get());
    EXPECT_FALSE(entry(*menu, "m_operation_add")->visible());
    EXPECT_FALSE(f_power_cb(QStringLiteral("02_07_03")));
}

TEST_F(RightsDb, EmptyModuleIdHidesEveryTaggedEntry)
{
    grant(gs_czybm, QStringLiteral("02_07_03"));
    gs_mk_id.clear();
    auto menu = sheetMenu();
    f_power_set(menu.get());
    EXPECT_FALSE(entry(*menu, "m_operation_add")->visible());
    EXPECT_FALSE(entry(*menu, "m_rept")->isEffectivelyEnabled());
    EXPECT_TRUE(entry(*menu, "m_operation_refrash")->visible());
}

TEST_F(RightsDb, AFailedReadCountsAsARightNotHeld)
{
    grant(gs_czybm, QStringLiteral("02_07_03"));
    ASSERT_EQ(db().execute(QStringLiteral("drop table user_power")), 0);
    auto menu = sheetMenu();
    f_power_set(menu.get());
    EXPECT_FALSE(entry(*menu, "m_operation_add")->visible());
    EXPECT_FALSE(entry(*menu, "m_rept")->isEffectivelyEnabled());
    EXPECT_FALSE(f_power_cb(QStringLiteral("02_07_03")));
}

TEST_F(RightsDb, OneRightForAButtonOrAnAnswer)
{
    grant(gs_czybm, QStringLiteral("02_04_18"));
    EXPECT_TRUE(f_power_cb(QStringLiteral("02_04_18")));
    EXPECT_FALSE(f_power_cb(QStringLiteral("02_04_19")));
    EXPECT_FALSE(f_power_cb(QString()));
    EXPECT_FALSE(f_power_cb(QStringLiteral("")));

    QWidget window;
    auto *held = new QPushButton(QStringLiteral("held"), &window);
    auto *notHeld = new QPushButton(QStringLiteral("not held"), &window);
    held->hide();
    f_con_power(QStringLiteral("02_04_18"), held);
    f_con_power(QStringLiteral("02_04_19"), notHeld);
    EXPECT_FALSE(held->isHidden());
    EXPECT_TRUE(notHeld->isHidden());
    EXPECT_TRUE(held->isEnabled());
}

} // namespace
