// The report browser as its callers open it, by name with a gstru_cs: the title from the
// catalogue, the header line, read-only, the menu switches, the condition whose values are bound,
// preview, and printing through the print options to a PDF file, read back with pdftotext.

#include "support/SessionFixture.h"

#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DwRegistry.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/w_dw_print_options.h"
#include "support/PdfText.h"
#include "syslib/settings/gstru_cs.h"
#include "syslib/reports/w_rept_borw.h"

#include <QFile>

using namespace vq;
using namespace vq::test;

namespace {

// A list report over the currencies, titled and with a header line, as the browser's reports are.
const char *const kReport =
    "datawindow(units=0 color=16777215 processing=0 print.orientation=2 )\n"
    "header(height=500 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=76 )\n"
    "table(column=(type=char(3) key=yes name=fds_bzbm dbname=\"tb_cw_bzb.fds_bzbm\" )\n"
    "column=(type=char(16) name=fds_bzmc dbname=\"tb_cw_bzb.fds_bzmc\" )\n"
    "column=(type=decimal(3) name=fdn_bzhl dbname=\"tb_cw_bzb.fdn_bzhl\" )\n"
    "retrieve=\"select fds_bzbm, fds_bzmc, fdn_bzhl from tb_cw_bzb where fdb_scbs = 0 order by fds_bzbm\" update=\"tb_cw_bzb\" "
    "updatewhere=0 updatekeyinplace=no )\n"
    "text(name=rept_title band=header x=10 y=4 width=1500 height=360 text=\"设计标题\" alignment=2 font.face=\"宋体\" "
    "font.height=-12 font.charset=134 )\n"
    "text(name=t_bz band=header x=10 y=370 width=1500 height=56 text=\"设计表头\" font.face=\"宋体\" font.height=-9 "
    "font.charset=134 )\n"
    "text(name=fds_bzmc_t band=header x=300 y=436 width=400 height=56 text=\"币种名称\" font.face=\"宋体\" font.height=-9 "
    "font.charset=134 )\n"
    "column(name=fds_bzbm band=detail id=1 x=10 y=4 width=200 height=64 tabsequence=10 font.face=\"宋体\" font.height=-9 "
    "font.charset=134 )\n"
    "column(name=fds_bzmc band=detail id=2 x=300 y=4 width=400 height=64 tabsequence=20 font.face=\"宋体\" font.height=-9 "
    "font.charset=134 )\n"
    "column(name=fdn_bzhl band=detail id=3 x=800 y=4 width=300 height=64 tabsequence=30 format=\"#0.000\" "
    "font.face=\"宋体\" font.height=-9 font.charset=134 )\n";

gstru_cs parm(const QStringList &texts, const QVariantList &values = {})
{
    gstru_cs p;
    for (int i = 0; i < texts.size(); ++i)
        if (!texts[i].isNull())
            p.s[i + 1] = texts[i];
    if (p.s.size() < texts.size())
        p.s[int(texts.size())] = QString();
    p.values = values;
    return p;
}

} // namespace

class ReportBrowserDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        // The server's date is read through the operators' table.
        addSuperUser(QStringLiteral("S1"));
        dw::registerLayout(QStringLiteral("d_test_bzlb"), QString::fromUtf8(kReport), Registration::Replace);
        ASSERT_EQ(db().execute("update tb_gy_xtcsb set fds_dybt = ?", {QStringLiteral("总部")}), 0);
        ASSERT_EQ(db().execute("insert into tb_gy_bbmc (fds_bbbm, fds_bbmc, fdn_dyfx, fdn_dysz) values ('000991', ?, 1, 9)",
                               {QStringLiteral("币种一览")}),
                  0);
        ASSERT_EQ(db().execute("insert into tb_cw_bzb (fds_bzbm, fds_bzmc, fds_bzsx, fds_zjm, fdn_bzhl) values "
                               "('002', '美元', 'USD', 'MY', 7.125), ('003', ?, 'X', 'X', 0.5)",
                               {QStringLiteral("it's;币")}),
                  0);
        db().commit();
    }
    w_rept_borw *openBrowser(const gstru_cs &p)
    {
        auto *w = dynamic_cast<w_rept_borw *>(ui::openWindow(QStringLiteral("w_rept_borw"), QVariant::fromValue(p)));
        EXPECT_TRUE(w);
        return w;
    }
    static QString objectText(w_rept_borw *w, const char *object)
    {
        return w->dw_1->describe(QString::fromLatin1(object) + QStringLiteral(".text"));
    }
    static QStringList names(w_rept_borw *w)
    {
        QStringList out;
        for (int r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("fds_bzmc")).trimmed();
        return out;
    }
    static bool itemEnabled(w_rept_borw *w, const char *name)
    {
        return w->menu()->find(QString::fromUtf8(name))->isEffectivelyEnabled();
    }
    // Chooses a print item of the browser's menu and answers the print options dialog: to a PDF file
    // when `pdf` is given, cancel when `ok` is false. The report code the dialog was handed.
    QString print(w_rept_borw *w, const char *item, const QString &pdf, bool ok = true)
    {
        QString code = QStringLiteral("(none)");
        responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
            code = static_cast<ui::w_dw_print_options *>(dlg)->parm.bbbm;
            if (!pdf.isEmpty()) {
                click(dlg, QStringLiteral("rb_pdf"));
                type(dlg, QStringLiteral("sle_file"), pdf);
            }
            click(dlg, ok ? QStringLiteral("cb_ok") : QStringLiteral("cb_cancel"));
        });
        EXPECT_TRUE(chooseMenu(w, QString::fromUtf8(item)));
        processEvents();
        return code;
    }
};

TEST_F(ReportBrowserDb, OpeningTitlesHeadsAndLocksTheReportByItsCode)
{
    const QString date = reader().serverNow().toString(QStringLiteral("yyyy-MM-dd"));
    struct Case {
        QStringList s;
        QString title, header, readonly;
        bool layoutItems, query;
    };
    const Case cases[] = {
        {{"T", "T", "d_test_bzlb", "", QString(), "000991", "缴款号：0001"}, "\r\n\n\n总部币种一览", "缴款号：0001", "yes", true, true},
        {{"T", "T", "d_test_bzlb", "***", QString(), "000017", ""}, "\r\n总部催款通知单", "设计表头", "yes", true, true},
        {{"T", "T", "d_test_bzlb"}, "\r\n总部", "设计表头", "yes", true, true},
        {{"F", "T", "d_test_bzlb", "", "", "000022", "x"}, "\r\n\n\n总部", "x", "no", false, true},
        {{"T", "T", "d_test_bzlb", "", "", "000103", "月报"}, "\r\n\n\n总部", "月报           打印日期：" + date, "yes", true, true},
        {{"T", "T", "d_test_bzlb", "", "", "000991", "", "", "F"}, "\r\n\n\n总部币种一览", "设计表头", "yes", true, false},
        {{"T", "T", "d_test_bzlb", "", "", "000991", "", "", "T"}, "\r\n\n\n总部币种一览", "设计表头", "yes", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.s.join(QLatin1Char('|')).toStdString());
        w_rept_borw *w = openBrowser(parm(c.s));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->title(), QStringLiteral("报表浏览"));
        EXPECT_EQ(objectText(w, "rept_title"), c.title);
        EXPECT_EQ(objectText(w, "t_bz"), c.header);
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.readonly")), c.readonly);
        EXPECT_EQ(itemEnabled(w, "m_zdxz"), c.layoutItems);
        EXPECT_EQ(itemEnabled(w, "m_尺寸保存"), c.layoutItems);
        EXPECT_EQ(itemEnabled(w, "m_cx"), c.query);
        EXPECT_FALSE(w->menu()->find(QStringLiteral("m_js"))->visible());
        EXPECT_EQ(names(w), (QStringList{"人民币", "美元", "it's;币"}));
        w->close();
        processEvents();
    }
}

TEST_F(ReportBrowserDb, TheConditionTakesItsValuesBoundAndRefreshDropsIt)
{
    // A value that would end a quoted literal and start a statement stays a value.
    w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_bzlb", "fds_bzmc = ? or fdn_bzhl > ?", "", "000991", ""},
                                      {QStringLiteral("it's;币"), 5}));
    ASSERT_TRUE(w);
    EXPECT_EQ(names(w), (QStringList{"美元", "it's;币"}));
    w->trigger(QStringLiteral("ue_action_refresh"));
    EXPECT_EQ(names(w), (QStringList{"人民币", "美元", "it's;币"}));
    EXPECT_EQ(reader().selectValue("select count(*) from tb_cw_bzb").toInt(), 3);

    // A filter is read only from a record of more than eight texts.
    w->close();
    w = openBrowser(parm({"T", "T", "d_test_bzlb", "", "", "000991", "", "fds_bzbm <> '001'"}));
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    w->close();
    w = openBrowser(parm({"T", "T", "d_test_bzlb", "", "", "000991", "", "fds_bzbm <> '001'", "T"}));
    EXPECT_EQ(names(w), (QStringList{"美元", "it's;币"}));
}

TEST_F(ReportBrowserDb, PrintingGoesThroughTheOptionsToAPdfFile)
{
    w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_bzlb", "fdn_bzhl >= ?", "", "000991", "缴款号：0007   收费员：李四"},
                                      {1}));
    ASSERT_TRUE(w);
    // The catalogue's page set-up is on the report from the open.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.print.orientation")), QStringLiteral("1"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("datawindow.print.paper.size")), QStringLiteral("9"));

    const QString cancelled = workDir() + QStringLiteral("cancelled.pdf");
    EXPECT_EQ(print(w, "m_dy", cancelled, false), QString());
    EXPECT_FALSE(QFile::exists(cancelled));

    const QString pdf = workDir() + QStringLiteral("report");
    EXPECT_EQ(print(w, "m_dy", pdf), QString());
    ASSERT_TRUE(QFile::exists(pdf + QStringLiteral(".pdf")));
    // pdftotext gives full-width colons as plain ones once normalised, and spaces as it lays them out.
    const QString text = pdfText(pdf + QStringLiteral(".pdf")).simplified();
    for (const QString &shown : {QStringLiteral("总部币种一览"), QStringLiteral("缴款号:0007 收费员:李四"), QStringLiteral("币种名称"),
                                 QStringLiteral("001"), QStringLiteral("002 美元 7.125")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("0.500"))) << text.toStdString();

    // Print settings hand the dialog the report code; the file chosen before stays chosen.
    QFile::remove(pdf + QStringLiteral(".pdf"));
    EXPECT_EQ(print(w, "m_sz", QString()), QStringLiteral("000991"));
    EXPECT_TRUE(QFile::exists(pdf + QStringLiteral(".pdf")));
    shot(w, QStringLiteral("w_rept_borw.png"));
}

TEST_F(ReportBrowserDb, PreviewTogglesAndEscapeCloses)
{
    w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_bzlb", "", "", "000991", ""}));
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_yl")));
    EXPECT_TRUE(w->dw_1->printPreview());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_yl")));
    EXPECT_FALSE(w->dw_1->printPreview());
    // Items whose commands the browser does not have yet say so and change nothing.
    for (const char *item : {"m_dc", "m_zdxz"}) {
        responder.answer(1, QStringLiteral("该功能暂未提供！"));
        ASSERT_TRUE(chooseMenu(w, QString::fromUtf8(item)));
        EXPECT_EQ(responder.pending(), 0) << item;
    }
    key(w, QStringLiteral("dw_1"), Qt::Key_Escape);
    processEvents();
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_rept_borw")));
}
