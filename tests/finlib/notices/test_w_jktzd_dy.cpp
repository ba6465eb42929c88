// The payment notices as the clerk reaches them from "缴款通知单": the library file checked, the
// query dialog at once, its choices as rows found in their order, full and overlay print read back
// from the PDF with the values typed on the previewed notices, the moves, the menu, Esc, resize.

#include "finlib/NoticeFixture.h"

#include "finlib/designer/w_jktzd.h"
#include "finlib/notices/w_jktzd_dy.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Schema.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "support/PdfText.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <algorithm>

using namespace vq;
using namespace vq::test;

namespace {

// A notice layout over the view: room, customer, month, total, the two fee items' amounts, the
// water usage, and the notice-wide text and number fields; `caption` tells the layouts apart.
QString noticeLayout(const QString &caption)
{
    const QString f = QStringLiteral("font.face=\"宋体\" font.height=-10 font.weight=400 font.charset=134 background.mode=1 background.color=536870912");
    QString s = QStringLiteral(
        "datawindow(units=0 color=16777215 processing=0 print.documentname=\"缴款通知单\" print.orientation=1 print.paper.size=11 )\n"
        "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=1000 )\n"
        "table(column=(type=char(20) name=fds_fjh dbname=\"v_cw_jkqd.fds_fjh\" )\n"
        "column=(type=char(60) name=fds_khmc dbname=\"v_cw_jkqd.fds_khmc\" )\n"
        "column=(type=char(6) name=fds_yf dbname=\"v_cw_jkqd.fds_yf\" )\n"
        "column=(type=decimal(2) name=a801001001 dbname=\"v_cw_jkqd.a801001001\" )\n"
        "column=(type=decimal(2) name=a801002001 dbname=\"v_cw_jkqd.a801002001\" )\n"
        "column=(type=decimal(2) name=d801002001 dbname=\"v_cw_jkqd.d801002001\" )\n"
        "column=(type=decimal(2) name=fdn_hjje dbname=\"v_cw_jkqd.fdn_hjje\" )\n"
        "column=(type=char(40) name=sm_bz dbname=\"sm_bz\" )\n"
        "column=(type=decimal(2) name=mj2 dbname=\"mj2\" )\n"
        "retrieve=\"SELECT v_cw_jkqd.fds_fjh, v_cw_jkqd.fds_khmc, v_cw_jkqd.fds_yf, v_cw_jkqd.a801001001, v_cw_jkqd.a801002001, "
        "v_cw_jkqd.d801002001, v_cw_jkqd.fdn_hjje, cast(null as varchar(40)) as sm_bz, cast(null as numeric(8,2)) as mj2 FROM v_cw_jkqd\" )\n"
        "text(name=t_1 band=detail x=100 y=20 width=1500 height=80 text=\"%1\" %2 )\n");
    s = s.arg(caption, f);
    const char *const columns[][2] = {{"fds_fjh", "1"}, {"fds_khmc", "2"}, {"fds_yf", "3"}, {"a801001001", "4"},
                                      {"a801002001", "5"}, {"d801002001", "6"}, {"fdn_hjje", "7"}, {"sm_bz", "8"}, {"mj2", "9"}};
    int y = 120;
    for (const auto &c : columns) {
        const bool amount = QByteArray(c[0]).startsWith('a') || QByteArray(c[0]).startsWith('d') || QByteArray(c[0]) == "fdn_hjje"
                            || QByteArray(c[0]) == "mj2";
        s += QStringLiteral("text(name=%1_t band=detail x=100 y=%2 width=400 height=70 text=\"%1:\" %3 )\n").arg(QLatin1String(c[0])).arg(y).arg(f);
        s += QStringLiteral("column(name=%1 band=detail id=%2 x=520 y=%3 width=900 height=70 %4tabsequence=%5 tag=\"%6\" %7 )\n")
                 .arg(QLatin1String(c[0]), QLatin1String(c[1]))
                 .arg(y)
                 .arg(amount ? QStringLiteral("format=\"##########0.00\" ") : QString())
                 .arg(QByteArray(c[0]).startsWith("sm") || QByteArray(c[0]).startsWith("mj") ? 10 : QByteArray(c[0]) == "fds_khmc" ? 20 : 0)
                 .arg(QByteArray(c[0]) == "mj2" ? QStringLiteral("1") : QStringLiteral("0"))
                 .arg(f);
        y += 90;
    }
    return s;
}

class NoticePrintDb : public NoticeDb {
protected:
    void SetUp() override
    {
        NoticeDb::SetUp();
        receivable(1, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("120.50"));
        receivable(1, QStringLiteral("202612"), QStringLiteral("801002001"), QStringLiteral("25.00"));
        receivable(1, QStringLiteral("202611"), QStringLiteral("801001001"), QStringLiteral("120.50"));
        receivable(2, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("300.00"));
        receivable(3, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("99.99"));
        receivable(4, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("10.01"));
        createNoticeView();
    }
    QString library() const { return workDir() + QStringLiteral("vqwy_td.pbl"); }
    void storeLayouts()
    {
        ASSERT_EQ(dw::libraryCreate(library()), 1);
        ASSERT_EQ(dw::libraryImport(library(), QStringLiteral("d_cw_jktzd"), noticeLayout(QStringLiteral("通知单正本")), {}), 1);
        ASSERT_EQ(dw::libraryImport(library(), QStringLiteral("d_cw_jktzd_td"), noticeLayout(QStringLiteral("通知单套打")), {}), 1);
    }
    // "缴款通知单" from the main menu; `dialog` answers the query dialog that comes up at once.
    w_jktzd_dy *reach(std::function<void(ui::Window *)> dialog)
    {
        if (!frame && !loginClerk())
            return nullptr;
        bool asked = false;
        responder.onWindow(QStringLiteral("w_jktzd_query"), [&, dialog](ui::Window *q) {
            asked = true;
            dialog(q);
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_缴款通知单")));
        processEvents();
        auto *w = qobject_cast<w_jktzd_dy *>(ui::findOpenWindow(QStringLiteral("w_jktzd_dy")));
        EXPECT_EQ(asked, w != nullptr);
        return w;
    }
    static void cancel(ui::Window *q) { ASSERT_TRUE(click(q, QStringLiteral("cb_2"))); }
    // The dialog filled as the clerk fills it; "" leaves a field as it is.
    static std::function<void(ui::Window *)> choose(const QString &project, const QString &kind, const QString &building,
                                                   const QString &name, const QString &room, const QString &month)
    {
        return [=](ui::Window *q) {
            auto *form = control<ui::DwControl>(q, QStringLiteral("dw_1"));
            if (!project.isEmpty())
                setField(form, QStringLiteral("fds_xmbm"), project);
            if (!kind.isEmpty())
                setField(form, QStringLiteral("fds_wylx"), kind);
            if (!building.isEmpty())
                setField(form, QStringLiteral("fds_dlbm"), building);
            if (!name.isEmpty())
                type(q, QStringLiteral("sle_1"), name);
            if (!room.isEmpty())
                type(q, QStringLiteral("sle_2"), room);
            if (!month.isEmpty())
                type(q, QStringLiteral("em_2"), month);
            click(q, QStringLiteral("cb_1"));
            if (ui::isValid(q))
                click(q, QStringLiteral("cb_2"));
        };
    }
    static QString rooms(w_jktzd_dy *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("fds_fjh")).trimmed();
        return out.join(u',');
    }
    // Prints from "数据打印", the options dialog sending the print into `pdf`.
    void printTo(w_jktzd_dy *w, const QString &pdf, bool go = true)
    {
        QFile::remove(pdf);
        responder.answerPrinter(1, pdf);
        responder.onWindow(QStringLiteral("w_dw_print_options"), [go](ui::Window *o) {
            click(o, QStringLiteral("cb_printer"));
            click(o, go ? QStringLiteral("cb_ok") : QStringLiteral("cb_cancel"));
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_print")));
        processEvents();
    }
    // Types on one notice of the preview as the clerk does: a click on the field there, the text,
    // then Enter or Tab.
    static void typeOnNotice(w_jktzd_dy *w, int row, const QString &column, const QString &text, int then)
    {
        ASSERT_TRUE(w->dw_1->printPreview());
        ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_1"), row, column, text));
        EXPECT_FALSE(w->dw_1->cellRect(row, column).isEmpty()) << "the notice's page is shown";
        key(w, QString(), then);
        processEvents();
        EXPECT_TRUE(w->dw_1->printPreview());
    }
};

TEST_F(NoticePrintDb, AMissingLibraryIsToldWithItsPathAndTheWindowClosesUnasked)
{
    responder.answer(1, QStringLiteral("不存在"));
    EXPECT_FALSE(reach(cancel));
    ASSERT_EQ(responder.messages().size(), 2);   // the view's "成功!" first
    EXPECT_EQ(responder.messages()[1].title, gs_ts);
    EXPECT_EQ(responder.messages()[1].text,
              QStringLiteral("文件") + gs_workpath + QStringLiteral("\\vqwy_td.pbl") + QStringLiteral("不存在,不能设置‘缴款通知单’"));
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_jktzd_dy")));
    for (const DialogCall &c : responder.calls())
        EXPECT_NE(c.kind, QStringLiteral("window")) << c.text.toStdString();
    // The query dialog's script was never called for.
    EXPECT_EQ(responder.pending(), 1);
    responder.clear();
}

TEST_F(NoticePrintDb, OpensAsAFrameOfItsOwnWithItsMenuAndTheDialogAtOnce)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), library()));
    w_jktzd_dy *w = reach(cancel);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("缴款通知单"));
    EXPECT_FALSE(w->isSheet());
    EXPECT_TRUE(w->mdi_1->subWindowList().isEmpty());
    // The shipped layout, one empty notice in print preview.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.text")), QStringLiteral("缴款通知单"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_TRUE(w->dw_1->printPreview());
    EXPECT_FALSE(w->dw_1->readOnly());
    EXPECT_FALSE(w->dw_2->isVisible());
    for (const char *hidden : {"ddlb_1", "cb_3", "cb_2", "st_2", "cb_1"})
        EXPECT_FALSE(control(w, QString::fromLatin1(hidden))->isVisible()) << hidden;

    ui::Menu *m = w->menu();
    ASSERT_TRUE(m);
    for (const char *name : {"m_operation_add", "m_operation_del", "m_operation_save", "m_operation_modify",
                             "m_operation_reselectrow", "m_operation_addcopy", "m_operation_refrash", "m_rept"}) {
        ui::MenuItem *i = m->find(QString::fromLatin1(name));
        ASSERT_TRUE(i) << name;
        EXPECT_FALSE(i->visible()) << name;
        EXPECT_FALSE(i->toolbarButtonShown()) << name;
    }
    for (const char *name : {"m_sj", "m_operation_query", "m_operation_print", "m_move_last"})
        EXPECT_TRUE(m->find(QString::fromLatin1(name))->visible()) << name;
    EXPECT_EQ(m->find(QStringLiteral("m_sj"))->text(), QStringLiteral("设计缴款单"));
    // "设计缴款单" opens the designer on the full notice, not waiting for it.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_sj")));
    ui::Window *designer = ui::findOpenWindow(QStringLiteral("w_jktzd"));
    ASSERT_TRUE(designer);
    EXPECT_EQ(static_cast<w_jktzd *>(designer)->is_dwoname, QStringLiteral("d_cw_jktzd"));
    designer->close();
    processEvents();

    // Resizing leaves the notices at their design size.
    const QSize shown = w->dw_1->size();
    w->resize(w->width() / 2, w->height() / 2);
    processEvents();
    EXPECT_EQ(w->dw_1->size(), shown);
    grab(w, QStringLiteral("jktzd_dy_empty.png"));

    // Escape closes it, and nothing was written.
    w->dw_1->setFocus();
    key(w, QStringLiteral("dw_1"), Qt::Key_Escape);
    EXPECT_FALSE(ui::isValid(w));
}

TEST_F(NoticePrintDb, TheDialogsChoicesFindTheirNoticesInBuildingUnitFloorAndRoomOrder)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), library()));
    const struct {
        const char *name, *project, *type, *building, *person, *room, *month, *found;
    } cases[] = {
        {"the_month_alone_unit_2_before_10", "", "", "", "", "", "2026-12", "2-101,10-101,1-203,1-101"},
        {"another_month", "", "", "", "", "", "2026-11", "2-101"},
        {"project_with_its_accounting_month", "001001", "", "", "", "", "", "2-101,10-101,1-203"},
        {"building_without_project", "", "", "001001002", "", "", "2026-12", "1-203"},
        {"type_by_name", "", "L2", "", "", "", "2026-12", "10-101"},
        {"a_quote_in_a_name", "", "", "", "O'Neil", "", "2026-12", "10-101"},
        {"a_name_of_spaces_only", "", "", "", "   ", "", "2026-12", "2-101,10-101,1-203,1-101"},
        {"room_contains_trimmed", "", "", "", "", " 101 ", "2026-12", "2-101,10-101,1-101"},
        {"name_and_room_together", "", "", "", "三", "101", "2026-12", "2-101"},
        {"project_then_building_of_another", "001001", "", "001002001", "", "", "2026-12", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w_jktzd_dy *w = reach(choose(QString::fromUtf8(c.project), QString::fromUtf8(c.type), QString::fromUtf8(c.building),
                                     QString::fromUtf8(c.person), QString::fromUtf8(c.room), QString::fromUtf8(c.month)));
        ASSERT_TRUE(w);
        EXPECT_EQ(rooms(w), QString::fromUtf8(c.found));
        w->forceClose();
        processEvents();
    }
}

TEST_F(NoticePrintDb, MonthsAreRefusedAsTheDialogSaysAndAProjectWithoutClosingEmptiesIt)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), library()));
    ASSERT_TRUE(loginClerk());
    // Each refused month keeps the dialog open; the one accepted after them finds its notices.
    QStringList shown;
    w_jktzd_dy *w = reach([&](ui::Window *q) {
        EXPECT_EQ(text(q, QStringLiteral("em_2")), reader().serverNow().toString(QStringLiteral("yyyy-MM")));
        for (const char *refused : {"1900-01", "0000-00", ""}) {
            responder.answer(1, QStringLiteral("请输入月份!"));
            static_cast<QLineEdit *>(control(q, QStringLiteral("em_2")))->clear();
            if (*refused)
                type(q, QStringLiteral("em_2"), QString::fromLatin1(refused));
            click(q, QStringLiteral("cb_1"));
            EXPECT_TRUE(ui::isValid(q)) << refused;
        }
        // A project that never had its initial closing: told, the month emptied, then refused.
        responder.answer(1, QStringLiteral("该项目尚未初始月结"));
        setField(control<ui::DwControl>(q, QStringLiteral("dw_1")), QStringLiteral("fds_xmbm"), QStringLiteral("001002"));
        shown << text(q, QStringLiteral("em_2"));
        responder.answer(1, QStringLiteral("请输入月份!"));
        click(q, QStringLiteral("cb_1"));
        EXPECT_TRUE(ui::isValid(q));
        type(q, QStringLiteral("em_2"), QStringLiteral("1900-02"));
        click(q, QStringLiteral("cb_1"));
    });
    ASSERT_TRUE(w);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(shown, QStringList{QStringLiteral("-")});
    EXPECT_EQ(w->query().month, QStringLiteral("190002"));
    EXPECT_EQ(w->query().project, QStringLiteral("001002"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);

    // A cancelled query keeps what is on show.
    responder.onWindow(QStringLiteral("w_jktzd_query"), choose({}, {}, {}, {}, {}, QStringLiteral("2026-12")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_query")));
    EXPECT_EQ(rooms(w), QStringLiteral("2-101,10-101,1-203,1-101"));
    responder.onWindow(QStringLiteral("w_jktzd_query"), cancel);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_query")));
    EXPECT_EQ(rooms(w), QStringLiteral("2-101,10-101,1-203,1-101"));

    // The moves, within the notices.
    const struct { const char *item; int row; } moves[] = {
        {"m_move_last", 4}, {"m_move_next", 4}, {"m_move_prior", 3}, {"m_move_first", 1}, {"m_move_prior", 1}, {"m_move_next", 2}};
    for (const auto &m : moves) {
        ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(m.item)));
        EXPECT_EQ(w->dw_1->getRow(), m.row) << m.item;
    }
}

TEST_F(NoticePrintDb, FullAndOverlayPrintShowEveryNoticeWithTheValuesTypedOnce)
{
    storeLayouts();
    for (int dylx : {0, 1}) {
        SCOPED_TRACE(dylx);
        execute("update tb_gy_tdmc set fdb_dylx = ? where fds_tdbm = '04'", {dylx});
        w_jktzd_dy *w = reach(choose({}, {}, {}, {}, {}, QStringLiteral("2026-12")));
        ASSERT_TRUE(w);
        ASSERT_EQ(w->dw_1->rowCount(), 4);
        EXPECT_EQ(w->dw_2->rowCount(), 4);
        EXPECT_EQ(w->dw_2->describe(QStringLiteral("t_1.text")), dylx == 0 ? QStringLiteral("通知单正本") : QStringLiteral("通知单套打"));
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(w->dw_2->getItemString(r, QStringLiteral("fds_fjh")), w->dw_1->getItemString(r, QStringLiteral("fds_fjh")));

        // Typed on the last notice and on the second, the text and the number reach every notice of
        // both; the customer typed on the third stays that notice's.
        typeOnNotice(w, 4, QStringLiteral("sm_bz"), QStringLiteral("请于月底前缴清"), Qt::Key_Tab);
        typeOnNotice(w, 2, QStringLiteral("mj2"), QStringLiteral("12.5"), Qt::Key_Return);
        typeOnNotice(w, 3, QStringLiteral("fds_khmc"), QStringLiteral("赵六"), Qt::Key_Tab);
        for (int r = 1; r <= 4; ++r) {
            for (ui::DwControl *dw : {w->dw_1, w->dw_2}) {
                EXPECT_EQ(dw->getItemString(r, QStringLiteral("sm_bz")), QStringLiteral("请于月底前缴清")) << r;
                EXPECT_EQ(dw->getItemNumber(r, QStringLiteral("mj2")), Decimal::fromString(QStringLiteral("12.5"))) << r;
            }
            // What the preview's page shows of the notice.
            EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), r, QStringLiteral("mj2")), QStringLiteral("12.50")) << r;
        }
        EXPECT_EQ(w->dw_1->getItemString(3, QStringLiteral("fds_khmc")), QStringLiteral("赵六"));
        EXPECT_EQ(w->dw_1->getItemString(4, QStringLiteral("fds_khmc")), QStringLiteral("王五"));
        grab(w, QStringLiteral("jktzd_dy_notices_%1.png").arg(dylx));

        const QString pdf = QDir(outputDir()).filePath(QStringLiteral("jktzd_dy_%1_%2.pdf").arg(dylx).arg(int(db().dbms())));
        printTo(w, pdf, false);
        EXPECT_FALSE(QFile::exists(pdf));
        printTo(w, pdf);
        const QString printed = pdfText(pdf);
        EXPECT_EQ(printed.count(dylx == 0 ? QStringLiteral("通知单正本") : QStringLiteral("通知单套打")), 4) << printed.toStdString();
        EXPECT_EQ(printed.count(QStringLiteral("请于月底前缴清")), 4);
        EXPECT_EQ(printed.count(QStringLiteral("12.50")), 4);
        EXPECT_EQ(printed.count(QStringLiteral("202612")), 4);
        const struct { const char *room, *customer, *items, *total; } notices[] = {
            {"2-101", "张三", "120.50 25.00", "145.50"}, {"10-101", "O'Neil", "300.00", "300.00"},
            {"1-203", dylx == 0 ? "赵六" : "李四", "99.99", "99.99"}, {"1-101", "王五", "10.01", "10.01"}};
        qsizetype at = 0;
        for (const auto &n : notices) {
            // In the order of the notices, each with its own values.
            const qsizetype here = printed.indexOf(QString::fromUtf8(n.room), at);
            ASSERT_GE(here, at) << n.room;
            const QString page = printed.mid(here, 600);
            EXPECT_TRUE(page.contains(QString::fromUtf8(n.customer))) << page.toStdString();
            EXPECT_TRUE(page.contains(QString::fromUtf8(n.total))) << page.toStdString();
            for (const QString &amount : QString::fromUtf8(n.items).split(u' '))
                EXPECT_TRUE(page.contains(amount)) << page.toStdString();
            at = here + 1;
        }
        w->forceClose();
        processEvents();
    }
}

// A payer on two rooms: 张三 (account Z1) pays for 2-101 and also, beside O'Neil, 50.00 for
// 10-101. Each room gets one notice per payer, five in all, printed once each.
class PayerOnTwoRoomsDb : public NoticePrintDb {
protected:
    void SetUp() override
    {
        NoticePrintDb::SetUp();
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_scbs) values ('D6', 'K1', 'R2', '0', 0)");
        execute("insert into tb_cw_ysmxb (fds_ysbm, fds_yf, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje, fdd_ysrq) "
                "values ('Y900001', '202612', 'R2', 'Z1', '801001001', 50, '2026-12-10')");
        db().commit();
    }
    // The notices of 2026-12 listed and printed, each compared whole.
    void printedOncePerRoomAndPayer(const char *file)
    {
        storeLayouts();
        w_jktzd_dy *w = reach(choose({}, {}, {}, {}, {}, QStringLiteral("2026-12")));
        ASSERT_TRUE(w);
        QStringList listed;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            listed << w->dw_1->getItemString(r, QStringLiteral("fds_fjh")).trimmed() + u' ' + w->dw_1->getItemString(r, QStringLiteral("fds_khmc")).trimmed()
                          + u' ' + w->dw_1->getItemNumber(r, QStringLiteral("fdn_hjje")).toString(2);
        EXPECT_EQ(listed, (QStringList{QStringLiteral("2-101 张三 145.50"), QStringLiteral("10-101 张三 50.00"), QStringLiteral("10-101 O'Neil 300.00"),
                                       QStringLiteral("1-203 李四 99.99"), QStringLiteral("1-101 王五 10.01")}));
        const QString pdf = QDir(outputDir()).filePath(QStringLiteral("%1_%2.pdf").arg(QLatin1String(file)).arg(int(db().dbms())));
        printTo(w, pdf);
        const QString printed = pdfText(pdf);
        // Two notices a page.
        const QString notice = QStringLiteral(
            "通知单正本\n"
            "fds_fjh:      %1\n"
            "fds_khmc:     %2\n"
            "fds_yf:       202612\n"
            "a801001001:   %3\n"
            "a801002001:   %4\n"
            "d801002001:   0.00\n"
            "fdn_hjje:     %5\n"
            "sm_bz:\n"
            "mj2:\n");
        const QString between = QStringLiteral("\n\n"), page = QStringLiteral("\f");
        const QString want = notice.arg(QStringLiteral("2-101"), QStringLiteral("张三"), QStringLiteral("120.50"), QStringLiteral("25.00"), QStringLiteral("145.50"))
                             + between
                             + notice.arg(QStringLiteral("10-101"), QStringLiteral("张三"), QStringLiteral("50.00"), QStringLiteral("0.00"), QStringLiteral("50.00"))
                             + page
                             + notice.arg(QStringLiteral("10-101"), QStringLiteral("O'Neil"), QStringLiteral("300.00"), QStringLiteral("0.00"), QStringLiteral("300.00"))
                             + between
                             + notice.arg(QStringLiteral("1-203"), QStringLiteral("李四"), QStringLiteral("99.99"), QStringLiteral("0.00"), QStringLiteral("99.99"))
                             + page
                             + notice.arg(QStringLiteral("1-101"), QStringLiteral("王五"), QStringLiteral("10.01"), QStringLiteral("0.00"), QStringLiteral("10.01"))
                             + page;
        EXPECT_EQ(printed, want) << printed.toStdString();
        w->forceClose();
        processEvents();
    }
};

TEST_F(PayerOnTwoRoomsDb, GetsOneNoticePerRoomAndPayer)
{
    printedOncePerRoomAndPayer("jktzd_dy_two_rooms");
}

// A database whose fee-item set-up made the view with the payer-account view's join, as it did
// before: the upgrade mends the join. PostgreSQL keeps the view's columns per fee item; SQLite
// cannot rebuild a view from its text and gets them back at the next fee-item save.
TEST_F(PayerOnTwoRoomsDb, TheUpgradeMendsAViewTheSetUpMadeBefore)
{
    QString error;
    QString old = cw::jkdSelect(&error);
    ASSERT_FALSE(old.isEmpty()) << error.toStdString();
    const QString ownRow = QStringLiteral("  inner join tb_zl_khzhb z on c.fds_zhbm = z.fds_zhbm\n  inner join tb_zl_khdab e on trim(z.fds_khbm) = trim(e.fds_khbm)\n");
    ASSERT_TRUE(old.contains(ownRow));
    old.replace(ownRow, QStringLiteral("  inner join v_zl_khzhb e on c.fds_zhbm = e.fds_zhbm\n"));
    execute(QStringLiteral("drop view v_cw_jkqd"));
    execute(QStringLiteral("create view v_cw_jkqd as\n") + old);
    ASSERT_EQ(db().selectValue(QStringLiteral("select count(*) from v_cw_jkqd where fds_yf = '202612' and fds_fcbm = 'R1'")).toInt(), 2);

    const QVector<Migration> all = Schema::registered();
    const auto m = std::find_if(all.cbegin(), all.cend(), [](const Migration &x) { return x.name == u"v_cw_jkqd_once_per_room"; });
    ASSERT_NE(m, all.cend());
    for (const QString &statement : Schema::split(Schema::translate(m->text(db().dbms()), db().dbms())))
        execute(statement);
    if (db().dbms() == Dbms::PostgreSQL) {
        EXPECT_EQ(Decimal::fromVariant(db().selectValue(QStringLiteral("select a801002001 from v_cw_jkqd where fds_yf = '202612' and fds_fcbm = 'R1'")))
                      .value_or(Decimal(-1))
                      .toString(2),
                  QStringLiteral("25.00"));
    } else {
        createNoticeView();
    }
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from v_cw_jkqd where fds_yf = '202612' and fds_fcbm = 'R1'")).toInt(), 1);
    printedOncePerRoomAndPayer("jktzd_dy_upgraded");
}

TEST_F(NoticePrintDb, SetValueCopiesTheTaggedInitialValuesIntoEveryShownNotice)
{
    storeLayouts();
    w_jktzd_dy *w = reach(choose({}, {}, {}, {}, {}, QStringLiteral("2026-12")));
    ASSERT_TRUE(w);
    ui::DwControl source(w);
    // Only the number field is tagged "1"; the text field's initial value stays out.
    QString layout = noticeLayout(QStringLiteral("初值"));
    layout.replace(QStringLiteral("name=mj2 dbname=\"mj2\""), QStringLiteral("name=mj2 dbname=\"mj2\" initial=\"8\""));
    layout.replace(QStringLiteral("name=sm_bz dbname=\"sm_bz\""), QStringLiteral("name=sm_bz dbname=\"sm_bz\" initial=\"备注\""));
    ASSERT_EQ(source.create(layout), 1);
    EXPECT_EQ(w->wf_setvalue(&source), 1);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(w->dw_1->getItemNumber(r, QStringLiteral("mj2")), Decimal(8)) << r;
        EXPECT_TRUE(w->dw_1->getItemString(r, QStringLiteral("sm_bz")).isEmpty()) << r;
    }
}

// The first start: no fee-item set-up has run, yet the notice view is there and the shipped
// notices list every room's month; a layout asking the view for a fee item it has not got yet is
// refused in the program's words, the database's own text kept in the error log.
class NoticeFirstStartDb : public NoticePrintDb {
protected:
    void SetUp() override
    {
        NoticeDb::SetUp();
        receivable(1, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("120.50"));
        receivable(2, QStringLiteral("202612"), QStringLiteral("801001001"), QStringLiteral("300.00"));
    }
    QStringList logged()
    {
        QStringList out;
        auto c = reader().open(QStringLiteral("select err_where, err_message from tb_gy_errmsg"));
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + u'|' + c->value(1).toString().trimmed();
        return out;
    }
};

TEST_F(NoticeFirstStartDb, TheViewIsThereAndAFailedReadIsToldInChineseAndLogged)
{
    EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from v_cw_jkqd where fdn_hjje > 0")).toInt(), 2);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), library()));
    w_jktzd_dy *w = reach(choose({}, {}, {}, {}, {}, QStringLiteral("2026-12")));
    ASSERT_TRUE(w);
    EXPECT_EQ(rooms(w), QStringLiteral("2-101,10-101"));
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'\n').toStdString();
    w->forceClose();
    processEvents();
    EXPECT_EQ(logged(), QStringList());

    QFile::remove(library());
    storeLayouts();
    responder.answer(1, QStringLiteral("读取数据失败"));
    w = reach(choose({}, {}, {}, {}, {}, QStringLiteral("2026-12")));
    ASSERT_TRUE(w);
    EXPECT_EQ(rooms(w), QString()) << "no notice found";
    ASSERT_EQ(responder.messageTexts(), QStringList{QStringLiteral("读取数据失败！\n详细原因已记入系统出错日志。")});
    const QStringList rows = logged();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("读取数据失败！|"))) << rows.first().toStdString();
    EXPECT_TRUE(rows.first().contains(QStringLiteral("801001001"))) << "the database's text names the column it lacks";
}

} // namespace
