// The sheet menu m_work on business sheets: every item triggers its event on the active sheet,
// the modify item toggles edit mode per sheet, return and Ctrl+F4 close the sheet, the bar and
// toolbar read as the operator sees them, and f_power_set shows and hides items by the rights.
#include "fun/rights/f_power_set.h"
#include "runtime/core/Decimal.h"
#include "fun/globals.h"
#include "main/kit/m_work.h"
#include "main/kit/uo_datawindow.h"
#include "main/start/vqhome.h"
#include "support/UiHarness.h"
#include "support/TestFrame.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/wroot_sheet.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QToolBar>
#include <QPointer>
#include <functional>
#include <memory>

using namespace vq;
using namespace vq::ui;

namespace {

// A business sheet that answers the events it is given and writes down each one it receives.
struct w_log_sheet : wroot_sheet {
    QStringList log;
    bool refuseClose = false;
    bool declineEdit = false;
    explicit w_log_sheet(const QStringList &answered = wroot_sheet::sheetEvents()) : wroot_sheet(QStringLiteral("w_log_sheet"))
    {
        for (const QString &e : answered)
            on(e, [this, e] { log << e; });
        on(QStringLiteral("closequery"), [this] { return refuseClose ? 1 : 0; });
    }
    m_work *menu() const { return static_cast<m_work *>(im_work); }
    MenuItem *item(const char *name) const { return im_work->find(QString::fromLatin1(name)); }
};

class SheetMenu : public vq::test::UiTest {
protected:
    void SetUp() override
    {
        frame = new vq::test::w_test_frame;
        frame->resize(1000, 640);
        frame->open();
    }
    void TearDown() override
    {
        vq::test::UiTest::TearDown();
        mainwindow = nullptr;
    }
    w_log_sheet *openSheet(const QStringList &answered = wroot_sheet::sheetEvents())
    {
        auto *s = new w_log_sheet(answered);
        s->openSheet(frame);
        vq::test::processEvents();
        return s;
    }
    QStringList toolbarTexts() const
    {
        QStringList out;
        for (QAction *a : frame->toolBar()->actions())
            if (a->isVisible() && !a->isSeparator())
                out << a->text();
        return out;
    }
    Frame *frame = nullptr;
};

TEST_F(SheetMenu, EachItemTriggersItsEventOnTheActiveSheet)
{
    w_log_sheet *first = openSheet();
    w_log_sheet *sheet = openSheet();
    sheet->item("m_sj")->setVisible(true);
    struct Case { const char *item; const char *event; };
    const Case cases[] = {
        {"m_operation_add", "ue_action_new"},       {"m_operation_del", "ue_action_del"},
        {"m_operation_save", "ue_action_save"},     {"m_operation_refrash", "ue_action_refresh"},
        {"m_operation_addcopy", "ue_action_newcopy"}, {"m_operation_reselectrow", "ue_action_reselectrow"},
        {"m_operation_query", "ue_action_query"},   {"m_operation_print", "ue_action_print"},
        {"m_move_first", "ue_move_first"},          {"m_move_prior", "ue_move_prior"},
        {"m_move_next", "ue_move_next"},            {"m_move_last", "ue_move_last"},
        {"m_rept", "ue_action_rept"},               {"m_sj", "ue_sj"},
        {"m_help_sys", "ue_help"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        sheet->log.clear();
        ASSERT_TRUE(vq::test::chooseMenu(sheet, QString::fromLatin1(c.item)));
        EXPECT_EQ(sheet->log, QStringList{QString::fromLatin1(c.event)});
    }
    // The hidden items, clicked by the sheet itself.
    for (const Case &c : {Case{"m_operation_rept", "ue_action_rept"}, Case{"m_lsjl", "ue_lsjl"}}) {
        SCOPED_TRACE(c.item);
        sheet->log.clear();
        sheet->item(c.item)->click();
        EXPECT_EQ(sheet->log, QStringList{QString::fromLatin1(c.event)});
    }
    EXPECT_TRUE(first->log.isEmpty());
    EXPECT_TRUE(responder.calls().isEmpty());
}

TEST_F(SheetMenu, ToolbarButtonsAndShortcutsReachTheSameEvents)
{
    w_log_sheet *sheet = openSheet();
    struct Case { const char *item; const char *event; };
    const Case buttons[] = {
        {"m_operation_add", "ue_action_new"}, {"m_operation_save", "ue_action_save"},
        {"m_operation_query", "ue_action_query"}, {"m_move_next", "ue_move_next"}, {"m_help_sys", "ue_help"},
    };
    for (const Case &c : buttons) {
        SCOPED_TRACE(c.item);
        sheet->log.clear();
        ASSERT_TRUE(vq::test::clickToolbar(frame, QString::fromLatin1(c.item)));
        EXPECT_EQ(sheet->log, QStringList{QString::fromLatin1(c.event)});
    }
    struct Key { const char *name; QKeySequence keys; QStringList events; };
    const Key keys[] = {
        {"Ctrl+A adds", QKeySequence(Qt::CTRL | Qt::Key_A), {QStringLiteral("ue_action_new")}},
        {"Ctrl+D deletes", QKeySequence(Qt::CTRL | Qt::Key_D), {QStringLiteral("ue_action_del")}},
        {"Ctrl+S saves", QKeySequence(Qt::CTRL | Qt::Key_S), {QStringLiteral("ue_action_save")}},
        {"Ctrl+F refreshes, not the query", QKeySequence(Qt::CTRL | Qt::Key_F), {QStringLiteral("ue_action_refresh")}},
        {"Ctrl+9 copies, the digit nine", QKeySequence(Qt::CTRL | Qt::Key_9), {QStringLiteral("ue_action_newcopy")}},
        {"F9 is no key of the menu", QKeySequence(Qt::CTRL | Qt::Key_F9), {}},
        {"Ctrl+R reselects", QKeySequence(Qt::CTRL | Qt::Key_R), {QStringLiteral("ue_action_reselectrow")}},
        {"Ctrl+Q queries", QKeySequence(Qt::CTRL | Qt::Key_Q), {QStringLiteral("ue_action_query")}},
        {"Ctrl+P prints", QKeySequence(Qt::CTRL | Qt::Key_P), {QStringLiteral("ue_action_print")}},
        {"F1 asks for help", QKeySequence(Qt::Key_F1), {QStringLiteral("ue_help")}},
        {"Ctrl+Home is no move item's key", QKeySequence(Qt::CTRL | Qt::Key_Home), {}},
        {"Up is no move item's key", QKeySequence(Qt::Key_Up), {}},
        {"Down is no move item's key", QKeySequence(Qt::Key_Down), {}},
        {"Ctrl+End is no move item's key", QKeySequence(Qt::CTRL | Qt::Key_End), {}},
    };
    for (const Key &k : keys) {
        SCOPED_TRACE(k.name);
        sheet->log.clear();
        vq::test::shortcut(frame, k.keys);
        EXPECT_EQ(sheet->log, k.events);
    }
}

// A plain field typed into and not left: every way to a menu item (the item, its toolbar button,
// its key) leaves it first, so the event sees what its script made of the text. A field marked as a
// search is left alone by the items and by the sheet's close, whichever way it comes; a click on a
// button moves the focus and runs its search, as leaving it does.
TEST_F(SheetMenu, EveryWayToAnItemLeavesTheFocusedFieldFirstAndNoneRunsASearch)
{
    struct Way { const char *name; std::function<void(Frame *, const char *, QKeySequence)> choose; };
    const Way ways[] = {
        {"menu", [](Frame *f, const char *item, QKeySequence) {
             ASSERT_TRUE(vq::test::chooseMenu(f->activeSheet(), QString::fromLatin1(item)));
         }},
        {"toolbar", [](Frame *f, const char *item, QKeySequence) { ASSERT_TRUE(vq::test::clickToolbar(f, QString::fromLatin1(item))); }},
        {"key", [](Frame *f, const char *, QKeySequence keys) { vq::test::shortcut(f, keys); }},
    };
    // 修改数据 toggles: its event is the edit mode's opening or closing.
    struct Item { const char *name; const char *event; QKeySequence keys; };
    const Item items[] = {
        {"m_operation_save", "ue_action_save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"m_operation_modify", nullptr, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"m_operation_del", "ue_action_del", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"m_operation_add", "ue_action_new", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"m_operation_print", "ue_action_print", QKeySequence(Qt::CTRL | Qt::Key_P)},
    };
    w_log_sheet *sheet = openSheet();
    auto *plain = new SingleLineEdit(sheet, QStringLiteral("sle_1"));
    plain->setGeometry(10, 10, 200, 24);
    plain->on(QStringLiteral("modified"), [sheet, plain] { sheet->log << QStringLiteral("modified ") + plain->text(); });
    auto *search = new SingleLineEdit(sheet, QStringLiteral("sle_2"));
    search->setGeometry(10, 40, 200, 24);
    search->on(QStringLiteral("modified"), [sheet] { sheet->log << QStringLiteral("search"); });
    markSearchField(search);
    auto *button = new CommandButton(sheet, QStringLiteral("cb_1"), QStringLiteral("查询"));
    button->setGeometry(10, 70, 80, 24);
    button->on(QStringLiteral("clicked"), [sheet] { sheet->log << QStringLiteral("clicked"); });
    plain->show();
    search->show();
    button->show();
    vq::test::processEvents();
    for (const Way &way : ways)
        for (const Item &item : items) {
            SCOPED_TRACE(std::string(way.name) + " " + item.name);
            ASSERT_TRUE(vq::test::type(sheet, QStringLiteral("sle_1"), QStringLiteral("333")));
            const auto ran = [&](const QString &event) {
                return item.event ? event == QString::fromLatin1(item.event)
                                  : event == u"ue_action_openedit" || event == u"ue_action_closeedit";
            };
            sheet->log.clear();
            way.choose(frame, item.name, item.keys);
            ASSERT_EQ(sheet->log.size(), 2) << sheet->log.join(u'|').toStdString();
            EXPECT_EQ(sheet->log[0], QStringLiteral("modified 333"));
            EXPECT_TRUE(ran(sheet->log[1])) << sheet->log[1].toStdString();

            ASSERT_TRUE(vq::test::type(sheet, QStringLiteral("sle_2"), QStringLiteral("101")));
            sheet->log.clear();
            way.choose(frame, item.name, item.keys);
            ASSERT_EQ(sheet->log.size(), 1) << sheet->log.join(u'|').toStdString();
            EXPECT_TRUE(ran(sheet->log[0])) << sheet->log[0].toStdString();
        }
    ASSERT_TRUE(vq::test::type(sheet, QStringLiteral("sle_2"), QStringLiteral("102")));
    sheet->log.clear();
    ASSERT_TRUE(vq::test::click(sheet, QStringLiteral("cb_1")));
    EXPECT_EQ(sheet->log, (QStringList{QStringLiteral("search"), QStringLiteral("clicked")}));
    EXPECT_TRUE(responder.calls().isEmpty());

    // The close: the frame's box, the return item and Ctrl+F4.
    const std::function<void(w_log_sheet *)> closes[] = {
        [](w_log_sheet *s) { vq::test::closeByFrame(s); },
        [](w_log_sheet *s) { ASSERT_TRUE(vq::test::chooseMenu(s, QStringLiteral("m_f"))); },
        [this](w_log_sheet *) { vq::test::shortcut(frame, QKeySequence(Qt::CTRL | Qt::Key_F4)); },
    };
    sheet->forceClose();
    vq::test::processEvents();
    int n = 0;
    for (const auto &close : closes) {
        SCOPED_TRACE(n++);
        QPointer<w_log_sheet> s = openSheet();
        QStringList searched;
        auto *field = new SingleLineEdit(s, QStringLiteral("sle_2"));
        field->setGeometry(10, 40, 200, 24);
        field->on(QStringLiteral("modified"), [&searched] { searched << QStringLiteral("search"); });
        markSearchField(field);
        field->show();
        vq::test::processEvents();
        ASSERT_TRUE(vq::test::type(s, QStringLiteral("sle_2"), QStringLiteral("101")));
        close(s);
        vq::test::processEvents();
        EXPECT_TRUE(searched.isEmpty());
        EXPECT_TRUE(s.isNull() || !s->isOpen());
    }
    EXPECT_TRUE(responder.calls().isEmpty());
}

TEST_F(SheetMenu, ASheetIgnoresTheEventsItDoesNotDeclare)
{
    w_log_sheet *sheet = openSheet({QStringLiteral("ue_action_save")});
    for (const char *item : {"m_operation_add", "m_operation_addcopy", "m_operation_save", "m_move_last", "m_rept",
                             "m_operation_modify"})
        ASSERT_TRUE(vq::test::chooseMenu(sheet, QString::fromLatin1(item))) << item;
    EXPECT_EQ(sheet->log, QStringList{QStringLiteral("ue_action_save")});
    // Without edit events the modify item only flips its check mark.
    EXPECT_TRUE(sheet->item("m_operation_modify")->checked());
    EXPECT_TRUE(responder.calls().isEmpty());
    EXPECT_TRUE(sheet->isOpen());
}

// The help item and button on a sheet without help of its own show the program's help at the
// sheet's title, and tell when the help file is missing; a sheet's own help is left to it.
TEST_F(SheetMenu, HelpOnASheetWithoutItsOwnShowsTheProgramsHelp)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString before = ui::app().workPath();
    ui::app().setWorkPath(folder.path() + QLatin1Char('/'));
    w_log_sheet *plain = openSheet({QStringLiteral("ue_action_save")});
    plain->setTitle(QStringLiteral("收据查询"));
    responder.answer(1, QStringLiteral("找不到帮助文件"));
    ASSERT_TRUE(vq::test::chooseMenu(plain, QStringLiteral("m_help_sys")));
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.pending(), 0);

    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("help")));
    QFile page(folder.path() + QStringLiteral("/help/zomahelp.hlp"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();
    for (bool button : {false, true}) {
        SCOPED_TRACE(button);
        responder.clear();
        ASSERT_TRUE(button ? vq::test::clickToolbar(frame, QStringLiteral("m_help_sys"))
                           : vq::test::chooseMenu(plain, QStringLiteral("m_help_sys")));
        ASSERT_EQ(responder.calls().size(), 1);
        EXPECT_EQ(responder.calls().value(0).kind, QStringLiteral("help"));
        EXPECT_TRUE(responder.calls().value(0).text.endsWith(QStringLiteral("zomahelp.hlp")));
        EXPECT_EQ(responder.calls().value(0).detail, QStringLiteral("收据查询"));
    }
    EXPECT_TRUE(plain->log.isEmpty());

    w_log_sheet *own = openSheet({QStringLiteral("ue_help")});
    responder.clear();
    ASSERT_TRUE(vq::test::chooseMenu(own, QStringLiteral("m_help_sys")));
    EXPECT_EQ(own->log, QStringList{QStringLiteral("ue_help")});
    EXPECT_TRUE(responder.calls().isEmpty());
    ui::app().setWorkPath(before);
}

TEST_F(SheetMenu, ModifyAlternatesOpenAndCloseEditPerSheet)
{
    w_log_sheet *a = openSheet();
    w_log_sheet *b = openSheet();
    MenuItem *modifyA = a->item("m_operation_modify");
    MenuItem *modifyB = b->item("m_operation_modify");
    EXPECT_FALSE(modifyB->checked());

    struct Step { const char *name; bool expectChecked; const char *event; };
    const Step steps[] = {
        {"first click opens", true, "ue_action_openedit"},
        {"second click closes", false, "ue_action_closeedit"},
        {"third click opens again", true, "ue_action_openedit"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        b->log.clear();
        ASSERT_TRUE(vq::test::clickToolbar(frame, QStringLiteral("m_operation_modify")));
        EXPECT_EQ(b->log, QStringList{QString::fromLatin1(s.event)});
        EXPECT_EQ(modifyB->checked(), s.expectChecked);
        EXPECT_EQ(modifyB->toolbarItemDown(), s.expectChecked);
        EXPECT_EQ(b->menu()->beditable, s.expectChecked);
    }

    // The other sheet keeps its own state: its first click opens editing there.
    frame->activateSheet(a);
    vq::test::processEvents();
    EXPECT_FALSE(modifyA->checked());
    ASSERT_TRUE(vq::test::chooseMenu(a, QStringLiteral("m_operation_modify")));
    EXPECT_EQ(a->log, QStringList{QStringLiteral("ue_action_openedit")});
    EXPECT_TRUE(modifyA->checked());
    EXPECT_TRUE(modifyB->checked());

    // The sheet clicking the item itself toggles as the operator does.
    a->log.clear();
    modifyA->click();
    EXPECT_EQ(a->log, QStringList{QStringLiteral("ue_action_closeedit")});
    EXPECT_FALSE(modifyA->checked());
}

TEST_F(SheetMenu, ADeclinedOpenEditStillLeavesTheCheckMarkAndTheNextClickCloses)
{
    w_log_sheet *sheet = openSheet({QStringLiteral("ue_action_closeedit")});
    MenuItem *modify = sheet->item("m_operation_modify");
    // The sheet declines to open editing and clears the mark itself: the flag decides the next click.
    sheet->on(QStringLiteral("ue_action_openedit"), [modify] { modify->setChecked(false); });
    modify->click();
    EXPECT_TRUE(modify->checked());
    modify->setChecked(false);
    modify->click();
    EXPECT_EQ(sheet->log, QStringList{QStringLiteral("ue_action_closeedit")});
    EXPECT_FALSE(modify->checked());
}

TEST_F(SheetMenu, ReturnAndCtrlF4CloseTheSheetUnlessItsCloseQueryRefuses)
{
    struct Case { const char *name; bool refuse; bool byKey; };
    const Case cases[] = {
        {"return item", false, false},
        {"Ctrl+F4", false, true},
        {"return refused", true, false},
        {"Ctrl+F4 refused", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w_log_sheet *sheet = openSheet();
        sheet->refuseClose = c.refuse;
        QPointer<w_log_sheet> alive(sheet);
        if (c.byKey)
            vq::test::shortcut(frame, QKeySequence(Qt::CTRL | Qt::Key_F4));
        else
            ASSERT_TRUE(vq::test::chooseMenu(sheet, QStringLiteral("m_f")));
        vq::test::processEvents();
        EXPECT_EQ(!alive.isNull() && alive->isOpen(), c.refuse);
        if (alive) {
            EXPECT_EQ(frame->shownMenu(), alive->im_work);
            alive->forceClose();
            vq::test::processEvents();
        }
    }
}

TEST_F(SheetMenu, BarAndToolbarReadAsTheOperatorSeesThem)
{
    openSheet();
    QStringList bar;
    for (QAction *a : frame->menuBar()->actions())
        if (a->isVisible())
            bar << a->text();
    EXPECT_EQ(bar, (QStringList{QStringLiteral("&S.系统"), QStringLiteral("&O.操作"), QStringLiteral("&T.统计报表"),
                                QStringLiteral("&H.帮助")}));
    EXPECT_EQ(toolbarTexts(),
              (QStringList{QStringLiteral("增加"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("存盘"),
                           QStringLiteral("刷新"), QStringLiteral("拷加"), QStringLiteral("重取"), QStringLiteral("模糊查询"),
                           QStringLiteral("数据打印"), QStringLiteral("移动到记录首"), QStringLiteral("上一记录"),
                           QStringLiteral("下一记录"), QStringLiteral("移动到记录尾"), QStringLiteral("系统帮助"),
                           QStringLiteral("计算器"), QStringLiteral("返回")}));
}

// The sheet menu's system drop-down is the base menu's, unchanged; re-login, the password change
// and the exit are the main menu's own additions after it.
TEST_F(SheetMenu, TheSystemDropDownsHoldTheBaseMenusItemsAndTheMainMenuAddsItsOwn)
{
    const auto items = [](MenuItem *system) {
        QStringList out;
        for (MenuItem *i : system->items())
            out << (i->visible() ? QString() : QStringLiteral("hidden ")) + i->text();
        return out;
    };
    const QStringList base = {QStringLiteral("hidden &C.关闭窗口\tCtrl+F4"), QStringLiteral("hidden &A.关闭所有窗口"),
                              QStringLiteral("hidden -"), QStringLiteral("&T.打印机设置"), QStringLiteral("&R.屏幕打印\tShift+P"),
                              QStringLiteral("&B.工具条设置")};
    w_log_sheet *sheet = openSheet();
    EXPECT_EQ(items(sheet->item("m_system")), base);
    std::unique_ptr<Menu> main(createMenu(QStringLiteral("m_frame")));
    const QStringList added = {QStringLiteral("-"), QStringLiteral("&L.重新登录"), QStringLiteral("&G.自改密码"), QStringLiteral("-"),
                               QStringLiteral("&X.退出系统")};
    EXPECT_EQ(items(main->find(QStringLiteral("m_system"))), base + added);
}

TEST_F(SheetMenu, TheGlobalReferenceNamesTheMenuCreatedLast)
{
    w_log_sheet *a = openSheet();
    EXPECT_EQ(m_work::last(), a->im_work);
    w_log_sheet *b = openSheet();
    EXPECT_EQ(m_work::last(), b->im_work);
    frame->activateSheet(a);
    EXPECT_EQ(m_work::last(), b->im_work);
    b->close();
    vq::test::processEvents();
    EXPECT_EQ(m_work::last(), nullptr);
}

// The picture of a business sheet as the operator sees it: the sheet menu on the bar, its
// toolbar, and a room list in a uo_datawindow with the modify item switched on.
TEST_F(SheetMenu, PictureOfASheetWithItsMenuToolbarAndDataWindow)
{
    w_log_sheet *sheet = new w_log_sheet;
    sheet->setTitle(QStringLiteral("房间资料维护"));
    auto *dw = new uo_datawindow(sheet, QStringLiteral("dw_1"));
    ASSERT_EQ(dw->create(QStringLiteral(
                  "datawindow(units=0 color=16777215 processing=1 )\n"
                  "header(height=72 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
                  "table(column=(type=char(10) name=fds_fh dbname=\"t.fds_fh\" )\n"
                  "column=(type=char(20) name=fds_khmc dbname=\"t.fds_khmc\" )\n"
                  "column=(type=decimal(2) name=fdn_jzmj dbname=\"t.fdn_jzmj\" ) )\n"
                  "text(name=fds_fh_t band=header x=10 y=8 width=300 height=56 text=\"房号\" font.face=\"宋体\" font.height=-9 )\n"
                  "text(name=fds_khmc_t band=header x=320 y=8 width=600 height=56 text=\"业主\" font.face=\"宋体\" font.height=-9 )\n"
                  "text(name=fdn_jzmj_t band=header x=930 y=8 width=400 height=56 text=\"建筑面积\" font.face=\"宋体\" font.height=-9 )\n"
                  "column(name=fds_fh band=detail id=1 x=10 y=4 width=300 height=64 tabsequence=10 font.face=\"宋体\" font.height=-9 )\n"
                  "column(name=fds_khmc band=detail id=2 x=320 y=4 width=600 height=64 tabsequence=20 font.face=\"宋体\" font.height=-9 )\n"
                  "column(name=fdn_jzmj band=detail id=3 x=930 y=4 width=400 height=64 format=\"#,##0.00\" alignment=1 tabsequence=30 font.face=\"宋体\" font.height=-9 )\n")),
              1);
    const char *owners[] = {"张三", "李四", "王五", "赵六", "孙七"};
    for (int r = 1; r <= 5; ++r) {
        dw->insertRow(0);
        dw->dataStore()->setItem(r, "fds_fh", QStringLiteral("0101%1").arg(r, 3, 10, QLatin1Char('0')));
        dw->dataStore()->setItem(r, "fds_khmc", QString::fromUtf8(owners[r - 1]));
        dw->dataStore()->setItem(r, "fdn_jzmj", Decimal::fromRaw(8650 + r * 1275, 2));
    }
    sheet->resize(820, 420);
    dw->setGeometry(8, 8, 800, 400);
    sheet->openSheet(frame);
    frame->arrangeSheets(Arrange::Tile);
    vq::test::processEvents();
    ASSERT_TRUE(vq::test::clickToolbar(frame, QStringLiteral("m_operation_modify")));
    dw->setRow(2);
    vq::test::processEvents();
    const QString path = vq::test::grab(frame, QStringLiteral("sheet_m_work_uo_datawindow.png"));
    EXPECT_FALSE(path.isEmpty());
}

// Rights of the operator 00000001 in module 02_07, read by f_power_set while the sheet opens.
class SheetMenuRightsDb : public vq::test::UiDbTest {
protected:
    void SetUp() override
    {
        vq::test::UiDbTest::SetUp();
        frame = new vq::test::w_test_frame;
        frame->open();
        gs_czybm = QStringLiteral("00000001");
        gs_mk_id = QStringLiteral("02_07");
    }
    void TearDown() override
    {
        vq::test::UiDbTest::TearDown();
        mainwindow = nullptr;
        gs_czybm.clear();
        gs_mk_id.clear();
    }
    void grant(const QString &code)
    {
        ASSERT_EQ(db().execute(QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, ?)"),
                               {gs_czybm, gs_mk_id + QLatin1Char('_') + code, gs_mk_id}),
                  0)
            << db().SQLErrText.toStdString();
    }
    w_log_sheet *openSheet(bool applyRights)
    {
        auto *s = new w_log_sheet;
        if (applyRights)
            s->on(QStringLiteral("open"), [] { f_power_set(m_work::last()); });
        s->openSheet(frame);
        vq::test::processEvents();
        return s;
    }
    Frame *frame = nullptr;
};

struct ItemState {
    const char *item;
    bool visible;
    bool enabled;
    bool button;   // its toolbar button shows
};

void expectStates(w_log_sheet *sheet, const std::vector<ItemState> &states)
{
    for (const ItemState &s : states) {
        SCOPED_TRACE(s.item);
        MenuItem *i = sheet->item(s.item);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->visible(), s.visible);
        EXPECT_EQ(i->isEffectivelyEnabled(), s.enabled);
        EXPECT_EQ(i->toolbarButtonShown(), s.button);
    }
}

TEST_F(SheetMenuRightsDb, AddAndSaveRightsShowOnlyTheirItems)
{
    grant(QStringLiteral("03"));
    grant(QStringLiteral("02"));
    w_log_sheet *sheet = openSheet(true);
    expectStates(sheet, {
        {"m_operation_add", true, true, true},
        {"m_operation_save", true, true, true},
        {"m_operation_modify", false, false, false},
        {"m_operation_del", false, false, false},
        {"m_operation_addcopy", false, false, false},
        {"m_operation_print", false, false, false},
        {"m_operation_refrash", true, true, true},
        {"m_operation_reselectrow", true, true, true},
        {"m_sp1", true, true, false},
        {"m_operation_query", true, true, true},
        {"m_move", true, true, false},
        {"m_f", true, true, true},
        {"m_operation_4", true, true, false},
        {"m_operation_rept", true, true, false},
        {"m_lsjl", true, true, false},
        {"m_rept", true, false, false},
        {"m_sj", false, true, false},
    });
    // What is off cannot be chosen by its key either; what is on can.
    vq::test::shortcut(frame, QKeySequence(Qt::CTRL | Qt::Key_D));
    vq::test::shortcut(frame, QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(sheet->log, QStringList{QStringLiteral("ue_action_save")});
}

TEST_F(SheetMenuRightsDb, EveryRightShowsEveryItemAndTheReportsItem)
{
    for (const char *code : {"01", "02", "03", "04", "05", "06", "07"})
        grant(QString::fromLatin1(code));
    w_log_sheet *sheet = openSheet(true);
    expectStates(sheet, {
        {"m_operation_add", true, true, true},   {"m_operation_modify", true, true, true},
        {"m_operation_del", true, true, true},   {"m_operation_save", true, true, true},
        {"m_operation_addcopy", true, true, true}, {"m_operation_print", true, true, true},
        {"m_rept", true, true, false},
    });
}

TEST_F(SheetMenuRightsDb, ASheetThatNeverAppliesRightsKeepsTheCreationStates)
{
    w_log_sheet *sheet = openSheet(false);
    expectStates(sheet, {
        {"m_operation_add", true, true, true},   {"m_operation_modify", true, true, true},
        {"m_operation_del", true, true, true},   {"m_operation_save", true, true, true},
        {"m_operation_addcopy", true, true, true}, {"m_operation_print", true, true, true},
        {"m_operation_4", false, true, false},   {"m_operation_rept", false, true, false},
        {"m_lsjl", false, true, false},          {"m_rept", true, true, false},
        {"m_sj", false, true, false},
    });
}

} // namespace
