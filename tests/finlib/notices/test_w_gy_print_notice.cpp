// The template print window as the payment notices use it: template "04", the library gs_workpath +
// gs_tdfile, the pages in page-number order, the display or the print layout printed by the print
// type (read back from the PDF), the moves of the fields and the tagged initial values.

#include "support/PdfText.h"
#include "support/SessionFixture.h"

#include "finlib/notices/w_jktzd_dy.h"
#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/LayoutLibrary.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "syslib/printing/w_gy_print.h"

#include <QFile>
#include <QFileInfo>

using namespace vq;
using namespace vq::test;

namespace {

QStringList items(ui::DropDownListBox *ddlb)
{
    QStringList out;
    for (int i = 1; i <= ddlb->count(); ++i)
        out << ddlb->text(i);
    return out;
}

// A page layout over the template table: a caption and the template's name.
QString pageLayout(const QString &caption, const QString &file = QString())
{
    return QStringLiteral(
               "datawindow(units=0 color=16777215 processing=0 print.documentname=\"%2\"%3 )\n"
               "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=200 )\n"
               "table(column=(type=char(6) name=fds_tdbm dbname=\"tb_gy_tdmc.fds_tdbm\" )\n"
               "column=(type=char(30) name=fds_tdmc dbname=\"tb_gy_tdmc.fds_tdmc\" )\n"
               "retrieve=\"select fds_tdbm, fds_tdmc from tb_gy_tdmc\" )\n"
               "text(name=t_1 band=detail x=100 y=20 width=800 height=80 text=\"%1\" font.face=\"宋体\" font.height=-12 )\n"
               "column(name=fds_tdmc band=detail id=2 x=1000 y=20 width=1200 height=80 font.face=\"宋体\" font.height=-12 )\n")
        .arg(caption, caption, file.isEmpty() ? QString() : QStringLiteral(" print.filename=\"%1\"").arg(file));
}

} // namespace

class GyPrintDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        addSuperUser(QStringLiteral("PW"));
    }
    QString library() const { return workDir() + QStringLiteral("vqwy_td.pbl"); }
    // The notice window from the main menu, its query dialog closed unanswered.
    w_gy_print *openNotice()
    {
        if (!frame)
            frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("pw"));
        if (!frame)
            return nullptr;
        responder.onWindow(QStringLiteral("w_jktzd_query"), [](ui::Window *q) { click(q, QStringLiteral("cb_2")); });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_缴款通知单")));
        processEvents();
        return qobject_cast<w_gy_print *>(ui::findOpenWindow(QStringLiteral("w_jktzd_dy")));
    }
    // "数据打印", the options dialog going ahead: dw_2 goes to the program's printer.
    static void print(w_gy_print *w)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_print")));
        processEvents();
    }
    static void choosePage(w_gy_print *w, int index)
    {
        w->ddlb_1->setCurrentIndex(index - 1);
        Q_EMIT w->ddlb_1->activated(index - 1);
    }
    // The program's printer set to a PDF file from the main menu's printer set-up.
    void printInto(const QString &pdf)
    {
        responder.answerPrinter(1, pdf);
        goAhead();
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_system_printset")));
    }
    // The print options dialog of every later print goes ahead.
    void goAhead()
    {
        for (int i = 0; i < 3; ++i)
            responder.onWindow(QStringLiteral("w_dw_print_options"), [](ui::Window *o) { click(o, QStringLiteral("cb_ok")); });
    }
    ui::Frame *frame = nullptr;
};

TEST_F(GyPrintDb, TheDeliveredNoticeTemplateOpensOnItsShippedFirstPage)
{
    // The delivered templates, and every delivered page's layouts in the shipped library.
    QVariantList row;
    ASSERT_EQ(reader().selectInto("select count(*), max(case when fds_tdbm = '01' then fds_yzmc end) from tb_gy_tdmc "
                                  "where fds_tdbm in ('01', '02', '03', '04')", {}, row), 0);
    EXPECT_EQ(row.value(0).toInt(), 4);
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("收据示范"));
    const QString shipped = QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl");
    std::unique_ptr<Cursor> pages = reader().open("select fds_xsck, fds_sjck from tb_gy_tdyz where fdb_csbs = 1");
    int delivered = 0;
    while (pages->fetch() == 0) {
        ++delivered;
        for (int i = 0; i < 2; ++i)
            EXPECT_FALSE(dw::libraryExport(shipped, pages->value(i).toString()).isEmpty()) << pages->value(i).toString().toStdString();
    }
    pages.reset();
    EXPECT_GE(delivered, 1);

    // Without the library file the notice window closes itself.
    responder.answer(1, QStringLiteral("不存在,不能设置‘缴款通知单’"));
    EXPECT_FALSE(openNotice());
    EXPECT_EQ(responder.pending(), 1);   // its query dialog never came
    responder.clear();

    ASSERT_TRUE(QFile::copy(shipped, library()));
    w_gy_print *w = openNotice();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->is_yzmc, QStringLiteral("缴款通知单"));
    EXPECT_EQ(w->is_dylx, QStringLiteral("0"));
    EXPECT_EQ(items(w->ddlb_1), QStringList{QStringLiteral("第一页")});
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.text")), QStringLiteral("缴款通知单"));
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("t_1.text")), QStringLiteral("缴款通知单"));
    EXPECT_FALSE(w->dw_2->isVisible());
    EXPECT_FALSE(w->cb_1->isVisible());

    // The plain window reads the default library, which lists no page of a template it has not.
    w_gy_print *plain = qobject_cast<w_gy_print *>(ui::openSheet(QStringLiteral("w_gy_print"), {}, frame));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->is_pbl, workDir() + QStringLiteral("vqsl_td.pbl"));
    EXPECT_EQ(plain->ddlb_1->count(), 0);
    EXPECT_EQ(plain->title(), QStringLiteral("报表打印"));

    // The hidden printer set-up button opens w_print, the program's printer dialog.
    responder.answerPrinter(0);
    w->cb_1->trigger(QStringLiteral("clicked"));
    ASSERT_FALSE(responder.calls().isEmpty());
    EXPECT_EQ(responder.calls().back().kind, QStringLiteral("printer"));
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_print")));

    // Escape in the shown page closes the window.
    w->dw_1->setFocus();
    key(w, QStringLiteral("dw_1"), Qt::Key_Escape);
    EXPECT_FALSE(ui::isValid(w));
}

TEST_F(GyPrintDb, PagesInPageNumberOrderPrintTheirDisplayOrPrintLayoutByPrintType)
{
    // Three pages of a sample, added out of order, whose names would sort otherwise.
    ASSERT_EQ(dw::libraryCreate(library()), 1);
    const QString named = QDir(outputDir()).filePath(QStringLiteral("gy_print_named_%1.pdf").arg(int(db().dbms())));
    QFile::remove(named);
    const struct { const char *page; int number; const char *show, *print; } pages[] = {
        {"甲", 3, "显示甲", "套打甲"}, {"乙", 2, "显示乙", "套打乙"}, {"丙", 1, "显示丙", "套打丙"}};
    for (const auto &p : pages) {
        const QString page = QString::fromUtf8(p.page);
        ASSERT_EQ(dw::libraryImport(library(), QStringLiteral("d_show_") + QString::number(p.number), pageLayout(QString::fromUtf8(p.show)), {}), 1);
        ASSERT_EQ(dw::libraryImport(library(), QStringLiteral("d_print_") + QString::number(p.number),
                                    pageLayout(QString::fromUtf8(p.print), p.number == 3 ? named : QString()), {}),
                  1);
        ASSERT_EQ(db().execute("insert into tb_gy_tdyz (fds_tdbm, fds_yzmc, fds_ys, fdn_szym, fds_xsck, fds_sjck) values ('04', ?, ?, ?, ?, ?)",
                               {QStringLiteral("测试样张"), page, p.number, QStringLiteral("d_show_%1").arg(p.number),
                                QStringLiteral("d_print_%1").arg(p.number)}),
                  0) << db().SQLErrText.toStdString();
    }
    ASSERT_EQ(db().execute("update tb_gy_tdmc set fds_yzmc = ?, fds_tdmc = 'MiXeD' where fds_tdbm = '04'", {QStringLiteral("测试样张")}), 0);

    w_gy_print *w = openNotice();
    ASSERT_TRUE(w);
    EXPECT_EQ(items(w->ddlb_1), (QStringList{QStringLiteral("丙"), QStringLiteral("乙"), QStringLiteral("甲")}));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.text")), QStringLiteral("显示丙"));
    EXPECT_EQ(w->dw_1->rowCount(), 1);   // the empty notice form

    // A condition with a literal in mixed case finds its row as written; both controls retrieve
    // under it, then hold their own statement again.
    const QString own = w->dw_1->dataStore()->getSQLSelect();
    w->dw_1->trigger(QStringLiteral("ue_changewhere"), {QStringLiteral("fds_tdmc = 'MiXeD'")});
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_TRUE(w->dw_1->readOnly());
    EXPECT_EQ(w->dw_1->dataStore()->getSQLSelect(), own);
    EXPECT_EQ(w->wf_setwhere(w->dw_1, QStringLiteral("FDS_TDMC = ?"), {QStringLiteral("mixed")}), 0);
    w->dw_1->trigger(QStringLiteral("ue_changewhere"), {QString()});
    EXPECT_EQ(w->dw_1->rowCount(), 4);

    // Print type 0: the displayed page goes to the program's printer.
    const QString pdf = QDir(outputDir()).filePath(QStringLiteral("gy_print_%1.pdf").arg(int(db().dbms())));
    printInto(pdf);
    choosePage(w, 2);
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.text")), QStringLiteral("显示乙"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    w->wf_setwhere(w->dw_2, QStringLiteral("fds_tdbm = ?"), {QStringLiteral("04")});
    QFile::remove(pdf);
    print(w);
    QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("显示乙")) && text.contains(QStringLiteral("MiXeD"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("套打乙"))) << text.toStdString();

    // Print type 1: the page's print layout, read when the page is loaded.
    ASSERT_EQ(db().execute("update tb_gy_tdmc set fdb_dylx = 1 where fds_tdbm = '04'"), 0);
    choosePage(w, 2);
    EXPECT_EQ(w->is_dylx, QStringLiteral("1"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("t_1.text")), QStringLiteral("显示乙"));
    w->dw_1->trigger(QStringLiteral("ue_changewhere"), {QStringLiteral("fds_tdbm = '04'")});
    QFile::remove(pdf);
    print(w);
    text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("套打乙")) && text.contains(QStringLiteral("MiXeD"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("显示乙"))) << text.toStdString();

    // A print layout naming its print file prints there instead.
    choosePage(w, 3);
    w->dw_1->trigger(QStringLiteral("ue_changewhere"), {QStringLiteral("fds_tdbm = '04'")});
    QFile::remove(pdf);
    print(w);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    text = pdfText(named);
    EXPECT_TRUE(text.contains(QStringLiteral("套打甲"))) << text.toStdString();

    // Another sample of the template: its pages, the first loaded.
    w->wf_yzmc(QStringLiteral("缴款通知单"));
    EXPECT_EQ(items(w->ddlb_1), QStringList{QStringLiteral("第一页")});
    EXPECT_EQ(w->is_yzmc, QStringLiteral("缴款通知单"));
}

TEST_F(GyPrintDb, AStatementWithoutFromIsToldOnceAndNotRetrieved)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/vqwy_td.pbl"), library()));
    w_gy_print *w = openNotice();
    ASSERT_TRUE(w);
    w->dw_1->setDataObject(QStringLiteral("d_printsetup"));
    responder.answer(1, QStringLiteral("数据窗口构造语法有错，无法加载指定条件!"));
    EXPECT_EQ(w->wf_setwhere(w->dw_1, QStringLiteral("aaa = 1")), -1);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].text, QStringLiteral("数据窗口构造语法有错，无法加载指定条件!\r\n\n提取数据失败....!"));
    EXPECT_EQ(w->wf_setwhere(nullptr, QStringLiteral("aaa = 1")), -1);
    EXPECT_EQ(responder.messages().size(), 1);
}

TEST_F(GyPrintDb, MovesColumnsAndComputedFieldsAndCopiesTaggedInitialValues)
{
    ASSERT_EQ(dw::libraryCreate(library()), 1);
    const QString layout = QStringLiteral(
        "datawindow(units=0 processing=0 )\nheader(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=200 )\n"
        "table(column=(type=char(6) name=fds_tdbm dbname=\"tb_gy_tdmc.fds_tdbm\" initial=\"99\" )\n"
        "column=(type=char(30) name=fds_tdmc dbname=\"tb_gy_tdmc.fds_tdmc\" initial=\"预设\" )\n"
        "retrieve=\"select fds_tdbm, fds_tdmc from tb_gy_tdmc\" )\n"
        "text(name=t_1 band=detail x=10 y=20 width=200 height=60 text=\"标签\" )\n"
        "column(name=fds_tdbm band=detail id=1 x=300 y=20 width=200 height=60 tag=\"0\" )\n"
        "column(name=fds_tdmc band=detail id=2 x=600 y=20 width=400 height=60 tag=\"1\" )\n"
        "compute(name=c_1 band=detail x=1100 y=20 width=200 height=60 expression=\"1\" )\n");
    ASSERT_EQ(dw::libraryImport(library(), QStringLiteral("d_page"), layout, {}), 1);
    ASSERT_EQ(db().execute("update tb_gy_tdyz set fds_xsck = 'd_page', fds_sjck = 'd_page' where fds_tdbm = '04'"), 0);
    w_gy_print *w = openNotice();
    ASSERT_TRUE(w);
    auto at = [w](const char *object, const char *axis) {
        return w->dw_1->describe(QStringLiteral("%1.%2").arg(QLatin1String(object), QLatin1String(axis))).toInt();
    };
    w->wf_movexy(Decimal::fromString(QStringLiteral("12.6")), 1);
    w->wf_movexy(Decimal(-8), 2);
    w->wf_movexy(Decimal(500), 3);
    EXPECT_EQ(at("fds_tdbm", "x"), 313);
    EXPECT_EQ(at("c_1", "x"), 1113);
    EXPECT_EQ(at("fds_tdmc", "y"), 12);
    EXPECT_EQ(at("t_1", "x"), 10);
    EXPECT_EQ(at("t_1", "y"), 20);
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("fds_tdbm.x")).toInt(), 300);

    // Only the column tagged "1" takes its initial value, into dw_1's current row.
    w->wf_movexy(Decimal(0), 1);
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    w->dw_1->setRow(1);
    w->dw_1->setItem(1, QStringLiteral("fds_tdbm"), QStringLiteral("01"));
    EXPECT_EQ(w->wf_setini(w->dw_2), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_tdmc")), QStringLiteral("预设"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_tdbm")), QStringLiteral("01"));
}
