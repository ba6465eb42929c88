// Menus: item state reaching the menu and the toolbar, rights held apart from enabled, shortcuts,
// popup menus, stock pictures.
#include "support/UiHarness.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/StockPictures.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest-spi.h>

using namespace vq;
using namespace vq::ui;

namespace {

// A small sheet menu: a bar entry with items that trigger events on the window.
struct m_test : Menu {
    MenuItem *m_0, *m_add, *m_save, *m_sp, *m_close, *m_hidden_close, *m_rept;
    m_test() : Menu(QStringLiteral("m_test"))
    {
        m_0 = addItem(QStringLiteral("m_0"), QStringLiteral("&O.操作"));
        m_add = m_0->addItem(QStringLiteral("m_operation_add"), QStringLiteral("增加记录\tCtrl+A"));
        m_add->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
        m_add->setTag(QStringLiteral("03"));
        m_add->setToolbarPicture(QStringLiteral("SelectScript!"));
        m_add->setToolbarText(QStringLiteral("增加"));
        m_add->on(QStringLiteral("clicked"), [this] { window()->trigger(QStringLiteral("ue_action_new")); });
        m_save = m_0->addItem(QStringLiteral("m_operation_save"), QStringLiteral("数据存盘\tCtrl+S"));
        m_save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        m_save->setToolbarPicture(QStringLiteral("Save!"));
        m_save->on(QStringLiteral("clicked"), [this] { window()->trigger(QStringLiteral("ue_action_save")); });
        m_sp = m_0->addSeparator(QStringLiteral("m_sp1"));
        m_close = m_0->addItem(QStringLiteral("m_f"), QStringLiteral("&F.返回\tCtrl+F4"));
        m_close->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
        m_close->on(QStringLiteral("clicked"), [this] { window()->trigger(QStringLiteral("ue_close_item")); });
        m_hidden_close = m_0->addItem(QStringLiteral("m_hidden_close"), QStringLiteral("关闭"));
        m_hidden_close->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
        m_hidden_close->setVisible(false);
        m_hidden_close->on(QStringLiteral("clicked"), [this] { window()->trigger(QStringLiteral("ue_hidden_close")); });
        m_rept = addItem(QStringLiteral("m_rept"), QStringLiteral("&T.统计报表"));
        m_rept->on(QStringLiteral("clicked"), [this] { window()->trigger(QStringLiteral("ue_action_rept")); });
    }
};

struct w_menu_sheet : Window {
    QStringList log;
    m_test *im_work = new m_test;
    w_menu_sheet() : Window(QStringLiteral("w_menu_sheet"))
    {
        setMenu(im_work);
        for (const char *e : {"ue_action_new", "ue_action_save", "ue_action_rept", "ue_close_item", "ue_hidden_close"})
            on(QString::fromLatin1(e), [this, e] { log << QString::fromLatin1(e); });
    }
};

class Menus : public vq::test::UiTest {
protected:
    void SetUp() override
    {
        frame = new Frame(QStringLiteral("w_test_frame"));
        frame->resize(900, 600);
        frame->open();
        sheet = new w_menu_sheet;
        sheet->openSheet(frame);
        vq::test::processEvents();
    }
    QAction *button(const QString &name) const
    {
        for (QAction *a : frame->toolBar()->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }
    Frame *frame = nullptr;
    w_menu_sheet *sheet = nullptr;
};

TEST_F(Menus, ClickedItemTriggersItsEventOnTheWindow)
{
    EXPECT_TRUE(vq::test::chooseMenu(sheet, QStringLiteral("m_operation_add")));
    EXPECT_TRUE(vq::test::chooseMenu(sheet, QStringLiteral("m_rept")));
    EXPECT_TRUE(vq::test::clickToolbar(frame, QStringLiteral("m_operation_save")));
    EXPECT_EQ(sheet->log, (QStringList{QStringLiteral("ue_action_new"), QStringLiteral("ue_action_rept"),
                                       QStringLiteral("ue_action_save")}));
}

// What a window sets on an item shows on the item's toolbar button.
TEST_F(Menus, VisibleAndEnabledReachTheToolbarButton)
{
    struct Case { const char *name; bool visible; bool enabled; bool toolbarVisible; bool shown; };
    const Case cases[] = {
        {"normal", true, true, true, true},
        {"disabled", true, false, true, true},
        {"hidden", false, true, true, false},
        {"button hidden", true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sheet->im_work->m_add->setVisible(c.visible);
        sheet->im_work->m_add->setEnabled(c.enabled);
        sheet->im_work->m_add->setToolbarItemVisible(c.toolbarVisible);
        QAction *b = button(QStringLiteral("m_operation_add"));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->isVisible(), c.shown);
        // Qt counts a hidden action as disabled; what matters is that a shown one follows the item.
        EXPECT_EQ(b->isEnabled(), c.enabled && c.shown);
        EXPECT_EQ(sheet->im_work->m_add->action()->isVisible(), c.visible);
        EXPECT_EQ(sheet->im_work->m_add->action()->isEnabled(), c.enabled && c.visible);
    }
}

TEST_F(Menus, MissingRightKeepsItemDisabledWhateverTheWindowSets)
{
    MenuItem *add = sheet->im_work->m_add;
    add->setRightAllowed(false);
    add->setEnabled(true);   // a page switching items on from its own data
    EXPECT_FALSE(add->action()->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("m_operation_add"))->isEnabled());
    vq::test::shortcut(frame, QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_FALSE(add->operatorClick());
    EXPECT_TRUE(sheet->log.isEmpty());

    add->setRightAllowed(true);
    vq::test::shortcut(frame, QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(sheet->log, QStringList{QStringLiteral("ue_action_new")});
}

TEST_F(Menus, ShortcutsFireOnTheActiveSheetAndAHiddenItemsKeyStillWorks)
{
    vq::test::shortcut(frame, QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(sheet->log, QStringList{QStringLiteral("ue_action_save")});
    // Two items share Ctrl+F4: the first enabled one fires; with it disabled the hidden one does.
    sheet->log.clear();
    vq::test::shortcut(frame, QKeySequence(QStringLiteral("Ctrl+F4")));
    sheet->im_work->m_close->setEnabled(false);
    vq::test::shortcut(frame, QKeySequence(QStringLiteral("Ctrl+F4")));
    EXPECT_EQ(sheet->log, (QStringList{QStringLiteral("ue_close_item"), QStringLiteral("ue_hidden_close")}));
}

// The edit toggle of a sheet menu: the item decides the pressed state, not the button's own toggling.
TEST_F(Menus, ToolbarButtonShowsTheItemsPressedState)
{
    MenuItem *add = sheet->im_work->m_add;
    bool editing = false;
    add->on(QStringLiteral("clicked"), [&] {
        editing = !editing;
        add->setChecked(editing);
        add->setToolbarItemDown(editing);
    });
    QAction *b = button(QStringLiteral("m_operation_add"));
    for (bool expected : {true, false, true}) {
        EXPECT_TRUE(vq::test::clickToolbar(frame, QStringLiteral("m_operation_add")));
        EXPECT_EQ(b->isChecked(), expected);
        EXPECT_EQ(add->action()->isChecked(), expected);
    }
    add->setToolbarItemDown(false);
    EXPECT_FALSE(b->isChecked());
}

TEST_F(Menus, CascadingItemBecomesASubmenuOnTheBar)
{
    MenuItem *move = sheet->im_work->m_0->addItem(QStringLiteral("m_move"), QStringLiteral("&M.移动"));
    MenuItem *first = move->addItem(QStringLiteral("m_move_first"), QStringLiteral("记录首      Ctrl+Home"));
    int firsts = 0;
    first->on(QStringLiteral("clicked"), [&] { ++firsts; });
    ASSERT_TRUE(move->dropDown());
    EXPECT_TRUE(sheet->im_work->m_0->dropDown()->actions().contains(move->dropDown()->menuAction()));
    EXPECT_TRUE(first->shortcut().isEmpty());   // key names after blanks are text only
    EXPECT_TRUE(vq::test::chooseMenu(sheet, QStringLiteral("m_move_first")));
    EXPECT_EQ(firsts, 1);
}

TEST_F(Menus, HiddenTopLevelItemHidesItsDropDown)
{
    sheet->im_work->m_0->setVisible(false);
    QAction *entry = sheet->im_work->m_0->action();
    EXPECT_TRUE(frame->menuBar()->actions().contains(entry));
    EXPECT_FALSE(entry->isVisible());
    EXPECT_NONFATAL_FAILURE(vq::test::chooseMenu(sheet, QStringLiteral("m_operation_add")), "hidden");
    EXPECT_TRUE(sheet->log.isEmpty());
}

TEST_F(Menus, CaptionsKeepAccessKeyAndShortcutText)
{
    EXPECT_EQ(sheet->im_work->m_add->action()->text(), QStringLiteral("增加记录\tCtrl+A"));
    EXPECT_EQ(sheet->im_work->m_0->action()->text(), QStringLiteral("&O.操作"));
    EXPECT_TRUE(sheet->im_work->m_sp->action()->isSeparator());
    EXPECT_EQ(button(QStringLiteral("m_operation_save"))->text(), QStringLiteral("数据存盘"));
}

TEST_F(Menus, ShiftedEntriesStandAfterTheOthersAndToolbarFollowsOrder)
{
    Menu m(QStringLiteral("m_order"));
    MenuItem *help = m.addItem(QStringLiteral("m_help"), QStringLiteral("&H.帮助"));
    help->setShiftToRight(true);
    MenuItem *sys = m.addItem(QStringLiteral("m_system"), QStringLiteral("&S.系统"));
    MenuItem *ops = m.addItem(QStringLiteral("m_0"), QStringLiteral("&O.操作"));
    EXPECT_EQ(m.barItems(), (QList<MenuItem *>{sys, ops, help}));

    MenuItem *ret = ops->addItem(QStringLiteral("m_f"), QStringLiteral("返回"));
    ret->setToolbarPicture(QStringLiteral("Exit!"));
    ret->setToolbarOrder(100);
    MenuItem *calc = help->addItem(QStringLiteral("m_calc"), QStringLiteral("计算器"));
    calc->setToolbarPicture(QStringLiteral("Compute!"));
    calc->setToolbarOrder(98);
    MenuItem *add = ops->addItem(QStringLiteral("m_add"), QStringLiteral("增加"));
    add->setToolbarPicture(QStringLiteral("SelectScript!"));
    EXPECT_EQ(m.toolbarItems(), (QList<MenuItem *>{add, calc, ret}));
}

TEST_F(Menus, PopupMenuAnswersTheChosenItemAfterItsClickRan)
{
    Menu popup(QStringLiteral("m_treeview_test"));
    MenuItem *m_1 = popup.addItem(QStringLiteral("m_1"), QStringLiteral("树"));
    MenuItem *expand = m_1->addItem(QStringLiteral("m_expandall"), QStringLiteral("全部展开"));
    expand->on(QStringLiteral("clicked"), [] { message().StringParm = QStringLiteral("expandall"); });
    m_1->addItem(QStringLiteral("m_unexpandall"), QStringLiteral("全部折叠"));

    responder.answerPopup(QStringLiteral("m_expandall")).answerPopup(QString());
    message().StringParm.clear();
    EXPECT_EQ(popup.popup(QPoint(10, 10), m_1), expand);
    EXPECT_EQ(message().StringParm, QStringLiteral("expandall"));
    EXPECT_EQ(popup.popup(QPoint(10, 10), m_1), nullptr);
}

TEST(StockPictures, EveryNameHasItsOwnTile)
{
    const QStringList names = {
        "SelectScript!", "Custom072!", "Clear!", "Save!", "Retrieve!", "Copy!", "CreateRuntime5!", "Find!",
        "Print!", "VCRFirst!", "VCRPrior!", "VCRNext!", "VCRLast!", "Exit!", "Custom070!", "Help!", "Compute!",
        "Custom035!", "Application5!", "DataWindow1!", "Library!", "ComputePage!", "Custom071!", "Custom073!"};
    QList<QImage> seen;
    for (const QString &n : names) {
        const QImage img = stockTile(n);
        EXPECT_FALSE(img.isNull()) << n.toStdString();
        EXPECT_FALSE(seen.contains(img)) << n.toStdString() << " looks like another picture";
        seen.append(img);
        EXPECT_EQ(stockTile(n), img) << "the same name gives the same picture";
    }
}

} // namespace

TEST_F(Menus, ACascadesButtonDropsDownItsChildrensButtons)
{
    auto *m = new Menu(QStringLiteral("m_cascading"));
    MenuItem *align = m->addItem(QStringLiteral("m_0"), QStringLiteral("&O.操作"))->addItem(QStringLiteral("m_align"), QStringLiteral("对齐"));
    align->setToolbarPicture(QStringLiteral("Custom017!"));
    align->setToolbarOrder(1);
    align->setCascade(true);
    QStringList fired;
    for (const char *name : {"m_left", "m_right"}) {
        MenuItem *i = align->addItem(QString::fromLatin1(name), QString::fromLatin1(name));
        i->setToolbarPicture(QStringLiteral("Left!"));
        i->on(QStringLiteral("clicked"), [&fired, name] { fired << QString::fromLatin1(name); });
    }
    int cascadeClicks = 0;
    align->on(QStringLiteral("clicked"), [&] { ++cascadeClicks; });
    sheet->setMenu(m);
    vq::test::processEvents();

    // The children stand in the cascade's drop-down, not on the bar.
    EXPECT_EQ(button(QStringLiteral("m_left")), nullptr);
    QAction *a = button(QStringLiteral("m_align"));
    ASSERT_TRUE(a);
    auto *b = qobject_cast<QToolButton *>(frame->toolBar()->widgetForAction(a));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->popupMode(), QToolButton::InstantPopup);
    ASSERT_TRUE(a->menu());
    QStringList dropped;
    for (QAction *child : a->menu()->actions())
        dropped << child->objectName();
    EXPECT_EQ(dropped, (QStringList{QStringLiteral("m_left"), QStringLiteral("m_right")}));
    a->menu()->actions().at(1)->trigger();
    EXPECT_EQ(fired, QStringList{QStringLiteral("m_right")});
    EXPECT_EQ(cascadeClicks, 0);
}

namespace {

// Items are found by name whatever its case, at any depth, and only by the whole name.
TEST(MenuNames, ItemsAreFoundByTheirWholeNameInAnyCase)
{
    m_test menu;
    struct Case { const char *name; MenuItem *expected; };
    const Case cases[] = {
        {"m_operation_save", menu.m_save},
        {"M_OPERATION_SAVE", menu.m_save},
        {"m_Rept", menu.m_rept},
        {"m_operation_sav", nullptr},
        {"m_operation_saves", nullptr},
        {"m_operation_savf", nullptr},
        {"m_", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(menu.find(QString::fromLatin1(c.name)), c.expected) << c.name;
    EXPECT_EQ(menu.item(QStringLiteral("M_0")), menu.m_0);
    EXPECT_EQ(menu.item(QStringLiteral("m_operation_save")), nullptr) << "item looks at its own children only";
}

} // namespace
