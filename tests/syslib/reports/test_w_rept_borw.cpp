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

#include <QDir>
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
        {{"F", "T", "d_test_bzlb", "", "", "000022", "x"}, "\r\n\n\n总部收费标准交叉表", "x", "no", false, true},
        {{"T", "T", "d_test_bzlb", "", "", "000103", "月报"}, "\r\n\n\n总部收费期间明细表", "月报           打印日期：" + date, "yes", true, true},
        {{"T", "T", "d_test_bzlb", "", "", "000990", ""}, "\r\n\n\n总部", "设计表头", "yes", true, true},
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

TEST_F(ReportBrowserDb, TheConditionTakesItsValuesBoundAndKeepsItsScope)
{
    // A value that would end a quoted literal and start a statement stays a value.
    w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_bzlb", "fds_bzmc = ? or fdn_bzhl > ?", "", "000991", ""},
                                      {QStringLiteral("it's;币"), 5}));
    ASSERT_TRUE(w);
    EXPECT_EQ(names(w), (QStringList{"美元", "it's;币"}));
    // A refresh, and the query dialog's retrieval, stay within the opener's scope.
    w->trigger(QStringLiteral("ue_action_refresh"));
    EXPECT_EQ(names(w), (QStringList{"美元", "it's;币"}));
    responder.onWindow(QStringLiteral("wroot_dw_query"), [](ui::Window *dlg) {
        shot(dlg, QStringLiteral("wroot_dw_query.png"));
        click(dlg, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_cx")));
    processEvents();
    EXPECT_EQ(names(w), (QStringList{"美元", "it's;币"}));
    EXPECT_EQ(responder.pending(), 0);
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

    // A print that cannot be written is told.
    responder.answer(1, QStringLiteral("打印失败!"));
    print(w, "m_dy", workDir() + QStringLiteral("no/such/folder/report"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReportBrowserDb, PreviewTogglesAndEscapeCloses)
{
    w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_bzlb", "", "", "000991", ""}));
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_yl")));
    EXPECT_TRUE(w->dw_1->printPreview());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_yl")));
    EXPECT_FALSE(w->dw_1->printPreview());
    key(w, QStringLiteral("dw_1"), Qt::Key_Escape);
    processEvents();
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_rept_borw")));
}

namespace {

// The report for the column layout: captions of every kind, a hidden column, a computed field.
const char *const kFields =
    "datawindow(units=0 color=16777215 processing=0 )\n"
    "header(height=500 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=76 )\n"
    "table(column=(type=char(3) key=yes name=fds_bzbm dbname=\"tb_cw_bzb.fds_bzbm\" )\n"
    "column=(type=char(16) name=fds_bzmc dbname=\"tb_cw_bzb.fds_bzmc\" )\n"
    "column=(type=decimal(3) name=fdn_bzhl dbname=\"tb_cw_bzb.fdn_bzhl\" )\n"
    "column=(type=char(8) name=fds_bzsx dbname=\"tb_cw_bzb.fds_bzsx\" initial=\"Usd\" )\n"
    "column=(type=char(8) name=fds_zjm dbname=\"tb_cw_bzb.fds_zjm\" )\n"
    "retrieve=\"select fds_bzbm, fds_bzmc, fdn_bzhl, fds_bzsx, fds_zjm from tb_cw_bzb order by fds_bzbm\" )\n"
    "text(name=rept_title band=header x=10 y=4 width=1500 height=360 text=\"标题\" )\n"
    "text(name=fds_bzbm_t band=header x=10 y=400 width=200 height=56 text=\"编码：\" )\n"
    "text(name=fds_bzmc_t band=header x=300 y=400 width=400 height=56 text=\" 名称:  \" )\n"
    "text(name=fdn_bzhl_t band=header x=800 y=400 width=300 height=56 text=\"Rate\" )\n"
    "text(name=fds_zjm_t band=header x=1600 y=400 width=200 height=56 text=\"!\" )\n"
    "column(name=fds_bzbm band=detail id=1 x=10 y=4 width=200 height=64 )\n"
    "column(name=fds_bzmc band=detail id=2 x=300 y=4 width=400 height=64 )\n"
    "column(name=fdn_bzhl band=detail id=3 x=800 y=4 width=300 height=64 format=\"#0.000\" )\n"
    "column(name=fds_bzsx band=detail id=4 x=1200 y=4 width=300 height=64 visible=\"0\" )\n"
    "column(name=fds_zjm band=detail id=5 x=1600 y=4 width=200 height=64 )\n"
    "compute(name=c_hl band=detail x=1900 y=4 width=250 height=64 expression=\"fdn_bzhl * 2\" )\n"
    "text(name=c_hl_t band=header x=1900 y=400 width=250 height=56 text=\"两倍！\" )\n"
    "text(name=c_hl_c band=detail x=1900 y=70 width=250 height=4 text=\"\" )\n";

// The stored layout of a report code, by field: "shown width place caption".
QMap<QString, QString> storedLayout(Transaction &t, const QString &code)
{
    QMap<QString, QString> out;
    auto c = t.open(QStringLiteral("select fds_zdmc, fdb_xs, fdn_zdcd, fdn_zdpx, fds_zdsm from tb_gy_zdxz where fds_bbbm = ?"), {code});
    while (c && c->fetch() == 0)
        out[c->value(0).toString()] = QStringLiteral("%1 %2 %3 %4")
                                          .arg(c->value(1).toString(), c->value(2).toString(), c->value(3).toString(), c->value(4).toString());
    return out;
}

} // namespace

class ReportLayoutDb : public ReportBrowserDb {
protected:
    void SetUp() override
    {
        ReportBrowserDb::SetUp();
        dw::registerLayout(QStringLiteral("d_test_bzzd"), QString::fromUtf8(kFields), Registration::Replace);
    }
    w_rept_borw *fields(const char *layoutFlag = "T", const char *name = "币种\r\n一览")
    {
        return openBrowser(parm({QString::fromLatin1(layoutFlag), "T", "d_test_bzzd", "", QString::fromUtf8(name), "000991", ""}));
    }
    void save(w_rept_borw *w)
    {
        responder.answer(1, QStringLiteral("保存成功！"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_尺寸保存")));
        EXPECT_EQ(responder.pending(), 0);
    }
};

TEST_F(ReportLayoutDb, TheFirstSaveStoresEveryCaptionedFieldAndLaterSavesTheShownSizes)
{
    w_rept_borw *w = fields();
    ASSERT_TRUE(w);
    save(w);
    // Colons and the blanks after them go, Latin letters are lowered, ".Initial" stands in for a
    // missing header, and a field without a usable caption gets no row.
    const QMap<QString, QString> first{
        {"fds_bzbm", "1 200 10 编码"}, {"fds_bzmc", "1 400 300  名称"}, {"fdn_bzhl", "1 300 800 rate"},
        {"fds_bzsx", "0 300 1200 usd"}, {"c_hl", "1 250 1900 两倍！"}};
    EXPECT_EQ(storedLayout(reader(), QStringLiteral("000991")), first);
    // The name lost its line breaks for the next field choice.
    EXPECT_EQ(w->ijg_cs.s.value(5), QStringLiteral("币种一览"));

    // A second save: a narrower shown field and a moved one take the grid's sizes; a hidden one and a
    // stored field the report lacks keep theirs (told once).
    w->dw_1->modify(QStringLiteral("fds_bzmc.width=350 fdn_bzhl.x=850 fds_bzsx.width=99"));
    ASSERT_EQ(db().execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fdb_xs, fdn_zdcd, fdn_zdpx, fds_zdsm) "
                           "values ('000991', 'fds_gone', 1, 77, 2500, '旧字段')"),
              0);
    db().commit();
    responder.answer(1, QStringLiteral("fds_gone"));
    save(w);
    QMap<QString, QString> second = first;
    second["fds_bzmc"] = "1 350 300  名称";
    second["fdn_bzhl"] = "1 300 850 rate";
    second["fds_gone"] = "1 77 2500 旧字段";
    EXPECT_EQ(storedLayout(reader(), QStringLiteral("000991")), second);
}

TEST_F(ReportLayoutDb, TheStoredLayoutShowsHidesAndSizesItsFieldsAndTellsAForeignName)
{
    // Shown, hidden, a null flag (shown, but not counted), and a name that is not the layout's.
    ASSERT_EQ(db().execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fdb_xs, fdn_zdcd, fdn_zdpx) values "
                           "('000991', 'fds_bzmc', 1, 555, 1), ('000991', 'fdn_bzhl', 0, 300, 2), "
                           "('000991', 'c_hl', null, 123, 3), ('000991', 'x.width=1 y', 1, 9, 4)"),
              0);
    db().commit();
    responder.answer(1, QStringLiteral("x.width=1 y"));
    w_rept_borw *w = fields();
    ASSERT_TRUE(w);
    EXPECT_EQ(responder.pending(), 0);
    const struct { const char *object, *visible, *width; } cases[] = {
        {"fds_bzmc", "1", "555"}, {"fds_bzmc_t", "1", "555"}, {"fdn_bzhl", "0", "0"}, {"fdn_bzhl_t", "0", "0"},
        {"c_hl", "1", "123"}, {"c_hl_t", "1", "123"}, {"c_hl_c", "1", "123"}, {"fds_bzbm", "1", "200"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(w->dw_1->describe(QString::fromLatin1(c.object) + QStringLiteral(".visible")), QString::fromLatin1(c.visible)) << c.object;
        EXPECT_EQ(w->dw_1->describe(QString::fromLatin1(c.object) + QStringLiteral(".width")), QString::fromLatin1(c.width)) << c.object;
    }
    // The title spans the fields shown: c_hl starts furthest right.
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("rept_title.width")), QStringLiteral("2028"));
    w->close();

    // Rows with a null flag alone count for nothing: the design stays; "F" applies no layout at all.
    ASSERT_EQ(db().execute("update tb_gy_zdxz set fdb_xs = null"), 0);
    db().commit();
    w = fields();
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_bzmc.width")), QStringLiteral("400"));
    w->close();
    ASSERT_EQ(db().execute("update tb_gy_zdxz set fdb_xs = 0"), 0);
    db().commit();
    w = fields("F");
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_bzmc.width")), QStringLiteral("400"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReportLayoutDb, FieldChoiceAppliesWhatTheChooserStoredUnlessCancelled)
{
    w_rept_borw *w = fields();
    ASSERT_TRUE(w);
    QString caption;
    // Cancelled: nothing applied, even what is stored meanwhile.
    responder.onWindow(QStringLiteral("w_zdchoose"), [&](ui::Window *dlg) {
        ASSERT_EQ(db().execute("insert into tb_gy_zdxz (fds_bbbm, fds_zdmc, fdb_xs, fdn_zdcd, fdn_zdpx) values ('000991', 'fds_bzmc', 0, 400, 1)"), 0);
        db().commit();
        click(dlg, QStringLiteral("cb_2"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_zdxz")));
    processEvents();
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_bzmc.visible")), QStringLiteral("1"));
    // Confirmed: the chooser got the report's name and code, and its choice shows.
    responder.answer(1, QStringLiteral("保存成功！"));
    responder.onWindow(QStringLiteral("w_zdchoose"), [&](ui::Window *dlg) {
        caption = static_cast<ui::UserObject *>(control(dlg, QStringLiteral("tabpage_1")))->text();
        shot(dlg, QStringLiteral("w_zdchoose.png"));
        click(dlg, QStringLiteral("cb_1"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_zdxz")));
    processEvents();
    EXPECT_EQ(caption, QStringLiteral("币种一览字段选择"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_bzmc.visible")), QStringLiteral("0"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_bzmc_t.width")), QStringLiteral("0"));
}

TEST_F(ReportBrowserDb, TheTitleSpansTheFieldsUpToTheOneStartingFurthestRight)
{
    // d_test_bzlb: fds_bzbm at 10 (200 wide), fds_bzmc at 300 (400), fdn_bzhl at 800 (300).
    const struct { const char *name, *change, *x, *width, *zdr; } cases[] = {
        {"as_designed", "", "0", "1105", "!"},
        {"a_wider_field_to_the_left", "fds_bzmc.width=2000", "0", "1105", "!"},
        {"the_rightmost_hidden", "fdn_bzhl.width=0", "0", "705", "!"},
        {"equal_x_the_earlier_counts", "fds_bzmc.x=800", "0", "1205", "!"},
        {"a_field_left_of_zero", "fds_bzbm.x=-50", "-50", "1105", "!"},
        {"zdr_at_the_right_end", "create text(name=zdr band=header x=5 y=0 width=200 height=50 text=\"制表人\")", "0", "1105", "865"},
        {"width_already_right", "create text(name=zdr band=header x=5 y=0 width=200 height=50 text=\"制表人\") rept_title.width=1105",
         "0", "1105", "5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_bzlb", "", "", "000991", ""}));
        ASSERT_TRUE(w);
        if (*c.change) {
            ASSERT_EQ(w->dw_1->modify(QString::fromUtf8(c.change)), QString());
        }
        w->dw_1->modify(QStringLiteral("rept_title.y=99"));
        // A press fits the title once it has been handled.
        w->dw_1->trigger(QStringLiteral("clicked"), {5, 5, 1, QStringLiteral("fds_bzbm")});
        processEvents();
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("rept_title.x")), QString::fromLatin1(c.x));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("rept_title.y")), QStringLiteral("0"));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("rept_title.width")), QString::fromLatin1(c.width));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("zdr.x")), QString::fromLatin1(c.zdr));
        w->close();
        processEvents();
    }
}

TEST_F(ReportBrowserDb, AHeaderClickSortsAndAPressFitsTheTitleByTheReportsCode)
{
    const struct { const char *code; bool sorts, fits; } cases[] = {
        {"000991", true, true}, {"", true, true}, {"000036", false, false}, {"000082", false, false},
        {"000080", false, true}, {"000117", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_bzlb", "", "", *c.code ? QString::fromLatin1(c.code) : QString(), ""}));
        ASSERT_TRUE(w);
        w->dw_1->modify(QStringLiteral("rept_title.width=10"));
        w->dw_1->trigger(QStringLiteral("clicked"), {5, 5, 0, QStringLiteral("fds_bzmc_t")});
        w->dw_1->trigger(QStringLiteral("clicked"), {5, 5, 0, QStringLiteral("fds_bzmc_t")});
        processEvents();
        EXPECT_EQ(names(w), c.sorts ? (QStringList{"美元", "人民币", "it's;币"}) : (QStringList{"人民币", "美元", "it's;币"}));
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("rept_title.width")), c.fits ? QStringLiteral("1105") : QStringLiteral("10"));
        w->close();
        processEvents();
    }
}

TEST_F(ReportBrowserDb, TheMenuBarShowsEditAndExitAndTheReportChoiceStaysHidden)
{
    w_rept_borw *w = openBrowser(parm({"F", "T", "d_test_bzlb", "", "", "000991", "", "", "F"}));
    w_rept_borw *other = openBrowser(parm({"T", "T", "d_test_bzlb", "", "", "000991", ""}));
    ASSERT_TRUE(w && other);
    ui::Menu *menu = w->menu();
    QStringList shown;
    for (ui::MenuItem *i : menu->items())
        if (i->visible())
            shown << i->text();
    EXPECT_EQ(shown, (QStringList{"(&E)编辑", "(&X)退出"}));
    EXPECT_EQ(menu->find(QStringLiteral("m_bbxz"))->items().size(), 12);
    EXPECT_EQ(menu->find(QStringLiteral("m_慞"))->text(), QStringLiteral("退出     \tCtrl+X"));

    // A report choice leaves the item's text in the message object and does nothing else.
    menu->find(QStringLiteral("m_c"))->setText(QStringLiteral("z"));
    for (const char *item : {"m_a", "m_c"}) {
        message().StringParm.clear();
        menu->find(QString::fromLatin1(item))->click();
        EXPECT_EQ(message().StringParm, item == std::string("m_a") ? QStringLiteral("a") : QStringLiteral("z"));
    }
    EXPECT_FALSE(w->hasEvent(QStringLiteral("ue_bbxz")));

    // Disabled items answer neither their keys nor their buttons; each browser has its own menu.
    bool queried = false;
    responder.onWindow(QStringLiteral("wroot_dw_query"), [&](ui::Window *dlg) {
        queried = true;
        dlg->close();
    });
    for (const char *keys : {"Ctrl+F", "Ctrl+S", "Ctrl+M"})
        shortcut(w, QKeySequence(QString::fromLatin1(keys)));
    processEvents();
    EXPECT_FALSE(queried);
    responder.clear();
    EXPECT_EQ(reader().selectValue("select count(*) from tb_gy_zdxz").toInt(), 0);
    responder.answer(1, QStringLiteral("保存成功！"));
    shortcut(other, QKeySequence(QStringLiteral("Ctrl+S")));
    processEvents();
    EXPECT_GT(reader().selectValue("select count(*) from tb_gy_zdxz").toInt(), 0);
    EXPECT_EQ(responder.pending(), 0);

    // A hidden item answers no key.
    other->menu()->find(QStringLiteral("m_报表表头"))->setVisible(false);
    bool renamed = false;
    responder.onWindow(QStringLiteral("w_rept_bbmc"), [&](ui::Window *dlg) {
        renamed = true;
        dlg->close();
    });
    shortcut(other, QKeySequence(QStringLiteral("Ctrl+R")));
    processEvents();
    EXPECT_FALSE(renamed);
    responder.clear();

    // Ctrl+X and Ctrl+Q close the browser that carries the menu.
    shortcut(w, QKeySequence(QStringLiteral("Ctrl+X")));
    processEvents();
    EXPECT_TRUE(ui::findOpenWindow(QStringLiteral("w_rept_borw")) == other);
    shortcut(other, QKeySequence(QStringLiteral("Ctrl+Q")));
    processEvents();
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_rept_borw")));
}

TEST_F(ReportBrowserDb, ExportsWriteTabbedTextForBothTypesAndDbaseNamedByTheHeaders)
{
    w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_bzlb", "", "", "000991", ""}));
    ASSERT_TRUE(w);
    QStringList texts;
    for (const char *file : {"r.xls", "r.TXT"}) {
        responder.answerFile(workDir() + QString::fromLatin1(file));
        responder.answer(1, QStringLiteral("文件保存完毕!"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_dc")));
        EXPECT_EQ(responder.pending(), 0);
        QFile f(workDir() + QString::fromLatin1(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        texts << QString::fromUtf8(f.readAll());
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("002\t美元\t7.125"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("it's;币"))) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains(u'"'));
    // A save that fails is told as failed.
    responder.answerFile(workDir() + QStringLiteral("no/such/folder/r.xls"));
    responder.answer(1, QStringLiteral("导出失败！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_dc")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts().last(), QStringLiteral("导出失败！\n文件“%1no/such/folder/r.xls”没有保存：文件夹“%1no/such/folder”不存在")
                                                   .arg(QDir::toNativeSeparators(workDir())));

    // dBASE: the header texts, trimmed, an apostrophe kept, become the field names under "T".
    w->dw_1->setObjectProperty(QStringLiteral("fds_bzmc_t"), QStringLiteral("text"), QStringLiteral(" hd'x "));
    responder.answerFile(workDir() + QStringLiteral("r.dbf"));
    responder.answer(1, QStringLiteral("导出成功！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_导出dbf")));
    EXPECT_EQ(responder.pending(), 0);
    QFile dbf(workDir() + QStringLiteral("r.dbf"));
    ASSERT_TRUE(dbf.open(QIODevice::ReadOnly));
    const QByteArray bytes = dbf.readAll();
    EXPECT_TRUE(bytes.left(400).contains(QByteArray("hd'x\0", 5))) << bytes.left(200).toHex().toStdString();
    EXPECT_TRUE(bytes.contains("fds_bzbm") || bytes.contains("FDS_BZBM"));
    w->close();

    // Without "T" the names stay the columns'; with no rows no dialog opens.
    w = openBrowser(parm({"F", "T", "d_test_bzlb", "", "", "000991", ""}));
    w->dw_1->setObjectProperty(QStringLiteral("fds_bzmc_t"), QStringLiteral("text"), QStringLiteral("hd'x"));
    responder.answerFile(workDir() + QStringLiteral("f.dbf"));
    responder.answer(1, QStringLiteral("导出成功！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_导出dbf")));
    QFile plain(workDir() + QStringLiteral("f.dbf"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_FALSE(plain.readAll().contains("hd'x"));
    w->close();
    w = openBrowser(parm({"T", "T", "d_test_bzlb", "1 = 0", "", "000991", ""}));
    responder.clear();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_导出dbf")));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReportBrowserDb, RenamingStoresTheTrimmedNameAndRetitlesTheReport)
{
    struct Case {
        const char *name;
        QStringList s;
        std::function<void(ui::Window *)> answer;
        QString stored, title;
    };
    const QString before = QStringLiteral("\r\n\n\n总部币种一览");
    auto typeAndOk = [](const char *text) {
        return [text](ui::Window *dlg) {
            type(dlg, QStringLiteral("sle_1"), QString::fromUtf8(text));
            shot(dlg, QStringLiteral("w_rept_bbmc.png"));
            click(dlg, QStringLiteral("cb_1"));
        };
    };
    const Case cases[] = {
        {"trimmed", {"T", "T", "d_test_bzlb", "", "", "000991", ""}, typeAndOk("  新 币种  "), "新 币种", "\r\n总部新 币种"},
        {"cancelled", {"T", "T", "d_test_bzlb", "", "", "000991", ""},
         [](ui::Window *dlg) {
             type(dlg, QStringLiteral("sle_1"), QStringLiteral("不存"));
             click(dlg, QStringLiteral("cb_2"));
         },
         "币种一览", before},
        {"an_F_browser", {"F", "T", "d_test_bzlb", "", "", "000991", ""}, typeAndOk("改名"), "改名", before},
        {"fewer_than_six", {"T", "T", "d_test_bzlb", "", ""}, typeAndOk("无码"), "币种一览", "\r\n总部"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db().execute("update tb_gy_bbmc set fds_bbmc = ? where fds_bbbm = '000991'", {QStringLiteral("币种一览")}), 0);
        db().commit();
        w_rept_borw *w = openBrowser(parm(c.s));
        ASSERT_TRUE(w);
        const QString shown = objectText(w, "rept_title");
        QString opened;
        responder.onWindow(QStringLiteral("w_rept_bbmc"), [&](ui::Window *dlg) {
            opened = text(dlg, QStringLiteral("sle_1"));
            c.answer(dlg);
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_报表表头")));
        processEvents();
        EXPECT_EQ(opened, c.s.size() >= 6 ? QStringLiteral("币种一览") : QString());
        EXPECT_EQ(reader().selectValue("select fds_bbmc from tb_gy_bbmc where fds_bbbm = '000991'").toString(), c.stored);
        EXPECT_EQ(objectText(w, "rept_title"), c.s.size() >= 6 ? c.title : (c.title == before ? shown : c.title));
        w->close();
        processEvents();
    }
}

TEST_F(ReportBrowserDb, ABlankOrRefusedNameKeepsTheDialogOpen)
{
    w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_bzlb", "", "", "000991", ""}));
    ASSERT_TRUE(w);
    // A trigger refuses every rename: the failure is told and the typed name stays.
    const char *refuse = db().dbms() == Dbms::PostgreSQL
                             ? "create function vq_refuse() returns trigger as $$ begin raise exception 'refused'; end $$ language plpgsql"
                             : "create trigger vq_refuse before update on tb_gy_bbmc begin select raise(abort, 'refused'); end";
    ASSERT_EQ(db().execute(QString::fromLatin1(refuse)), 0) << db().SQLErrText.toStdString();
    if (db().dbms() == Dbms::PostgreSQL) {
        ASSERT_EQ(db().execute("create trigger vq_refuse before update on tb_gy_bbmc for each row execute function vq_refuse()"), 0);
    }
    db().commit();
    QStringList seen;
    responder.onWindow(QStringLiteral("w_rept_bbmc"), [&](ui::Window *dlg) {
        type(dlg, QStringLiteral("sle_1"), QStringLiteral("   "));
        click(dlg, QStringLiteral("cb_1"));
        seen << (ui::isValid(dlg) && dlg->isOpen() ? QStringLiteral("open") : QStringLiteral("closed"));
        responder.answer(1, QStringLiteral("保存失败！"));
        type(dlg, QStringLiteral("sle_1"), QStringLiteral("拒绝"));
        click(dlg, QStringLiteral("cb_1"));
        seen << (dlg->isOpen() ? QStringLiteral("open") : QStringLiteral("closed")) << text(dlg, QStringLiteral("sle_1"));
        click(dlg, QStringLiteral("cb_2"));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_报表表头")));
    processEvents();
    EXPECT_EQ(seen, (QStringList{"open", "open", "拒绝"}));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(reader().selectValue("select fds_bbmc from tb_gy_bbmc where fds_bbbm = '000991'").toString(), QStringLiteral("币种一览"));
}

TEST(ReportCount, TheStatementKeepsTheReportsFromAndWhereAndTakesTheCondition)
{
    const struct { const char *name, *select, *condition, *expected; } cases[] = {
        {"worked_example", "SELECT a, (SELECT max(b) FROM t2) m FROM t1 WHERE c = 1 GROUP BY a ORDER BY a", "d = 1",
         "select count(distinct a) FROM t1 where (c = 1) and (d = 1)"},
        {"no_where", "select a from t1 order by a", "d = ?", "select count(distinct a) from t1 where d = ?"},
        {"capitals_no_condition", "SELECT A FROM T1 ORDER BY A", "", "select count(distinct a) FROM T1"},
        {"literals_kept", "select a from t1 where b = 'X From Y' group by a", "", "select count(distinct a) from t1 where b = 'X From Y'"},
        {"a_name_holding_from", "select fds_from, a from t1", "", "select count(distinct a) from t1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(w_rept_borw::countStatement(QString::fromLatin1(c.select), QStringLiteral("count(distinct a)"), QString::fromLatin1(c.condition))
                      .toStdString(),
                  c.expected)
            << c.name;
    EXPECT_TRUE(w_rept_borw::countStatement(QStringLiteral("update t1 set a = 1"), QStringLiteral("count(*)"), QString()).isNull());
}

namespace {

// A report carrying every field the cross-tab widths read, each 100 wide, over the fee items.
QString widthsLayout()
{
    QString objects;
    int x = 0;
    for (const char *n : {"fds_xmmc", "fds_dlmc", "fds_khmc", "fds_fjh", "fds_zjm", "fdn_sqje", "fdn_ysje", "fds_ygxm", "fdn_year",
                          "fdn_month", "fdn_ffje", "fds_wylx", "fh", "fds_yf", "ysze", "wyglf", "fdn_syds", "fdn_byds", "fdn_sjyl",
                          "fdn_dj", "rzrs", "jfrs", "fdn_fjs", "px", "fdn_csds", "fdn_je", "grand_sum_fdn_je", "fds_dldh", "dy", "lc",
                          "grand_sum_fdn_sqje", "fdn_hjysje", "grand_sum_fdn_hjysje"}) {
        objects += QStringLiteral("compute(name=%1 band=detail x=%2 y=4 width=100 height=64 expression=\"1\" )\n").arg(QLatin1String(n)).arg(x);
        x += 110;
    }
    return QStringLiteral("datawindow(units=0 color=16777215 processing=0 )\nheader(height=100 )\nsummary(height=0 )\nfooter(height=0 )\n"
                          "detail(height=76 )\ntable(column=(type=char(9) name=fds_ejfybm dbname=\"tb_zl_ejfyb.fds_ejfybm\" )\n"
                          "retrieve=\"SELECT fds_ejfybm FROM tb_zl_ejfyb WHERE fdb_scbs = 0 ORDER BY fds_ejfybm\" )\n"
                          "text(name=rept_title band=header x=0 y=0 width=1500 height=60 text=\"\" )\n"
                          "text(name=fds_xmmc_t band=header x=0 y=60 width=100 height=40 text=\"项目\" )\n")
        + objects;
}

} // namespace

TEST_F(ReportBrowserDb, CrossTabTitlesSpanTheirItemsCountedWithinTheScope)
{
    dw::registerLayout(QStringLiteral("d_test_widths"), widthsLayout(), Registration::Replace);
    const int items = reader().selectValue("select count(distinct fds_ejfymc) from tb_zl_ejfyb where fdb_scbs = 0").toInt();
    const int meters = reader().selectValue("select count(distinct fds_cbmc) from tb_zl_ejfyb where fdb_scbs = 0").toInt();
    const QString first = reader().selectValue("select min(fds_ejfybm) from tb_zl_ejfyb where fdb_scbs = 0").toString();
    ASSERT_GT(items, 1);
    // Fields 110 apart from 0: fdn_sqje stands at 550, fdn_csds at 2640, fdn_je at 2750.
    const struct { const char *code; QString condition; QVariantList values; long width; const char *zeroed; } cases[] = {
        // No receivables in the views: two value columns and the fixed part.
        {"000082", QString(), {}, 600 + 2 * 100 + 6 * 10 + 330, ""},
        // The pay items are no table of this system: none counted.
        {"000036", QString(), {}, 300 + 2 * 10 + 5, ""},
        {"000080", QString(), {}, 500 + meters * 500 + 50 + (5 * meters - 1) * 10 + 5, "fds_wylx"},
        // The count's expression names a table the report lacks: 0.
        {"000004", QString(), {}, 2640 + 5, "rzrs"},
        {"000101", QString(), {}, 2750 + items * 110 + 100, "fds_xmmc_t"},
        {"000101", QStringLiteral("fds_ejfybm = ?"), {first}, 2750 + 110 + 100, "dy"},
        {"000106", QString(), {}, 550 + 100, "fds_dldh"},
        {"000117", QString(), {}, 500 + 40 + 5, ""},
        {"000017", QString(), {}, 1500, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.condition.toStdString());
        w_rept_borw *w = openBrowser(parm({"F", "F", "d_test_widths", c.condition, "", QString::fromLatin1(c.code), ""}, c.values));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("rept_title.width")), QString::number(c.width));
        if (*c.zeroed) {
            EXPECT_EQ(w->dw_1->describe(QString::fromLatin1(c.zeroed) + QStringLiteral(".width")), QStringLiteral("0"));
        }
        w->close();
        processEvents();
    }
}

TEST_F(ReportBrowserDb, ReportsRetrievedByCodeTakeTheSelectorsPeriodOrTheHeadersMonths)
{
    // A report whose rows are its two arguments.
    dw::registerLayout(QStringLiteral("d_test_args"),
                       QStringLiteral("datawindow(units=0 processing=0 )\nheader(height=100 )\nsummary(height=0 )\nfooter(height=0 )\n"
                                      "detail(height=76 )\ntable(column=(type=char(20) name=a dbname=\"a\" )\n"
                                      "column=(type=char(20) name=b dbname=\"b\" )\n"
                                      "retrieve=\"select cast(:as_a as varchar(20)) as a, cast(:as_b as varchar(20)) as b from tb_gy_xtcsb\" "
                                      "arguments=((\"as_a\", string), (\"as_b\", string)) )\n"
                                      "text(name=rept_title band=header x=0 y=0 width=500 height=60 text=\"\" )\n"),
                       Registration::Replace);
    auto args = [this](const char *code, const QString &header) {
        w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_args", "", "", QString::fromLatin1(code), header}));
        const QString got = w && w->dw_1->rowCount() == 1
                                ? w->dw_1->getItemString(1, QStringLiteral("a")) + u'|' + w->dw_1->getItemString(1, QStringLiteral("b"))
                                : QStringLiteral("(none)");
        if (w)
            w->close();
        processEvents();
        return got;
    };
    // The header's first month stands at byte 12, counted in code-page-936 bytes.
    EXPECT_EQ(args("000027", QStringLiteral("统计月份： 202601 至 202612")), QStringLiteral("202601|202612"));
    // The query dialog's retrieval keeps them.
    w_rept_borw *w = openBrowser(parm({"T", "T", "d_test_args", "", "", "000027", "统计月份： 202601 至 202612"}));
    ASSERT_TRUE(w);
    responder.onWindow(QStringLiteral("wroot_dw_query"), [](ui::Window *dlg) { click(dlg, QStringLiteral("cb_ok")); });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_cx")));
    processEvents();
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("b")), QStringLiteral("202612"));
    w->close();
    // Without an open selector its reads give nothing; with the stand-in its month masks.
    EXPECT_EQ(args("000085", QString()), QStringLiteral("|"));
    ui::Window selector(QStringLiteral("w_tjbb"));
    auto *em1 = new ui::EditMask(&selector, QStringLiteral("em_1"), QStringLiteral("yyyy-mm"));
    auto *em2 = new ui::EditMask(&selector, QStringLiteral("em_2"), QStringLiteral("yyyy-mm"));
    em1->setText(QStringLiteral("2026-03"));
    em2->setText(QStringLiteral("2026-09"));
    ASSERT_EQ(selector.open(), 1);
    EXPECT_EQ(args("000085", QString()), QStringLiteral("202603|202609"));
    selector.forceClose();
}
