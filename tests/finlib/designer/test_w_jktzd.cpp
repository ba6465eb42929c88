// The designer reached from "缴款通知单": the full notice loaded from the library file with its
// one sample row and band height, or the missing file told; the load modes; the main menu with
// its items, shortcuts, the layout switch and the hidden drop-downs; selection by kind, the design
// marks, the object list and the arrange commands.

#include "finlib/DesignerFixture.h"

#include "finlib/designer/m_jktzd.h"
#include "fun/globals.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Units.h"

#include <QAction>
#include <QMenuBar>
#include <QScrollBar>

using namespace vq;
using namespace vq::test;

namespace {

// The designer with nothing asked or told so far.
class DesignerCoreDb : public DesignerDb {
protected:
    w_jktzd *open()
    {
        w_jktzd *w = designer();
        responder.clear();
        return w;
    }
};

class DesignerOpenDb : public DesignerCoreDb {};

TEST_F(DesignerOpenDb, LoadsTheFullNoticeWithOneSampleRow)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("缴款通知单设计"));
    EXPECT_EQ(w->is_dwoname, QStringLiteral("d_cw_jktzd"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->em_dh->text(), w->dw_1->describe(QStringLiteral("DataWindow.Detail.Height")));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_khmc.type")), QStringLiteral("column"));
    EXPECT_EQ(w->is_syntax, w->dw_1->describe(QStringLiteral("datawindow.syntax")));
    // The sample row cannot be typed into; the objects wear the design marks.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.border")), QStringLiteral("2"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_khmc.moveable")), QStringLiteral("1"));
    EXPECT_FALSE(w->is_dwo.contains(QStringLiteral("r_1")));
    EXPECT_TRUE(w->is_dwo.contains(QStringLiteral("l_1")));

    // Nothing changed yet: closing asks nothing.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(responder.messages().isEmpty());
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_jktzd")));
}

TEST_F(DesignerOpenDb, ControlsStandAtTheirPlacesAndTheHiddenOnesStayHidden)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    struct Case { const char *name; int x, y, width, height; bool shown; bool enabled; };
    const Case cases[] = {
        {"st_1", 37, 40, 165, 48, true, true},       {"sle_4", 206, 24, 567, 80, true, true},
        {"ddlb_1", 782, 24, 507, 0, true, true},     {"ddlb_2", 1298, 24, 288, 0, true, true},
        {"ddlb_3", 1595, 24, 261, 0, true, true},    {"sle_bds", 1865, 24, 1545, 84, true, true},
        {"sle_hhbds", 1865, 24, 1545, 80, true, true}, {"cb_2", 3419, 24, 165, 84, true, true},
        {"dw_1", 23, 112, 3561, 1984, true, true},   {"cbx_1", 2597, 144, 402, 60, false, false},
        {"sle_5", 2999, 128, 585, 84, false, false}, {"dw_3", 142, 224, 1417, 132, false, true},
        {"cb_1", 1303, 360, 402, 84, false, true},   {"st_2", 14, 2124, 233, 48, true, true},
        {"em_dh", 256, 2104, 242, 84, true, true},   {"sle_1", 503, 2104, 2651, 84, true, true},
        {"sle_2", 3150, 2104, 229, 84, true, true},  {"sle_3", 3374, 2104, 210, 84, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *ctl = control(w, QString::fromLatin1(c.name));
        ASSERT_TRUE(ctl);
        const QRect want = ui::units::toPixels(c.x, c.y, c.width, c.height ? c.height : 100);
        EXPECT_EQ(ctl->pos(), want.topLeft());
        EXPECT_EQ(ctl->width(), want.width());
        if (c.height) {   // a drop-down list's height is that of its open list
            EXPECT_EQ(ctl->height(), want.height());
        }
        EXPECT_EQ(ctl->isVisible(), c.shown);
        EXPECT_EQ(ctl->isEnabled(), c.enabled);
    }
    // The pointer's position and the expressions are shown, not typed.
    for (ui::SingleLineEdit *e : {w->sle_2, w->sle_3, w->sle_bds, w->sle_hhbds})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_EQ(w->st_2->text(), QStringLiteral("显示高度"));
    EXPECT_EQ(w->cb_2->text(), QStringLiteral("…"));
    EXPECT_EQ(w->cbx_1->text(), QStringLiteral("初始设置值"));
    EXPECT_EQ(w->em_dh->mask(), QStringLiteral("###0"));
}

TEST_F(DesignerOpenDb, MissingLibraryFileIsToldAndTheWindowCloses)
{
    w_jktzd_dy *n = notices();
    ASSERT_TRUE(n);
    ASSERT_TRUE(QFile::remove(library()));
    responder.answer(1);
    ASSERT_TRUE(chooseMenu(n, QStringLiteral("m_sj")));
    processEvents();
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_jktzd")));
    ASSERT_FALSE(responder.messageTexts().isEmpty());
    EXPECT_EQ(responder.messageTexts().back(), QStringLiteral("文件") + gs_workpath + gs_tdfile + QStringLiteral("不存在,不能设置‘缴款通知单’"));
}

// The hidden catalogue fill: the labelled columns of "d_1" that the catalogue lacks become field
// rows; pressed again it adds nothing.
TEST_F(DesignerOpenDb, TheHiddenFillAddsTheLabelledColumnsOfD1Once)
{
    w_jktzd *w = designer();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->cb_1->isVisible());
    EXPECT_EQ(w->dw_3->dataObject(), QStringLiteral("d_cw_jktzd_zdxz"));
    dw::registerLayout(QStringLiteral("d_1"),
                       QStringLiteral("datawindow(units=0 color=16777215 processing=0 )\nheader(height=80 )\nsummary(height=0 )\n"
                                      "footer(height=0 )\ndetail(height=80 )\n"
                                      "table(column=(type=char(20) name=fds_fjh dbname=\"fds_fjh\" )\n"
                                      "column=(type=char(20) name=fds_tzbz dbname=\"fds_tzbz\" )\n"
                                      "retrieve=\"select fds_fjh, fds_fjh as fds_tzbz from tb_zl_fczlb\" )\n"
                                      "text(name=fds_fjh_t band=header x=0 y=0 width=300 height=60 text=\"房间\" )\n"
                                      "text(name=fds_tzbz_t band=header x=300 y=0 width=300 height=60 text=\"通知备注\" )\n"),
                       Registration::Replace);
    const auto stored = [this] {
        QStringList out;
        auto c = reader().open(QStringLiteral("select fds_zde, fds_zdc, fdb_csbs from tb_gy_jktzd where fds_zde in ('fds_fjh', 'fds_tzbz') order by fds_zde"));
        while (c->fetch() == 0)
            out << QStringLiteral("%1|%2|%3").arg(c->value(0).toString().trimmed(), c->value(1).toString().trimmed(), c->value(2).toString());
        return out;
    };
    const QString before = stored().join(u',');
    ASSERT_TRUE(before.startsWith(QStringLiteral("fds_fjh|"))) << before.toStdString();
    w->cb_1->click();
    processEvents();
    EXPECT_EQ(stored().join(u','), before + QStringLiteral(",fds_tzbz|通知备注|1"));
    w->cb_1->click();
    processEvents();
    EXPECT_EQ(stored().join(u','), before + QStringLiteral(",fds_tzbz|通知备注|1"));
}

TEST_F(DesignerOpenDb, LoadModesChooseTheEntryAndReplaceTheWholeLayout)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("create text(name=t_99 band=detail x=10 y=10 width=200 height=60 text=\"新\" )")), QString());
    struct Case { const char *mode; const char *before; const char *entry; bool full; };
    const Case cases[] = {
        {"2", "d_cw_jktzd", "d_cw_jktzd_td", false},
        {"9", "d_cw_jktzd_td", "d_cw_jktzd_td", false},   // the entry named now, unchanged
        {"3", "d_cw_jktzd_td", "d_cw_jktzd_td", true},    // the full notice kept under the overlay's name
        {"1", "d_cw_jktzd_td", "d_cw_jktzd", true},
        {"9", "d_cw_jktzd", "d_cw_jktzd", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        w->is_dwoname = QString::fromLatin1(c.before);
        EXPECT_EQ(w->wf_create(QString::fromLatin1(c.mode)), 1);
        EXPECT_EQ(w->is_dwoname, QString::fromLatin1(c.entry));
        EXPECT_EQ(w->dw_1->rowCount(), 1);
        // The text added before the first load is gone; the lists describe the new layout only.
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_99.type")), QStringLiteral("!"));
        EXPECT_FALSE(w->is_dwo.contains(QStringLiteral("t_99")));
        EXPECT_EQ(w->is_dwo.contains(QStringLiteral("t_1")), c.full);
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_dlmc.type")) == u"column", c.full);
        EXPECT_EQ(w->em_dh->text(), w->dw_1->describe(QStringLiteral("DataWindow.Detail.Height")));
    }
}

TEST_F(DesignerOpenDb, AddKeepsThePendingKindUntilACodeComes)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    const QString before = w->dw_1->describe(QStringLiteral("datawindow.syntax"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_文本")));
    EXPECT_EQ(w->is_addobj, QStringLiteral("text"));
    message().StringParm.clear();
    w->trigger(QStringLiteral("ue_add"));
    EXPECT_EQ(w->is_addobj, QStringLiteral("text"));
    // Nothing is added before a click on the canvas; another kind replaces the pending one.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), before);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_字段")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_横线")));
    EXPECT_EQ(w->is_addobj, QStringLiteral("h_line"));
    // A select command cancels it.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_全部文本")));
    EXPECT_EQ(w->is_addobj, QString());
}

TEST_F(DesignerOpenDb, DeleteOnTheWindowDeletesAsTheMenuItemDoes)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    struct Case { const char *way; const char *object; };
    const Case cases[] = {{"Delete", "t_2"}, {"删除", "t_3"}, {"Ctrl+D", "t_4"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        const QString name = QString::fromLatin1(c.object);
        w->ue_color(name, true);
        // Another key does nothing; a label takes no key, so it goes on to the window as with nothing focused.
        key(w, QStringLiteral("st_2"), Qt::Key_A);
        ASSERT_EQ(w->dw_1->describe(name + QStringLiteral(".type")), QStringLiteral("text"));
        const QString way = QString::fromUtf8(c.way);
        if (way == u"Delete")
            key(w, QStringLiteral("st_2"), Qt::Key_Delete);
        else if (way == u"删除")
            ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_del")));
        else
            shortcut(w, QKeySequence(way));
        EXPECT_EQ(w->dw_1->describe(name + QStringLiteral(".type")), QStringLiteral("!"));
        EXPECT_FALSE(w->is_dwo.contains(name));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_5.type")), QStringLiteral("text"));
        EXPECT_TRUE(w->im_menu->m_del->enabled());
    }
    EXPECT_TRUE(responder.messages().isEmpty());
}

// ---- the main menu

class DesignerMenuDb : public DesignerCoreDb {
protected:
    // What the bar shows, captions in order.
    static QStringList shownBar(w_jktzd *w)
    {
        QStringList out;
        auto *bar = w->findChild<QMenuBar *>(QStringLiteral("menubar"));
        for (QAction *a : bar->actions())
            if (a->isVisible())
                out << a->text();
        return out;
    }
    static QStringList shownItems(ui::MenuItem *top)
    {
        QStringList out;
        for (ui::MenuItem *i : top->items())
            if (i->visible())
                out << i->text();
        return out;
    }
};

TEST_F(DesignerMenuDb, ItemsCaptionsAndShortcutsAsTheClerkSeesThem)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    m_jktzd *m = w->im_menu;
    const QStringList bar = {QStringLiteral("&S.系统"), QStringLiteral("&A.添加对象"), QStringLiteral("&O.选择对象"),
                             QStringLiteral("&H.帮助")};
    EXPECT_EQ(shownBar(w), bar);
    EXPECT_EQ(shownItems(m->m_xt),
              (QStringList{QStringLiteral("删除\tCtrl+D"), QStringLiteral("保存     \tCtrl+S"), QStringLiteral("套打字段"),
                           QStringLiteral("-"), QStringLiteral("预览"), QStringLiteral("打印\tCtrl+P"), QStringLiteral("-"),
                           QStringLiteral("返回\tCtrl+Q")}));
    EXPECT_EQ(m->m_tdzd->tag(), QStringLiteral("1"));
    EXPECT_FALSE(m->m_rexz->visible());
    EXPECT_EQ(shownItems(m->m_add),
              (QStringList{QStringLiteral("字段"), QStringLiteral("横线       "), QStringLiteral("竖线"), QStringLiteral("斜线"),
                           QStringLiteral("文本"), QStringLiteral("表达式"), QStringLiteral("矩形框")}));
    EXPECT_EQ(shownItems(m->m_xzdx),
              (QStringList{QStringLiteral("全部选定\tCtrl+A"), QStringLiteral("-"), QStringLiteral("全部线条"),
                           QStringLiteral("全部文本"), QStringLiteral("全部字段"), QStringLiteral("全部表达式"),
                           QStringLiteral("全部矩形")}));
    EXPECT_EQ(shownItems(m->m_dqkz).at(1), QStringLiteral("删除汇总区     "));
    EXPECT_TRUE(m->m_help->items().isEmpty());
    struct Key { const char *item; const char *keys; };
    for (const Key &k : {Key{"m_del", "Ctrl+D"}, Key{"m_保存", "Ctrl+S"}, Key{"m_打印", "Ctrl+P"}, Key{"m_返回", "Ctrl+Q"},
                         Key{"m_全部选定", "Ctrl+A"}})
        EXPECT_EQ(m->find(QString::fromUtf8(k.item))->shortcut(), QKeySequence(QString::fromLatin1(k.keys))) << k.item;
}

TEST_F(DesignerMenuDb, EachItemLeavesItsCodeAndTriggersItsEventOnce)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    // The menu's part ends where the window's event begins: stand in for the events.
    QStringList log;
    for (const char *e : {"ue_del", "ue_save", "ue_rechoose", "ue_dyyl", "ue_dy", "ue_add", "ue_xz", "ue_dq"})
        w->replace(QString::fromLatin1(e), [&log, e] {
            log << QString::fromLatin1(e) + u':' + message().StringParm;
        });
    struct Case { const char *item; const char *event; const char *code; };
    const Case cases[] = {
        {"m_del", "ue_del", nullptr}, {"m_保存", "ue_save", nullptr}, {"m_预览", "ue_dyyl", nullptr}, {"m_打印", "ue_dy", nullptr},
        {"m_rexz", "ue_rechoose", nullptr},
        {"m_字段", "ue_add", "Column"}, {"m_横线", "ue_add", "h_line"}, {"m_竖线", "ue_add", "s_line"}, {"m_斜线", "ue_add", "x_line"},
        {"m_文本", "ue_add", "text"}, {"m_表达式", "ue_add", "Compute"}, {"m_矩形框", "ue_add", "rectangle"},
        {"m_全部选定", "ue_xz", "all"}, {"m_全部线条", "ue_xz", "line"}, {"m_全部文本", "ue_xz", "text"},
        {"m_全部字段", "ue_xz", "column"}, {"m_全部表达式", "ue_xz", "compute"}, {"m_全部矩形", "ue_xz", "rectangle"},
        {"m_左对齐", "ue_dq", "left"}, {"m_右对齐", "ue_dq", "right"}, {"m_居中对齐", "ue_dq", "center"},
        {"m_上对齐", "ue_dq", "top"}, {"m_下对齐", "ue_dq", "buttom"}, {"m_等长", "ue_dq", "dc"}, {"m_登高", "ue_dq", "dg"},
        {"m_等长等高", "ue_dq", "dcdg"}, {"m_最前面", "ue_dq", "zqm"}, {"m_最后面", "ue_dq", "zhm"},
        {"m_增加汇总区", nullptr, nullptr}, {"m_删除分组", nullptr, nullptr}, {"m_帮助", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        log.clear();
        message().StringParm = QStringLiteral("before");
        ui::MenuItem *item = w->im_menu->find(QString::fromUtf8(c.item));
        ASSERT_TRUE(item);
        item->click();   // the hidden drop-downs' items can only be run from code
        if (!c.event) {
            EXPECT_TRUE(log.isEmpty());
            continue;
        }
        EXPECT_EQ(log, QStringList{QString::fromLatin1(c.event) + u':' + (c.code ? QString::fromLatin1(c.code) : QStringLiteral("before"))});
    }
    EXPECT_TRUE(responder.calls().isEmpty());
    EXPECT_EQ(w->dw_1->rowCount(), 1);
}

TEST_F(DesignerMenuDb, TheLayoutSwitchGoesToTheOverlayAndBack)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    m_jktzd *m = w->im_menu;
    const QStringList bar = shownBar(w);
    struct Step { const char *tag; const char *entry; const char *caption; bool overlay; };
    // An empty tag counts as the full notice shown.
    const Step steps[] = {{"2", "d_cw_jktzd_td", "正文编辑", true}, {"1", "d_cw_jktzd", "套打字段", false},
                          {"2", "d_cw_jktzd_td", "正文编辑", true}};
    m->m_tdzd->setTag(QString());
    for (const Step &s : steps) {
        SCOPED_TRACE(s.entry);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_套打字段")));
        EXPECT_EQ(w->is_dwoname, QString::fromLatin1(s.entry));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.type")) == u"text", !s.overlay);
        EXPECT_EQ(w->is_syntax, w->dw_1->describe(QStringLiteral("datawindow.syntax")));
        EXPECT_EQ(m->m_tdzd->tag(), QString::fromLatin1(s.tag));
        EXPECT_EQ(m->m_tdzd->text(), QString::fromUtf8(s.caption));
        EXPECT_EQ(m->m_rexz->visible(), s.overlay);
        EXPECT_EQ(m->m_rexz->enabled(), s.overlay);
        EXPECT_EQ(m->m_add->enabled(), !s.overlay);
        EXPECT_TRUE(m->m_xzdx->enabled());
        EXPECT_EQ(m->m_dqfs->enabled(), !s.overlay);
        EXPECT_EQ(m->m_dqkz->enabled(), !s.overlay);
        // The drop-downs stay hidden in both modes.
        EXPECT_FALSE(m->m_dqfs->visible());
        EXPECT_FALSE(m->m_dqkz->visible());
        EXPECT_EQ(shownBar(w), bar);
    }
    // Nothing was changed, so nothing was asked.
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(DesignerMenuDb, ShortcutsActOnTheDesigner)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    QStringList log;
    for (const char *e : {"ue_del", "ue_dy"})
        w->replace(QString::fromLatin1(e), [&log, e] { log << QString::fromLatin1(e); });
    shortcut(w, QKeySequence(QStringLiteral("Ctrl+D")));
    shortcut(w, QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(log, (QStringList{QStringLiteral("ue_del"), QStringLiteral("ue_dy")}));

    shortcut(w, QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(w->is_xzdwo, w->is_dwo);

    // Ctrl+S saves (the library takes the text, the beep tells it), Ctrl+Q closes with nothing to ask.
    const QString before = dw::libraryExport(library(), QStringLiteral("d_cw_jktzd"));
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("t_2.x = '150'")), QString());
    shortcut(w, QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(responder.beeps(), 1);
    EXPECT_NE(dw::libraryExport(library(), QStringLiteral("d_cw_jktzd")), before);
    shortcut(w, QKeySequence(QStringLiteral("Ctrl+Q")));
    processEvents();
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_jktzd")));
    EXPECT_TRUE(responder.messages().isEmpty());
}

// ---- selection, design marks, object list, arrange commands

class DesignerSelectDb : public DesignerCoreDb {
protected:
    static bool marked(w_jktzd *w, const QString &name)
    {
        const QString type = w->dw_1->describe(name + QStringLiteral(".type"));
        const bool pen = type == u"line" || type == u"rectangle";
        return w->dw_1->describe(name + (pen ? QStringLiteral(".pen.color") : QStringLiteral(".background.color"))) == u"255";
    }
    // A computed field and a rectangle beside the shipped objects, listed as adding lists them.
    static void addComputeAndFrame(w_jktzd *w)
    {
        ASSERT_EQ(w->dw_1->modify(QStringLiteral("create compute(name=compute_1 band=detail x=100 y=600 width=400 height=60 "
                                                 "expression=\"fdn_hjje * 2\" )")), QString());
        ASSERT_EQ(w->dw_1->modify(QStringLiteral("create rectangle(name=r_2 band=detail x=80 y=580 width=500 height=120 )")), QString());
        w->wf_zd();
    }
    // What the canvas shows inside an object of the sample row, right of its text.
    static QColor shownIn(w_jktzd *w, const QString &name)
    {
        const dw::DwObject *o = w->dw_1->dataStore()->layout().findObject(name);
        if (!o)
            return {};
        const QRect r = w->dw_1->painter().objectRect(*o, 1);
        const QPoint p = QPoint(r.right() - 4, r.center().y())
                         - QPoint(w->dw_1->horizontalScrollBar()->value(), w->dw_1->verticalScrollBar()->value());
        return w->dw_1->viewport()->grab().toImage().pixelColor(p);
    }
    static void choose(w_jktzd *w, const QString &code)
    {
        message().StringParm = code;
        w->trigger(QStringLiteral("ue_xz"));
    }
};

TEST_F(DesignerSelectDb, SelectingByKindReplacesTheSelection)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    addComputeAndFrame(w);
    struct Case { const char *code; QStringList chosen; };
    const QStringList texts = {QStringLiteral("t_1"), QStringLiteral("t_2"), QStringLiteral("t_3"), QStringLiteral("t_4"),
                               QStringLiteral("t_5"), QStringLiteral("t_6"), QStringLiteral("t_7")};
    const QStringList columns = {QStringLiteral("fds_xmmc"), QStringLiteral("fds_dlmc"), QStringLiteral("fds_fjh"),
                                 QStringLiteral("fds_khmc"), QStringLiteral("fds_yf"), QStringLiteral("fdn_hjje")};
    const Case cases[] = {
        {"all", w->is_dwo},
        {"text", texts},
        {"line", {QStringLiteral("l_1")}},
        {"column", columns},
        {"compute", {QStringLiteral("compute_1")}},
        {"rectangle", {QStringLiteral("r_2")}},
        {"Text", {}},   // letter for letter
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        w->is_addobj = QStringLiteral("text");
        choose(w, QString::fromLatin1(c.code));
        QStringList sortedGot = w->is_xzdwo, sortedWant = c.chosen;
        sortedGot.sort();
        sortedWant.sort();
        EXPECT_EQ(sortedGot, sortedWant);
        // In the object list's order.
        QStringList inOrder;
        for (const QString &n : std::as_const(w->is_dwo))
            if (c.chosen.contains(n))
                inOrder << n;
        EXPECT_EQ(w->is_xzdwo, inOrder);
        EXPECT_EQ(w->is_addobj, QString());
        for (const QString &n : std::as_const(w->is_dwo))
                EXPECT_EQ(marked(w, n), c.chosen.contains(n)) << n.toStdString();
        EXPECT_FALSE(marked(w, QStringLiteral("r_1")));
    }
    // The marks are seen: a read-only canvas does not grey its fields.
    choose(w, QStringLiteral("column"));
    EXPECT_EQ(shownIn(w, QStringLiteral("fds_khmc")), QColor(255, 0, 0));
    EXPECT_EQ(shownIn(w, QStringLiteral("t_5")), QColor(Qt::white));
    choose(w, QStringLiteral("text"));
    EXPECT_EQ(shownIn(w, QStringLiteral("fds_khmc")), QColor(Qt::white));
    EXPECT_EQ(shownIn(w, QStringLiteral("t_5")), QColor(255, 0, 0));
    // No code: selection, marks and the pending kind stay.
    choose(w, QStringLiteral("line"));
    w->is_addobj = QStringLiteral("Column");
    const QString before = w->dw_1->describe(QStringLiteral("datawindow.syntax"));
    choose(w, QString());
    EXPECT_EQ(w->is_xzdwo, QStringList{QStringLiteral("l_1")});
    EXPECT_EQ(w->is_addobj, QStringLiteral("Column"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), before);
}

TEST_F(DesignerSelectDb, ObjectListLeavesOutTheBandAndEmptyObjects)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("create text(name=t_20 band=detail x=10 y=10 width=0 height=60 text=\"零\" )")), QString());
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("create line(name=l_2 band=detail x1=10 y1=10 x2=10 y2=10 )")), QString());
    w->wf_zd();
    EXPECT_FALSE(w->is_dwo.contains(QStringLiteral("r_1")));
    EXPECT_FALSE(w->is_dwo.contains(QStringLiteral("t_20")));
    EXPECT_TRUE(w->is_dwo.contains(QStringLiteral("l_2")));
    // Everything the engine lists, but those, in its order.
    QStringList want = w->dw_1->describe(QStringLiteral("datawindow.objects")).split(u'\t');
    want.removeAll(QStringLiteral("r_1"));
    want.removeAll(QStringLiteral("t_20"));
    EXPECT_EQ(w->is_dwo, want);

    // The overlay whose only objects were the band and one text: that text alone.
    ASSERT_EQ(w->dw_1->create(QStringLiteral(
                  "datawindow(units=0 color=16777215 ) detail(height=400 ) table(column=(type=char(20) name=fds_fjh "
                  "dbname=\"v_cw_jkqd.fds_fjh\" ) retrieve=\"SELECT v_cw_jkqd.fds_fjh FROM v_cw_jkqd\" ) "
                  "rectangle(name=r_1 band=detail x=0 y=0 width=0 height=0 visible=0 ) "
                  "text(name=t_1 band=detail x=10 y=10 width=200 height=60 text=\"一\" )")), 1);
    w->wf_zd();
    EXPECT_EQ(w->is_dwo, QStringList{QStringLiteral("t_1")});
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("destroy t_1")), QString());
    w->wf_zd();
    EXPECT_TRUE(w->is_dwo.isEmpty());
}

TEST_F(DesignerSelectDb, DesignMarksOnAndOff)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    auto props = [w](const QString &n) {
        return QStringList{w->dw_1->describe(n + QStringLiteral(".border")), w->dw_1->describe(n + QStringLiteral(".moveable")),
                           w->dw_1->describe(n + QStringLiteral(".resizeable"))};
    };
    const QString printedNot = QStringLiteral("fds_yf");
    ASSERT_EQ(w->dw_1->modify(printedNot + QStringLiteral(".tag = '&n收费月份&v1' ") + printedNot + QStringLiteral(".visible = '0'")), QString());
    ASSERT_EQ(w->dw_1->modify(QStringLiteral("fds_khmc.tag = '&n客户名称&v0' fds_khmc.visible = '0'")), QString());
    w->wf_boder(w->dw_1, 0);
    for (const QString &n : std::as_const(w->is_dwo))
        EXPECT_EQ(props(n).mid(1), (QStringList{QStringLiteral("0"), QStringLiteral("0")})) << n.toStdString();
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_2.border")), QStringLiteral("0"));
    // Off hides nothing; on shows again only what is marked not printed.
    EXPECT_EQ(w->dw_1->describe(printedNot + QStringLiteral(".visible")), QStringLiteral("0"));
    w->wf_boder(w->dw_1, 1);
    EXPECT_EQ(props(QStringLiteral("t_2")), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("l_1.moveable")), QStringLiteral("1"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_khmc.visible")), QStringLiteral("0"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("r_1.moveable")), QStringLiteral("0"));
    EXPECT_EQ(w->dw_1->describe(printedNot + QStringLiteral(".visible")), QStringLiteral("1"));
}

TEST_F(DesignerSelectDb, ClearingThePanelUnticksTheInitialValueThroughItsClick)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    int clicks = 0;
    w->cbx_1->on(QStringLiteral("clicked"), [&] { ++clicks; });
    struct Case { bool ticked; int clicks; };
    for (const Case &c : {Case{true, 1}, Case{false, 0}}) {
        clicks = 0;
        w->cbx_1->setEnabled(true);
        w->cbx_1->setChecked(c.ticked);
        w->sle_4->setText(QStringLiteral("名称"));
        w->sle_bds->setText(QStringLiteral("fdn_hjje * 2"));
        w->is_zd = QStringLiteral("t_2");
        w->trigger(QStringLiteral("ue_qc"));
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(w->cbx_1->isChecked());
        EXPECT_FALSE(w->cbx_1->isEnabled());
        EXPECT_EQ(w->sle_4->text(), QString());
        EXPECT_EQ(w->sle_bds->text(), QString());
        EXPECT_EQ(w->is_zd, QStringLiteral("t_2"));
    }
}

TEST_F(DesignerSelectDb, FrontAndBackRecolourTheCurrentObjectOnly)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    addComputeAndFrame(w);
    auto dq = [w](const char *code) {
        message().StringParm = QString::fromLatin1(code);
        w->trigger(QStringLiteral("ue_dq"));
    };
    const QString before = w->dw_1->describe(QStringLiteral("datawindow.syntax"));
    w->is_zd.clear();
    dq("zqm");
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), before);
    w->is_zd = QStringLiteral("r_2");
    for (const char *code : {"left", "right", "center", "top", "buttom", "dc", "dg", "dcdg", "ZQM"})
        dq(code);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.syntax")), before);
    const QString order = w->dw_1->describe(QStringLiteral("datawindow.objects"));
    dq("zqm");
    EXPECT_TRUE(marked(w, QStringLiteral("r_2")));
    EXPECT_TRUE(w->is_xzdwo.isEmpty());
    dq("zhm");
    EXPECT_FALSE(marked(w, QStringLiteral("r_2")));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("r_2.pen.color")), QStringLiteral("0"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.objects")), order);
}

} // namespace
