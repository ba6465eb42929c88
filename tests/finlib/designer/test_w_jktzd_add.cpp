// Adding to the notice layout in the designer: each kind at the press point with its name, size
// and red pen; fields into the SELECT with the next id (a database field, a blank field, one that
// is already in the data source, a date); deleting the marked objects with their table entries
// and whole select items. After every change the canvas's layout still builds and retrieves
// against the notice view on the server.

#include "finlib/DesignerFixture.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "finlib/designer/m_jktzd.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwPainter.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/Units.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>

using namespace vq;
using namespace vq::test;

namespace {

// A notice of our own: three shown columns and a blank field beside "sm10", three columns in the
// data source without a control (a name, an area, a reading date), texts "t_1" (upper case) and
// "t_10", the protected "ljqk", a line, a rectangle and a computed field.
QString smallNotice()
{
    const QString f = QStringLiteral("font.face=\"宋体\" font.height=-9 font.weight=400 font.charset=134 background.mode=2 background.color=16777215");
    QString s = QStringLiteral(
        "datawindow(units=0 color=16777215 processing=0 print.documentname=\"缴款通知单\" )\n"
        "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=1320 )\n"
        "table(column=(type=char(20) updatewhereclause=yes name=fds_fjh dbname=\"v_cw_jkqd.fds_fjh\" )\n"
        "column=(type=char(60) updatewhereclause=yes name=fds_khmc dbname=\"v_cw_jkqd.fds_khmc\" )\n"
        "column=(type=decimal(2) updatewhereclause=yes name=fdn_jzmj dbname=\"v_cw_jkqd.fdn_jzmj\" )\n"
        "column=(type=datetime updatewhereclause=yes name=h801002001 dbname=\"v_cw_jkqd.h801002001\" )\n"
        "column=(type=char(20) updatewhereclause=yes name=sm1 dbname=\"v_cw_jkqd.sm1\" )\n"
        "column=(type=char(20) updatewhereclause=yes name=sm10 dbname=\"v_cw_jkqd.sm10\" )\n"
        "column=(type=decimal(2) updatewhereclause=yes name=a801001001 dbname=\"v_cw_jkqd.a801001001\" )\n"
        "retrieve=\"SELECT v_cw_jkqd.fds_fjh ,v_cw_jkqd.fds_khmc ,v_cw_jkqd.fdn_jzmj ,v_cw_jkqd.h801002001 "
        ",CAST('' AS VARCHAR(20)) AS sm1 ,CAST('' AS VARCHAR(20)) AS sm10 ,v_cw_jkqd.a801001001 FROM v_cw_jkqd\" )\n"
        "rectangle(name=r_1 band=detail x=0 y=0 width=0 height=0 visible=0 pen.style=2 pen.width=3 pen.color=0 brush.hatch=7 brush.color=553648127 background.mode=1 background.color=553648127 )\n"
        "text(name=t_1 band=detail x=100 y=40 width=600 height=80 text=\"ABC 通知\" %1 )\n"
        "column(name=fds_fjh band=detail id=1 x=100 y=200 width=686 height=60 tag=\"&n房号\" %1 )\n"
        "text(name=ljqk band=detail x=100 y=300 width=600 height=60 text=\"历史欠款\" %1 )\n"
        "column(name=sm1 band=detail id=5 x=100 y=400 width=686 height=60 tag=\"&n备注\" %1 )\n"
        "column(name=sm10 band=detail id=6 x=900 y=400 width=686 height=60 tag=\"&n说明\" %1 )\n"
        "line(name=l_1 band=detail x1=100 y1=1100 x2=3100 y2=1100 pen.style=0 pen.width=5 pen.color=0 background.mode=1 background.color=0 )\n"
        "rectangle(name=r_2 band=detail x=2000 y=600 width=300 height=200 pen.style=0 pen.width=5 pen.color=0 brush.hatch=7 brush.color=553648127 background.mode=1 background.color=553648127 )\n"
        "compute(name=compute_1 band=detail x=100 y=600 width=402 height=72 format=\"[GENERAL]\" expression=\"fdn_jzmj * 2\" %1 )\n"
        "column(name=a801001001 band=detail id=7 x=2500 y=1140 width=302 height=76 format=\"##########0.00\" tag=\"&n物业费\" %1 )\n"
        "text(name=t_10 band=detail x=2200 y=1140 width=300 height=56 text=\"合计:\" %1 )\n"
        "htmltable(border=1 )\n");
    return s.arg(f);
}

class DesignerAddDb : public DesignerDb {
protected:
    void SetUp() override
    {
        DesignerDb::SetUp();
        receivable(1, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("120.50"));
    }

    static QString syntax(w_jktzd *w) { return w->dw_1->describe(QStringLiteral("datawindow.syntax")); }
    static QString prop(w_jktzd *w, const QString &what) { return w->dw_1->describe(what); }
    static QString select(w_jktzd *w) { return w->dw_1->dataStore()->layout().table.value(u"retrieve"); }
    static QStringList tableColumns(w_jktzd *w)
    {
        QStringList out;
        const dw::DwLayout &l = w->dw_1->dataStore()->layout();
        for (int c = 1; c <= int(l.columns.size()); ++c)
            out << l.columnName(c);
        return out;
    }

    // A copy of the canvas's layout retrieved against the view: the one row of room 2-101.
    void expectRetrieves(w_jktzd *w, const QString &column = QString(), const QString &value = QString())
    {
        dw::DataStore copy;
        ASSERT_EQ(copy.create(syntax(w)), 1) << copy.lastError().toStdString();
        copy.setTransObject(&sqlca());
        ASSERT_EQ(copy.retrieve(), 1) << copy.lastError().toStdString() << "\n" << select(w).toStdString();
        if (copy.columnNumber(QStringLiteral("fds_fjh")) > 0) {
            EXPECT_EQ(copy.getItemString(1, QStringLiteral("fds_fjh")).trimmed(), QStringLiteral("2-101"));
        }
        if (!column.isEmpty()) {
            EXPECT_EQ(copy.getItemString(1, column).trimmed(), value) << column.toStdString();
        }
    }

    // The designer on the small notice instead of the shipped one.
    w_jktzd *designerOnSmallNotice()
    {
        EXPECT_EQ(dw::libraryImport(library(), QStringLiteral("d_cw_jktzd"), smallNotice(), {}), 1);
        return open();
    }
    // The designer with the messages of getting there forgotten.
    w_jktzd *open()
    {
        w_jktzd *w = designer();
        responder.clear();
        return w;
    }

    // The chooser, when it opens, worked by `script`.
    void onChooser(std::function<void(ui::Window *)> script)
    {
        responder.onWindow(QStringLiteral("w_jktzd_xz"), [script](ui::Window *x) {
            EXPECT_EQ(x->title(), QStringLiteral("显示字段选择"));
            script(x);
        });
    }
    // The chooser's script that confirms the row of one field.
    static std::function<void(ui::Window *)> pick(const QString &field)
    {
        return [field](ui::Window *x) {
            auto *list = control<ui::DwControl>(x, QStringLiteral("dw_1"));
            int row = 1;
            while (row <= list->rowCount() && list->getItemString(row, QStringLiteral("fds_zde")).compare(field, Qt::CaseInsensitive) != 0)
                ++row;
            ASSERT_LE(row, list->rowCount()) << field.toStdString();
            ASSERT_TRUE(clickRow(x, QStringLiteral("dw_1"), row, QStringLiteral("fds_zdc")));
            click(x, QStringLiteral("cb_1"));
        };
    }
    // A press and release on the canvas at a layout point, as the canvas shows it scrolled now.
    static void clickCanvas(w_jktzd *w, QPoint layout)
    {
        QWidget *v = w->dw_1->viewport();
        const QPoint at = ui::units::toPixels(layout) - QPoint(w->dw_1->horizontalScrollBar()->value(), w->dw_1->verticalScrollBar()->value());
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(at), QPointF(v->mapToGlobal(at)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        }
        processEvents();
    }
    // "字段" and a press on the canvas.
    static void addField(w_jktzd *w, QPoint at)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_字段")));
        clickCanvas(w, at);
    }
    // "删除" of the menu, enabled again once it ran.
    static void deleteMarked(w_jktzd *w)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_del")));
        ui::MenuItem *item = w->im_menu->find(QStringLiteral("m_del"));
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->enabled());
    }
};

TEST_F(DesignerAddDb, EachKindAtThePressPointWithItsNameSizeAndPen)
{
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    w->show();
    processEvents();
    const QStringList before = w->is_dwo;
    // The shipped notice holds t_1 to t_7, l_1 and the band r_1; the points are empty canvas.
    const struct {
        const char *item, *name;
        int x, y;
        const char *geometry;   // property=value, "x"/"y" for the press point, "x+800" and the like
        const char *content;    // property=value of the default content, or ""
    } kinds[] = {
        {"m_表达式", "compute_1", 2600, 480, "x=x y=y width=402 height=72 border=2 font.face=宋体 font.height=-9 background.color=255", "expression='表达式1'"},
        {"m_表达式", "compute_2", 2600, 600, "x=x y=y width=402 height=72", "expression='表达式2'"},
        {"m_横线", "l_2", 2150, 760, "x1=x y1=y x2=x+800 y2=y pen.color=255 pen.width=5", ""},
        {"m_竖线", "l_3", 2100, 460, "x1=x y1=y x2=x y2=y+600 pen.color=255", ""},
        {"m_斜线", "l_4", 100, 480, "x1=x y1=y x2=x+800 y2=y+1200 pen.color=255", ""},
        {"m_文本", "t_8", 2300, 900, "x=x y=y alignment=2 font.face=宋体 background.color=255", "text=text8"},
        {"m_矩形框", "r_2", 100, 1200, "x=x y=y width=2135 height=512 pen.color=255 brush.color=553648127", ""},
    };
    QStringList added;
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.item);
        ASSERT_TRUE(chooseMenu(w, QString::fromUtf8(k.item)));
        clickCanvas(w, QPoint(k.x, k.y));
        const QString name = QString::fromLatin1(k.name);
        ASSERT_EQ(prop(w, name + QStringLiteral(".type")) == u"!", false) << k.name;
        EXPECT_TRUE(w->is_addobj.isEmpty());
        added << name;
        EXPECT_EQ(w->is_dwo.mid(before.size()), added);
        EXPECT_EQ(w->is_zd, name);
        EXPECT_EQ(prop(w, name + QStringLiteral(".moveable")), QStringLiteral("1"));
        for (const QString &p : QString::fromUtf8(k.geometry).split(u' ')) {
            QString want = p.section(u'=', 1);
            const int at = want.startsWith(u'x') ? w->ii_x : want.startsWith(u'y') ? w->ii_y : 0;
            if (want.startsWith(u'x') || want.startsWith(u'y'))
                want = QString::number(at + want.mid(2).toInt());
            EXPECT_EQ(prop(w, name + u'.' + p.section(u'=', 0, 0)), want) << p.toStdString();
        }
        if (*k.content) {
            const QString c = QString::fromUtf8(k.content);
            EXPECT_EQ(prop(w, name + u'.' + c.section(u'=', 0, 0)), c.section(u'=', 1));
        }
    }
    // The computed fields show their number.
    EXPECT_EQ(prop(w, QStringLiteral("Evaluate('compute_2', 1)")), QStringLiteral("表达式2"));
    // The new text is at least 219 by 56 and shows "text8" whole inside its border in our face.
    {
        const dw::DwObject *t = w->dw_1->dataStore()->layout().findObject(QStringLiteral("t_8"));
        ASSERT_TRUE(t);
        const QRect box = w->dw_1->painter().objectRect(*t, 0);
        const QFontMetrics fm(w->dw_1->painter().objectFont(*t, 0));
        EXPECT_GE(prop(w, QStringLiteral("t_8.width")).toInt(), 219);
        EXPECT_GE(prop(w, QStringLiteral("t_8.height")).toInt(), 56);
        EXPECT_GE(box.width(), fm.horizontalAdvance(QStringLiteral("text8")) + 6);
        EXPECT_GE(box.height(), fm.height() + 4);
    }

    grab(w, QStringLiteral("jktzd_add_kinds_%1.png").arg(int(db().dbms())));

    // Scrolled: the object lands where the press is in the layout, not in the window.
    w->dw_1->resize(300, 150);
    processEvents();
    w->dw_1->horizontalScrollBar()->setValue(300);
    w->dw_1->verticalScrollBar()->setValue(100);
    ASSERT_EQ(w->ii_hscrollpos, ui::units::fromPixelsX(300));
    ASSERT_EQ(w->ii_scrollpos, ui::units::fromPixelsY(100));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_文本")));
    const QPoint target(2300, 600);
    clickCanvas(w, target);
    EXPECT_LE(std::abs(w->ii_x - target.x()), 5);
    EXPECT_LE(std::abs(w->ii_y - target.y()), 5);
    EXPECT_EQ(prop(w, QStringLiteral("t_9.x")).toInt(), w->ii_x);
    EXPECT_EQ(prop(w, QStringLiteral("t_9.y")).toInt(), w->ii_y);

    // An unknown kind adds nothing.
    const QString objects = prop(w, QStringLiteral("datawindow.objects"));
    EXPECT_EQ(w->wf_add(QStringLiteral("button"), 1, 1), QString());
    EXPECT_EQ(prop(w, QStringLiteral("datawindow.objects")), objects);
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'\n').toStdString();
    expectRetrieves(w);
}

TEST_F(DesignerAddDb, FieldsEnterTheSelectWithTheNextIdAndKeepTheLayoutsCase)
{
    w_jktzd *w = designerOnSmallNotice();
    ASSERT_TRUE(w);

    // A database field: its entry last, its item before the outer FROM, its control with id 8.
    ASSERT_EQ(w->wf_add(500, 700, QStringLiteral("fds_dlmc|char(40)|大楼名称")), QStringLiteral("fds_dlmc"));
    EXPECT_EQ(tableColumns(w).size(), 8);
    EXPECT_EQ(tableColumns(w).back(), QStringLiteral("fds_dlmc"));
    EXPECT_TRUE(select(w).endsWith(QStringLiteral(",v_cw_jkqd.a801001001 ,v_cw_jkqd.fds_dlmc FROM v_cw_jkqd"))) << select(w).toStdString();
    EXPECT_EQ(w->is_sel.back(), QStringLiteral("fds_dlmc"));
    const struct {
        const char *property, *value;
    } control[] = {{"id", "8"}, {"x", "500"}, {"y", "700"}, {"width", "302"}, {"height", "76"}, {"alignment", "1"},
                   {"format", "[general]"}, {"tabsequence", "0"}, {"tag", "&N大楼名称"}, {"border", "2"}};
    for (const auto &c : control)
        EXPECT_EQ(prop(w, QStringLiteral("fds_dlmc.") + QLatin1String(c.property)), QString::fromUtf8(c.value)) << c.property;
    // The rest of the layout keeps its case; the canvas has its sample row again.
    EXPECT_EQ(prop(w, QStringLiteral("t_1.text")), QStringLiteral("ABC 通知"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    expectRetrieves(w, QStringLiteral("fds_dlmc"), QStringLiteral("一栋"));

    // A blank field: an empty text of its length under its name; the sample row shows its meaning.
    ASSERT_EQ(w->wf_add(100, 800, QStringLiteral("sm2?char(30)?缴费说明")), QStringLiteral("sm2"));
    EXPECT_TRUE(select(w).endsWith(QStringLiteral(",v_cw_jkqd.fds_dlmc ,CAST('' AS VARCHAR(30)) AS sm2 FROM v_cw_jkqd")))
        << select(w).toStdString();
    EXPECT_EQ(prop(w, QStringLiteral("sm2.id")), QStringLiteral("9"));
    EXPECT_EQ(prop(w, QStringLiteral("sm2.tabsequence")), QStringLiteral("20"));
    EXPECT_EQ(prop(w, QStringLiteral("sm2.tag")), QStringLiteral("&N缴费说明"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("sm2")), QStringLiteral("缴费说明"));
    expectRetrieves(w, QStringLiteral("sm2"), QString());

    // A caption is kept as typed, apostrophe and all, and never read as a statement.
    ASSERT_EQ(w->wf_add(100, 900, QStringLiteral("sm3?char(10)?O'Neil\" x=1 ")), QStringLiteral("sm3"));
    EXPECT_EQ(prop(w, QStringLiteral("sm3.tag")), QStringLiteral("&NO'Neil\" x=1 "));
    EXPECT_EQ(prop(w, QStringLiteral("sm3.x")), QStringLiteral("100"));
    expectRetrieves(w);

    // Columns already in the data source only get their control, at the id of their entry; so
    // does one the chooser did not mark, instead of entering twice.
    const struct {
        const char *field, *name, *id, *alignment, *width, *format, *tab;
    } shown[] = {
        {"fdn_jzmj|decimal(2)|建筑面积!", "fdn_jzmj", "3", "1", "302", "##########0.00", "0"},
        {"h801002001|datetime|抄表日期!", "h801002001", "4", "0", "686", "yyyy-mm-dd", "32766"},
        {"fds_khmc|char(60)|客户名称", "fds_khmc", "2", "0", "686", "[general]", "32766"},
    };
    const qsizetype columns = tableColumns(w).size();
    for (const auto &s : shown) {
        SCOPED_TRACE(s.field);
        const QString name = QString::fromLatin1(s.name);
        ASSERT_EQ(w->wf_add(1000, 1000, QString::fromUtf8(s.field)), name);
        EXPECT_EQ(prop(w, name + QStringLiteral(".type")), QStringLiteral("column"));
        EXPECT_EQ(prop(w, name + QStringLiteral(".id")), QLatin1String(s.id));
        EXPECT_EQ(prop(w, name + QStringLiteral(".alignment")), QLatin1String(s.alignment));
        EXPECT_EQ(prop(w, name + QStringLiteral(".width")), QLatin1String(s.width));
        EXPECT_EQ(prop(w, name + QStringLiteral(".format")), QLatin1String(s.format));
        EXPECT_EQ(prop(w, name + QStringLiteral(".tabsequence")), QLatin1String(s.tab));
        QString caption = QString::fromUtf8(s.field).section(u'|', 2);
        caption.remove(u'!');
        EXPECT_EQ(prop(w, name + QStringLiteral(".tag")), QStringLiteral("&N") + caption);
    }
    EXPECT_EQ(tableColumns(w).size(), columns);
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    expectRetrieves(w, QStringLiteral("a801001001"), QStringLiteral("120.50"));
}

// The kind "Column" opens the chooser on the canvas and adds what it hands back: a field of the
// view into the SELECT, a blank field, a column the data source has; its cancel adds nothing.
TEST_F(DesignerAddDb, TheColumnKindAddsWhatTheChooserHandsBack)
{
    w_jktzd *w = designerOnSmallNotice();
    ASSERT_TRUE(w);
    w->show();
    processEvents();
    const QStringList listed = w->is_dwo;
    onChooser(pick(QStringLiteral("fds_dlmc")));
    addField(w, QPoint(300, 700));
    ASSERT_EQ(w->is_zd, QStringLiteral("fds_dlmc"));
    EXPECT_EQ(prop(w, QStringLiteral("fds_dlmc.id")), QStringLiteral("8"));
    EXPECT_EQ(prop(w, QStringLiteral("fds_dlmc.x")).toInt(), w->ii_x);
    EXPECT_EQ(prop(w, QStringLiteral("fds_dlmc.y")).toInt(), w->ii_y);
    EXPECT_TRUE(select(w).endsWith(QStringLiteral(",v_cw_jkqd.fds_dlmc FROM v_cw_jkqd")));

    // The data source holds the name without a control: the chooser marks it, only the control comes.
    onChooser(pick(QStringLiteral("fdn_jzmj")));
    addField(w, QPoint(300, 800));
    ASSERT_EQ(w->is_zd, QStringLiteral("fdn_jzmj"));
    EXPECT_EQ(prop(w, QStringLiteral("fdn_jzmj.id")), QStringLiteral("3"));
    EXPECT_EQ(prop(w, QStringLiteral("fdn_jzmj.format")), QStringLiteral("##########0.00"));
    EXPECT_EQ(tableColumns(w).size(), 8);

    onChooser([](ui::Window *x) {
        click(x, QStringLiteral("cbx_1"));
        type(x, QStringLiteral("em_1"), QStringLiteral("20"));
        type(x, QStringLiteral("sle_1"), QStringLiteral("温馨提示"));
        click(x, QStringLiteral("cb_1"));
    });
    // sm1 and sm10 stand already.
    addField(w, QPoint(300, 900));
    ASSERT_EQ(w->is_zd, QStringLiteral("sm2"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("sm2")), QStringLiteral("温馨提示"));

    const QString objects = prop(w, QStringLiteral("datawindow.objects"));
    const QString source = select(w);
    onChooser([](ui::Window *x) { click(x, QStringLiteral("cb_2")); });
    addField(w, QPoint(300, 1000));
    EXPECT_TRUE(w->is_addobj.isEmpty()) << "the press that failed to add ends the add";
    EXPECT_EQ(prop(w, QStringLiteral("datawindow.objects")), objects);
    EXPECT_EQ(select(w), source);
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(w->is_dwo.mid(listed.size()), (QStringList{QStringLiteral("fds_dlmc"), QStringLiteral("fdn_jzmj"), QStringLiteral("sm2")}));
    expectRetrieves(w, QStringLiteral("fds_dlmc"), QStringLiteral("一栋"));
}

TEST_F(DesignerAddDb, FieldFailuresAreToldAndChangeNothing)
{
    w_jktzd *w = designerOnSmallNotice();
    ASSERT_TRUE(w);
    const QString before = syntax(w);
    // Neither separator.
    EXPECT_EQ(w->wf_add(1, 1, QStringLiteral("fds_dlmc")), QStringLiteral("5"));
    // Marked as in the data source, but the canvas has no such column: the engine refuses.
    responder.answer(1);
    EXPECT_EQ(w->wf_add(1, 1, QStringLiteral("fds_dlmc|char(40)|大楼!")), QStringLiteral("55"));
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().back().title, QStringLiteral("s"));
    // A name that is no plain name never reaches the layout.
    EXPECT_EQ(w->wf_add(1, 1, QStringLiteral("x destroy t_1|char(4)|x")), QStringLiteral("5"));
    EXPECT_EQ(syntax(w), before);
}

// One table of deletions, each on the small notice freshly loaded: what is marked, what stays.
TEST_F(DesignerAddDb, DeletesTheMarkedObjectsWithTheirEntriesAndWholeSelectItems)
{
    w_jktzd *w = designerOnSmallNotice();
    ASSERT_TRUE(w);
    const QString full = QStringLiteral("v_cw_jkqd.fds_fjh ,v_cw_jkqd.fds_khmc ,v_cw_jkqd.fdn_jzmj ,v_cw_jkqd.h801002001 "
                                        ",CAST('' AS VARCHAR(20)) AS sm1 ,CAST('' AS VARCHAR(20)) AS sm10 ,v_cw_jkqd.a801001001");
    const struct {
        const char *marked;     // names, blank-separated
        const char *gone;       // objects that must be gone
        const char *selectList; // the SELECT's list afterwards ("" unchanged)
        const char *ids;        // name=id of controls afterwards ("" unchanged)
    } cases[] = {
        {"", "", "", "fds_fjh=1 sm1=5 sm10=6 a801001001=7"},
        {"ljqk", "", "", ""},
        {"t_1", "t_1", "", ""},
        {"t_1 l_1 r_2 compute_1 t_10", "t_1 l_1 r_2 compute_1 t_10", "", "fds_fjh=1 sm1=5 sm10=6 a801001001=7"},
        {"sm1", "sm1",
         "v_cw_jkqd.fds_fjh ,v_cw_jkqd.fds_khmc ,v_cw_jkqd.fdn_jzmj ,v_cw_jkqd.h801002001 ,CAST('' AS VARCHAR(20)) AS sm10 ,v_cw_jkqd.a801001001",
         "fds_fjh=1 sm10=5 a801001001=6"},
        {"fds_fjh", "fds_fjh",
         "v_cw_jkqd.fds_khmc ,v_cw_jkqd.fdn_jzmj ,v_cw_jkqd.h801002001 ,CAST('' AS VARCHAR(20)) AS sm1 ,CAST('' AS VARCHAR(20)) AS sm10 ,v_cw_jkqd.a801001001",
         "sm1=4 sm10=5 a801001001=6"},
        {"fds_fjh sm10 a801001001", "fds_fjh sm10 a801001001",
         "v_cw_jkqd.fds_khmc ,v_cw_jkqd.fdn_jzmj ,v_cw_jkqd.h801002001 ,CAST('' AS VARCHAR(20)) AS sm1", "sm1=4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.marked);
        w->wf_create(QStringLiteral("1"));
        const QStringList marked = QString::fromLatin1(c.marked).split(u' ', Qt::SkipEmptyParts);
        for (const QString &m : marked)
            w->ue_color(m, true);
        const QString before = syntax(w);
        const QStringList listed = w->is_dwo;
        deleteMarked(w);
        EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'\n').toStdString();
        const QStringList gone = QString::fromLatin1(c.gone).split(u' ', Qt::SkipEmptyParts);
        for (const QString &o : listed)
            EXPECT_EQ(prop(w, o + QStringLiteral(".type")) == u"!", gone.contains(o)) << o.toStdString();
        if (marked.isEmpty()) {
            EXPECT_EQ(syntax(w), before);
        }
        const QString list = *c.selectList ? QString::fromLatin1(c.selectList) : full;
        EXPECT_EQ(select(w), QStringLiteral("SELECT ") + list + QStringLiteral(" FROM v_cw_jkqd"));
        for (const QString &id : QString::fromLatin1(c.ids).split(u' ', Qt::SkipEmptyParts))
            EXPECT_EQ(prop(w, id.section(u'=', 0, 0) + QStringLiteral(".id")), id.section(u'=', 1)) << id.toStdString();
        QStringList remaining = QString::fromLatin1("fds_fjh fds_khmc fdn_jzmj h801002001 sm1 sm10 a801001001").split(u' ');
        for (const QString &g : gone)
            remaining.removeAll(g);
        EXPECT_EQ(tableColumns(w), remaining);
        EXPECT_EQ(w->is_sel, remaining);
        EXPECT_EQ(w->dw_1->rowCount(), 1);
        EXPECT_TRUE(w->dw_1->readOnly());
        expectRetrieves(w, remaining.contains(u"a801001001") ? QStringLiteral("a801001001") : QString(), QStringLiteral("120.50"));
    }
}

TEST_F(DesignerAddDb, TheOnlyColumnStaysAndTheTextBesideItGoes)
{
    const QString one = QStringLiteral(
        "datawindow(units=0 color=16777215 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=600 )\n"
        "table(column=(type=char(20) updatewhereclause=yes name=fds_fjh dbname=\"v_cw_jkqd.fds_fjh\" )\n"
        "retrieve=\"SELECT v_cw_jkqd.fds_fjh FROM v_cw_jkqd\" )\n"
        "rectangle(name=r_1 band=detail x=0 y=0 width=0 height=0 visible=0 pen.color=0 )\n"
        "column(name=fds_fjh band=detail id=1 x=100 y=200 width=686 height=60 background.mode=2 background.color=16777215 )\n"
        "text(name=t_1 band=detail x=100 y=40 width=600 height=80 text=\"房号\" background.mode=2 background.color=16777215 )\n"
        "htmltable(border=1 )\n");
    ASSERT_EQ(dw::libraryImport(library(), QStringLiteral("d_cw_jktzd"), one, {}), 1);
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    w->ue_color(QStringLiteral("fds_fjh"), true);
    w->ue_color(QStringLiteral("t_1"), true);
    responder.answer(1, QStringLiteral("至少要保留一个字段!"));
    deleteMarked(w);
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("至少要保留一个字段!")});
    EXPECT_EQ(prop(w, QStringLiteral("t_1.type")), QStringLiteral("!"));
    EXPECT_EQ(prop(w, QStringLiteral("fds_fjh.id")), QStringLiteral("1"));
    EXPECT_EQ(select(w), QStringLiteral("SELECT v_cw_jkqd.fds_fjh FROM v_cw_jkqd"));
    expectRetrieves(w);
}

TEST_F(DesignerAddDb, ColumnIdsFollowTheColumnList)
{
    w_jktzd *w = designerOnSmallNotice();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->wf_changeid(QString(), QString()), QString());
    // After sm1 and fds_fjh left the list the others renumber after it; a name without a control
    // (fds_khmc) and one not in the text change nothing.
    w->is_sel = QStringList{QStringLiteral("fds_khmc"), QStringLiteral("sm10"), QStringLiteral("a801001001"), QStringLiteral("zz")};
    const QString text = w->wf_changeid(syntax(w), QString());
    dw::DataStore copy;
    ASSERT_EQ(copy.create(text), 1);
    EXPECT_EQ(copy.describe(QStringLiteral("sm10.id")), QStringLiteral("2"));
    EXPECT_EQ(copy.describe(QStringLiteral("a801001001.id")), QStringLiteral("3"));
    EXPECT_EQ(copy.describe(QStringLiteral("fds_fjh.id")), QStringLiteral("1"));
    EXPECT_EQ(copy.describe(QStringLiteral("sm1.id")), QStringLiteral("5"));
    EXPECT_EQ(copy.describe(QStringLiteral("t_1.text")), QStringLiteral("ABC 通知"));
    // After the canvas's own order the ids are those it has.
    EXPECT_EQ(w->wf_changeid(), syntax(w));
}

// End to end: a fee column added through the chooser and saved is printed by the notices.
TEST_F(DesignerAddDb, AFieldAddedAndSavedIsPrintedOnTheNotice)
{
    receivable(1, QStringLiteral("202612"), QStringLiteral("801002001"), QStringLiteral("37.65"));
    w_jktzd *w = open();
    ASSERT_TRUE(w);
    onChooser(pick(QStringLiteral("a801002001")));
    ASSERT_EQ(w->wf_add(QStringLiteral("Column"), 1500, 1140), QStringLiteral("a801002001"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_保存")));
    EXPECT_EQ(responder.beeps(), 1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_返回")));
    processEvents();
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_jktzd")));
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'\n').toStdString();

    // The notices read the library when they open.
    ui::findOpenWindow(QStringLiteral("w_jktzd_dy"))->close();
    processEvents();
    responder.onWindow(QStringLiteral("w_jktzd_query"), [](ui::Window *q) {
        type(q, QStringLiteral("em_2"), QStringLiteral("2026-12"));
        click(q, QStringLiteral("cb_1"));
    });
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_缴款通知单")));
    processEvents();
    auto *n = qobject_cast<w_jktzd_dy *>(ui::findOpenWindow(QStringLiteral("w_jktzd_dy")));
    ASSERT_TRUE(n);
    ASSERT_EQ(n->dw_2->rowCount(), 1);

    const QString pdf = QDir(outputDir()).filePath(QStringLiteral("jktzd_add_printed_%1.pdf").arg(int(db().dbms())));
    QFile::remove(pdf);
    responder.answerPrinter(1, pdf);
    responder.onWindow(QStringLiteral("w_dw_print_options"), [](ui::Window *o) {
        click(o, QStringLiteral("cb_printer"));
        click(o, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(n, QStringLiteral("m_operation_print")));
    processEvents();
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("2-101"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("37.65"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("158.15"))) << printed.toStdString();
}

} // namespace
