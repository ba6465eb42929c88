// The MDI frame: sheets counted, listed, arranged and closed one by one with their closequery;
// the menu bar and toolbar follow the active sheet; the single-instance guard; a picture of it all.
#include "support/UiHarness.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/wroot_sheet.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

using namespace vq;
using namespace vq::ui;

namespace {

// A sheet menu in the system's shape: system, operations, reports, help.
struct m_sheet_test : Menu {
    m_sheet_test() : Menu(QStringLiteral("m_sheet_test"))
    {
        MenuItem *sys = addItem(QStringLiteral("m_system"), QStringLiteral("&S.系统"));
        sys->addItem(QStringLiteral("m_system_printset"), QStringLiteral("&T.打印机设置"));
        MenuItem *help = addItem(QStringLiteral("m_help"), QStringLiteral("&H.帮助"));
        help->setShiftToRight(true);
        MenuItem *helpSys = help->addItem(QStringLiteral("m_help_sys"), QStringLiteral("&S.系统帮助\tF1"));
        helpSys->setToolbarPicture(QStringLiteral("Help!"));
        helpSys->setToolbarOrder(88);
        helpSys->setToolbarSpace(true);
        MenuItem *ops = addItem(QStringLiteral("m_0"), QStringLiteral("&O.操作"));
        struct Op { const char *name; const char *text; const char *picture; const char *event; };
        const Op items[] = {
            {"m_operation_add", "增加记录\tCtrl+A", "SelectScript!", "ue_action_new"},
            {"m_operation_modify", "修改数据\tCtrl+E", "Custom072!", "ue_action_openedit"},
            {"m_operation_del", "删除记录\tCtrl+D", "Clear!", "ue_action_del"},
            {"m_operation_save", "数据存盘\tCtrl+S", "Save!", "ue_action_save"},
            {"m_operation_print", "数据打印\tCtrl+P", "Print!", "ue_action_print"},
        };
        for (const Op &o : items) {
            MenuItem *i = ops->addItem(QString::fromLatin1(o.name), QString::fromUtf8(o.text));
            i->setToolbarPicture(QString::fromLatin1(o.picture));
            i->setMicroHelp(QString::fromUtf8(o.text).section(QLatin1Char('\t'), 0, 0));
            const QString event = QString::fromLatin1(o.event);
            i->on(QStringLiteral("clicked"), [this, event] { window()->trigger(event); });
        }
        MenuItem *ret = ops->addItem(QStringLiteral("m_f"), QStringLiteral("&F.返回\tCtrl+F4"));
        ret->setToolbarPicture(QStringLiteral("Exit!"));
        ret->setToolbarOrder(100);
        ret->on(QStringLiteral("clicked"), [this] { window()->close(); });
        addItem(QStringLiteral("m_rept"), QStringLiteral("&T.统计报表"))->setTag(QStringLiteral("07"));
    }
};
const bool menuRegistered = registerMenu(QStringLiteral("m_sheet_test"), [] { return new m_sheet_test; });

struct w_test_sheet : wroot_sheet {
    bool refuse = false;
    int saves = 0;
    explicit w_test_sheet(const QString &title) : wroot_sheet(QStringLiteral("w_test_sheet"))
    {
        setMenuClassName(QStringLiteral("m_sheet_test"));
        setTitle(title);
        resize(380, 220);
        auto *label = new StaticText(this, QStringLiteral("st_1"), QStringLiteral("房间编号："));
        label->setPosition(60, 60, 400, 80);
        auto *edit = new SingleLineEdit(this, QStringLiteral("sle_fjbh"), QStringLiteral("A栋-1单元-101"));
        edit->setPosition(480, 52, 700, 96);
        auto *ok = new CommandButton(this, QStringLiteral("cb_save"), QStringLiteral("存盘(&S)"));
        ok->setPosition(480, 200, 400, 110);
        on(QStringLiteral("closequery"), [this] { return refuse ? 1 : 0; });
        on(QStringLiteral("ue_action_save"), [this] { ++saves; });
    }
};

struct m_frame_test : Menu {
    m_frame_test() : Menu(QStringLiteral("m_frame_test"))
    {
        MenuItem *sys = addItem(QStringLiteral("m_system"), QStringLiteral("&S.系统"));
        sys->addItem(QStringLiteral("m_relogin"), QStringLiteral("&L.重新登录"));
        addItem(QStringLiteral("m_zlgl"), QStringLiteral("资料管理"))->setTag(QStringLiteral("01"));
        addItem(QStringLiteral("m_cwgl"), QStringLiteral("财务管理"))->setTag(QStringLiteral("02"));
    }
};

class FrameHost : public vq::test::UiTest {
protected:
    void SetUp() override
    {
        Application::installFonts();
        frame = new Frame(QStringLiteral("w_frame_test"));
        frame->setTitle(QStringLiteral("物业管理系统"));
        frame->setMenu(new m_frame_test);
        frame->resize(1000, 680);
        frame->open();
        a = new w_test_sheet(QStringLiteral("房间资料"));
        b = new w_test_sheet(QStringLiteral("财务收款"));
        a->openSheet(frame);
        b->openSheet(frame);
        vq::test::processEvents();
    }
    QTemporaryDir workFolder;   // outlives the frame's lock
    Frame *frame = nullptr;
    w_test_sheet *a = nullptr;
    w_test_sheet *b = nullptr;
};

TEST_F(FrameHost, AResponseWindowOpensCentredOnTheFrameUnlessItPlacesItself)
{
    frame->setGeometry(40, 30, 700, 500);   // on the screen, off its centre
    vq::test::processEvents();
    struct Case { const char *name; bool placesItself; };
    for (const Case c : {Case{"unplaced", false}, Case{"placed", true}}) {
        auto *w = new Window(QStringLiteral("w_test_placed"), WindowType::Response);
        w->resize(400, 260);
        if (c.placesItself)
            w->on(QStringLiteral("open"), [w] { w->move(10, 20); });
        QRect seen;
        QPoint pos;
        responder.onWindow(QStringLiteral("w_test_placed"), [&seen, &pos](Window *shown) {
            seen = shown->geometry();
            pos = shown->pos();
            shown->close();
        });
        w->open({}, a);
        if (c.placesItself) {
            EXPECT_EQ(pos, QPoint(10, 20)) << c.name;
        } else {
            // Within the width of the window's own frame.
            EXPECT_LE((seen.center() - frame->geometry().center()).manhattanLength(), 6) << c.name;
        }
    }
    // A secondary frame (the rights window's kind) as well.
    auto *second = new Frame(QStringLiteral("w_test_second"));
    second->resize(300, 200);
    second->open();
    vq::test::processEvents();
    EXPECT_LE((second->geometry().center() - frame->geometry().center()).manhattanLength(), 6);
    second->close();
}

TEST_F(FrameHost, SheetsAreCountedListedAndCarryTheirOwnMenu)
{
    EXPECT_EQ(frame->sheetCount(), 2);
    EXPECT_EQ(frame->sheets(), (QList<Window *>{a, b}));
    EXPECT_EQ(frame->activeSheet(), b);
    ASSERT_TRUE(a->im_work);
    ASSERT_TRUE(b->im_work);
    EXPECT_NE(a->im_work, b->im_work);
    EXPECT_EQ(a->im_work->window(), a);
    EXPECT_EQ(frame->shownMenu(), b->im_work);
    EXPECT_EQ(Frame::current(), frame);
}

TEST_F(FrameHost, MenuBarAndToolbarFollowTheActiveSheet)
{
    frame->activateSheet(a);
    vq::test::processEvents();
    EXPECT_EQ(frame->shownMenu(), a->im_work);
    // Help stands after the items the sheet menu adds.
    QStringList bar;
    for (QAction *act : frame->menuBar()->actions())
        bar << act->text();
    EXPECT_EQ(bar, (QStringList{QStringLiteral("&S.系统"), QStringLiteral("&O.操作"), QStringLiteral("&T.统计报表"),
                                QStringLiteral("&H.帮助")}));
    EXPECT_TRUE(vq::test::chooseMenu(a, QStringLiteral("m_operation_save")));
    EXPECT_TRUE(vq::test::clickToolbar(frame, QStringLiteral("m_operation_save")));
    EXPECT_EQ(a->saves, 2);
    EXPECT_EQ(b->saves, 0);

    // With no sheet left the frame shows its own menu again.
    a->forceClose();
    b->forceClose();
    vq::test::processEvents();
    EXPECT_EQ(frame->sheetCount(), 0);
    EXPECT_EQ(frame->shownMenu(), frame->menu());
}

TEST_F(FrameHost, CloseQueryRefusalKeepsThatSheetWhileTheOthersClose)
{
    auto *c = new w_test_sheet(QStringLiteral("第三张"));
    c->openSheet(frame);
    b->refuse = true;
    EXPECT_EQ(frame->closeAllSheets(), 1);
    vq::test::processEvents();
    EXPECT_EQ(frame->sheets(), QList<Window *>{b});
    EXPECT_FALSE(isValid(a));
    EXPECT_FALSE(isValid(c));
    EXPECT_TRUE(isValid(b));
    EXPECT_EQ(frame->shownMenu(), b->im_work);

    // Closing the frame itself stops at the refusing sheet and the frame stays.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(isValid(frame));
    b->refuse = false;
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(isValid(b));
}

TEST_F(FrameHost, ReturnItemClosesItsOwnSheetOnly)
{
    frame->activateSheet(a);
    vq::test::processEvents();
    EXPECT_TRUE(vq::test::chooseMenu(a, QStringLiteral("m_f")));
    vq::test::processEvents();
    EXPECT_FALSE(isValid(a));
    EXPECT_TRUE(isValid(b));
    EXPECT_EQ(frame->sheetCount(), 1);
}

TEST_F(FrameHost, ArrangingKeepsEverySheetInsideTheFrame)
{
    for (Arrange how : {Arrange::Cascade, Arrange::Tile, Arrange::TileHorizontal, Arrange::Layer}) {
        frame->arrangeSheets(how);
        vq::test::processEvents();
        for (Window *s : frame->sheets())
            EXPECT_TRUE(frame->mdiArea()->viewport()->rect().intersects(s->subWindow()->geometry()));
    }
    frame->arrangeSheets(Arrange::TileHorizontal);
    EXPECT_EQ(a->subWindow()->width(), frame->mdiArea()->viewport()->width());
    EXPECT_LT(a->subWindow()->geometry().bottom(), b->subWindow()->geometry().top() + 1);
}

// A sheet opened beside those already open stands inside the area when it fits there, and at its
// left and top when it is larger.
TEST_F(FrameHost, ANewSheetNeverOpensPastTheAreasEdge)
{
    const QSize area = frame->mdiArea()->viewport()->size();
    for (QSize size : {QSize(area.width() - 200, 300), QSize(area.width() + 100, area.height() + 50)}) {
        SCOPED_TRACE(size.width());
        auto *wide = new w_test_sheet(QStringLiteral("客户资料"));
        wide->resize(size);
        ASSERT_EQ(wide->openSheet(frame), 1);
        vq::test::processEvents();
        const QRect g = wide->subWindow()->geometry();
        if (g.width() <= area.width()) {
            EXPECT_LE(g.right(), area.width() - 1);
        } else {
            EXPECT_EQ(g.left(), 0);
        }
        if (g.height() <= area.height()) {
            EXPECT_LE(g.bottom(), area.height() - 1);
        } else {
            EXPECT_EQ(g.top(), 0);
        }
        wide->close();
        vq::test::processEvents();
    }
    // Opened while another sheet is maximised, it is maximised too; restored, it stands inside.
    a->subWindow()->showMaximized();
    vq::test::processEvents();
    auto *late = new w_test_sheet(QStringLiteral("费用录入"));
    late->resize(area.width() - 200, area.height() - 100);
    ASSERT_EQ(late->openSheet(frame), 1);
    vq::test::processEvents();
    late->subWindow()->showNormal();
    vq::test::processEvents();
    EXPECT_LE(late->subWindow()->geometry().right(), area.width() - 1);
    EXPECT_LE(late->subWindow()->geometry().bottom(), area.height() - 1);
}

const bool sheetRegistered =
    registerWindow(QStringLiteral("w_test_sheet"), [] { return new w_test_sheet(QStringLiteral("收费标准")); });

// A secondary MDI window (the operators' or the rooms' own frame) opens beside the application's
// frame; sheets opened by name stay in the application's frame unless it opens them in its own.
TEST_F(FrameHost, ASecondaryFrameOpenedAndClosedLeavesTheApplicationFrameTheFrame)
{
    auto *secondary = new Frame(QStringLiteral("w_usergl_test"));
    secondary->resize(800, 500);
    secondary->open();
    EXPECT_EQ(Frame::current(), frame);

    Window *own = openSheet(QStringLiteral("w_test_sheet"), {}, secondary);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->frame(), secondary);
    Window *meanwhile = openSheet(QStringLiteral("w_test_sheet"));
    ASSERT_TRUE(meanwhile);
    EXPECT_EQ(meanwhile->frame(), frame);

    ASSERT_TRUE(secondary->close());
    vq::test::processEvents();
    EXPECT_EQ(Frame::current(), frame);
    Window *after = openSheet(QStringLiteral("w_test_sheet"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->frame(), frame);
    EXPECT_EQ(frame->sheets(), (QList<Window *>{a, b, meanwhile, after}));
    EXPECT_EQ(frame->activeSheet(), after);
}

// A sheet whose menu class no library registered is refused loudly and leaves nothing in the frame.
TEST_F(FrameHost, ASheetWithAnUnregisteredMenuIsRefusedByName)
{
    auto *sheet = new w_test_sheet(QStringLiteral("租赁合同"));
    sheet->setMenuClassName(QStringLiteral("m_not_built"));
    QPointer<w_test_sheet> gone(sheet);
    try {
        sheet->openSheet(frame);
        ADD_FAILURE() << "a sheet opened without its menu";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Menu class not found: m_not_built"));
    }
    vq::test::processEvents();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(frame->sheets(), (QList<Window *>{a, b}));
    EXPECT_EQ(frame->activeSheet(), b);
    EXPECT_EQ(frame->shownMenu(), b->im_work);
}

TEST_F(FrameHost, SecondCopyIsRefusedBySingleInstanceGuard)
{
    Frame other(QStringLiteral("w_frame_other"));
    EXPECT_TRUE(frame->lockSingleInstance(workFolder.path()));
    EXPECT_FALSE(other.lockSingleInstance(workFolder.path()));
}

TEST_F(FrameHost, PictureOfTheFrameWithTwoSheetsMenuToolbarAndChineseTexts)
{
    frame->arrangeSheets(Arrange::Tile);
    frame->setMicroHelp(QStringLiteral("存入当前数据"));
    const QString path = vq::test::grab(frame, QStringLiteral("mdi_frame_two_sheets.png"));
    ASSERT_FALSE(path.isEmpty());
    const QImage img(path);
    ASSERT_FALSE(img.isNull());
    EXPECT_GE(img.width(), 1000);
    EXPECT_FALSE(frame->toolBar()->actions().isEmpty());
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("存入当前数据"));
}

} // namespace
