// The sample-sheet design menu on a sheet that answers some of its events: each command reaches
// its event by name, the edit mode flips before its event runs, the toolbar's order and the
// cascades' drop-downs. No window of the system carries the menu, so the test's sheet does.

#include "support/UiHarness.h"

#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "syslib/templates/m_yzdy.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

using namespace vq;
using namespace vq::ui;

namespace {

const char *const kAnswered[] = {"ue_action_new", "ue_action_OpenEdit", "ue_action_CloseEdit", "ue_action_copy",
                                 "ue_action_selectall", "ue_action_query", "ue_printsetup", "ue_action_alicenter",
                                 "ue_action_boderline", "ue_action_calihs", "ue_action_save", "ue_action_refresh"};

struct w_design_sheet : Window {
    QStringList log;
    QList<bool> modes;   // the menu's edit mode as each event saw it
    w_design_sheet() : Window(QStringLiteral("w_design_sheet"))
    {
        setMenu(createMenu(QStringLiteral("m_yzdy")));
        for (const char *e : kAnswered)
            on(QString::fromLatin1(e), [this, e] {
                log << QString::fromLatin1(e);
                modes << static_cast<m_yzdy *>(menu())->beditable;
            });
    }
    m_yzdy *design() const { return static_cast<m_yzdy *>(menu()); }
};

class DesignMenu : public vq::test::UiTest {
protected:
    void SetUp() override
    {
        frame = new Frame(QStringLiteral("w_test_frame"));
        frame->resize(1200, 700);
        frame->open();
        sheet = new w_design_sheet;
        sheet->openSheet(frame);
        vq::test::processEvents();
    }
    QStringList toolbar() const
    {
        QStringList names;
        for (QAction *a : frame->toolBar()->actions())
            if (!a->isSeparator() && a->isVisible())
                names << a->objectName();
        return names;
    }
    Frame *frame = nullptr;
    w_design_sheet *sheet = nullptr;
};

} // namespace

TEST_F(DesignMenu, EachCommandTriggersItsEventByName)
{
    struct Case {
        const char *item;
        const char *text;
        const char *event;   // "" the sheet does not answer it
    };
    const Case cases[] = {
        {"m_新增文本", "新增文本", "ue_action_new"},
        {"m_打印标签", "打印标签", ""},   // ue_action_print
        {"m_拷贝字段", "复制字段", "ue_action_copy"},
        {"m_删除标签", "删除标签", ""},   // ue_action_del
        {"m_全选", "全选\tCtrl+A", "ue_action_selectall"},
        {"m_字体", "字体", "ue_action_query"},
        {"m_打印高度", "打印高度", "ue_printsetup"},
        {"m_居中", "居中", "ue_action_alicenter"},
        {"m_靠右", "靠右", ""},
        {"m_靠左", "靠左", ""},
        {"m_无边框", "无边框", ""},
        {"m_盒式边框", "盒式边框", ""},
        {"m_下划线边框", "下划线边框", "ue_action_boderline"},
        {"m_左对齐", "左对齐", ""},
        {"m_右对齐", "右对齐", ""},
        {"m_垂直居中", "垂直居中", ""},
        {"m_顶端对齐", "顶端对齐", ""},
        {"m_底端对齐", "底端对齐", ""},
        {"m_水平居中", "水平居中", ""},
        {"m_宽度对齐", "宽度对齐", ""},
        {"m_高度对齐", "高度对齐", ""},
        {"m_宽高对齐", "宽高对齐", ""},
        {"m_横向间距对齐", "水平同距", "ue_action_calihs"},
        {"m_垂直同距", "垂直同距", ""},
        {"m_保存", "保存样张", "ue_action_save"},
        {"m_预览", "样张预览", "ue_action_refresh"},
        {"m_文本对齐", "文本对齐", ""},   // a cascade triggers nothing
        {"m_边框风格", "边框风格", ""},
        {"m_对齐方式", "对齐方式", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        sheet->log.clear();
        MenuItem *item = sheet->menu()->find(QString::fromUtf8(c.item));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(item->microHelp(), QString::fromUtf8(c.text).section(u'\t', 0, 0));
        item->operatorClick();
        EXPECT_EQ(sheet->log, *c.event ? QStringList{QString::fromLatin1(c.event)} : QStringList{});
    }
    EXPECT_TRUE(responder.calls().isEmpty());

    // Ctrl+A, though 全选 has no button.
    sheet->log.clear();
    vq::test::shortcut(sheet, QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(sheet->log, QStringList{QStringLiteral("ue_action_selectall")});
    // The bar: 系统, 操作, 帮助 (窗口 hidden).
    QStringList bar;
    for (MenuItem *i : sheet->menu()->barItems())
        if (i->visible())
            bar << i->text();
    EXPECT_EQ(bar, (QStringList{QStringLiteral("&S.系统"), QStringLiteral("&O.操作"), QStringLiteral("&H.帮助")}));
}

TEST_F(DesignMenu, TheEditModeFlipsBeforeItsEventAndMarksTheItem)
{
    MenuItem *edit = sheet->menu()->find(QStringLiteral("m_编辑文本"));
    ASSERT_TRUE(edit);
    EXPECT_FALSE(sheet->design()->beditable);
    for (bool on : {true, false, true}) {
        ASSERT_TRUE(vq::test::clickToolbar(frame, QStringLiteral("m_编辑文本")));
        EXPECT_EQ(sheet->log.back(), on ? QStringLiteral("ue_action_OpenEdit") : QStringLiteral("ue_action_CloseEdit"));
        EXPECT_EQ(sheet->modes.back(), on);
        EXPECT_EQ(edit->checked(), on);
        EXPECT_EQ(edit->toolbarItemDown(), on);
    }
    // A window answering neither still sees the item flip; each menu keeps its own mode.
    auto *other = new Window(QStringLiteral("w_other"));
    other->setMenu(createMenu(QStringLiteral("m_yzdy")));
    other->openSheet(frame);
    MenuItem *otherEdit = other->menu()->find(QStringLiteral("m_编辑文本"));
    otherEdit->operatorClick();
    EXPECT_TRUE(otherEdit->checked());
    EXPECT_TRUE(otherEdit->toolbarItemDown());
    otherEdit->operatorClick();
    EXPECT_FALSE(otherEdit->checked());
    EXPECT_TRUE(sheet->design()->beditable);
    other->forceClose();
}

TEST_F(DesignMenu, TheToolbarKeepsItsOrderAndTheCascadesDropDownTheirChildren)
{
    const QStringList shown = toolbar();
    // Ordered ones first by their order; the unordered keep the menu's order; 全选 has none.
    const QStringList expected = {QStringLiteral("m_新增文本"), QStringLiteral("m_编辑文本"), QStringLiteral("m_打印标签"),
                                  QStringLiteral("m_拷贝字段"), QStringLiteral("m_删除标签"), QStringLiteral("m_字体"),
                                  QStringLiteral("m_文本对齐"), QStringLiteral("m_边框风格"), QStringLiteral("m_对齐方式"),
                                  QStringLiteral("m_打印高度"), QStringLiteral("m_保存"), QStringLiteral("m_预览")};
    QStringList ours;
    for (const QString &n : shown)
        if (expected.contains(n))
            ours << n;
    EXPECT_EQ(ours, expected);
    EXPECT_FALSE(shown.contains(QStringLiteral("m_全选")));
    EXPECT_FALSE(shown.contains(QStringLiteral("m_居中")));

    struct Cascade {
        const char *name;
        int order;
        int children;
    };
    for (const Cascade &c : {Cascade{"m_文本对齐", 1, 3}, Cascade{"m_边框风格", 2, 3}, Cascade{"m_对齐方式", 3, 11}}) {
        SCOPED_TRACE(c.name);
        MenuItem *item = sheet->menu()->find(QString::fromUtf8(c.name));
        EXPECT_EQ(item->toolbarOrder(), c.order);
        QMenu *drop = item->toolbarAction()->menu();
        ASSERT_TRUE(drop);
        ASSERT_EQ(drop->actions().size(), c.children);
        for (int i = 0; i < c.children; ++i) {
            EXPECT_EQ(drop->actions().at(i)->objectName(), item->items().at(i)->name());
            EXPECT_EQ(item->items().at(i)->toolbarOrder(), 0);
        }
    }
    // A button in a drop-down does what its item does.
    sheet->log.clear();
    sheet->menu()->find(QStringLiteral("m_横向间距对齐"))->toolbarAction()->trigger();
    EXPECT_EQ(sheet->log, QStringList{QStringLiteral("ue_action_calihs")});
}
