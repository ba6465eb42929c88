// The page set-up of reports and print templates, opened by name with a stru_cw_sksj as the
// template sample window and the report browser will open it: it shows the stored paper and
// orientation, stores the choice on the catalogue row and sets it on the DataWindow, whose print
// then has that page (read back with pdfinfo). A refused store is rolled back and told.

#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/w_dw_print_options.h"
#include "syslib/printing/f_printsetup.h"

#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QProcess>
#include <QRegularExpression>

using namespace vq;
using namespace vq::test;

namespace {

// Picks a paper size in the dialog's drop-down as the operator does.
void choosePaper(ui::Window *w, const QString &label)
{
    ASSERT_TRUE(focusCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("aaa")));
    auto *combo = qobject_cast<QComboBox *>(control<ui::DwControl>(w, QStringLiteral("dw_1"))->editor());
    ASSERT_TRUE(combo);
    const int i = combo->findText(label);
    ASSERT_GE(i, 0) << label.toStdString();
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

} // namespace

class PrintSetupDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        ASSERT_EQ(db().execute("delete from tb_gy_bbmc where fds_bbbm = '000001'"), 0);
        ASSERT_EQ(db().execute("insert into tb_gy_bbmc (fds_bbbm, fds_bbmc) values ('000001', ?)", {QStringLiteral("收费日报")}), 0)
            << db().SQLErrText.toStdString();
        target = std::make_unique<ui::DwControl>();
        target->setDataObject(QStringLiteral("d_xtzdwh1"));
    }
    void TearDown() override
    {
        target.reset();
        SessionDb::TearDown();
    }
    void store(const char *table, const char *key, const QString &code, int dyfx, int dysz)
    {
        ASSERT_EQ(db().execute(QStringLiteral("update %1 set fdn_dyfx = ?, fdn_dysz = ? where %2 = ?").arg(QLatin1String(table), QLatin1String(key)),
                               {dyfx, dysz, code}),
                  0);
    }
    // "orientation|paper" of the catalogue row, as a second connection reads it.
    QString stored(const char *table, const char *key, const QString &code)
    {
        QVariantList row;
        reader().selectInto(QStringLiteral("select fdn_dyfx, fdn_dysz from %1 where %2 = ?").arg(QLatin1String(table), QLatin1String(key)),
                            {code}, row);
        return row.value(0).toString() + u'|' + row.value(1).toString();
    }
    void openDialog(const QString &kind, const QString &code, ui::DwControl *dw, std::function<void(ui::Window *)> script)
    {
        responder.onWindow(QStringLiteral("w_printsetup"), std::move(script));
        open(QStringLiteral("w_printsetup"), QVariant::fromValue(ui::stru_cw_sksj{dw, kind, code}));
    }
    static QString applied(ui::DwControl *dw)
    {
        return dw->describe(QStringLiteral("DataWindow.Print.Orientation")) + u'|' + dw->describe(QStringLiteral("DataWindow.Print.Paper.Size"));
    }
    // The page size of the DataWindow's print, as pdfinfo reports it ("595 x 420 pts (A5)").
    static QString printedPage(ui::DwControl *dw, const QString &name)
    {
        const QString pdf = QDir(outputDir()).filePath(name);
        QFile::remove(pdf);
        if (dw->printToPdf(pdf) != 1)
            return QStringLiteral("not printed");
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(30000);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s*(.*)")).match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("no page size");
    }
    std::unique_ptr<ui::DwControl> target;
};

TEST_F(PrintSetupDb, ShowsTheStoredLayoutAndClosingChangesNothing)
{
    store("tb_gy_tdmc", "fds_tdbm", QStringLiteral("04"), 2, 9);
    const struct { const char *name; const char *kind; const char *code; int dyfx, dysz; bool landscape; const char *paper; } cases[] = {
        {"template_portrait_a4", "套打", "04", 2, 9, false, "A4 210 x 297 mm"},
        {"report_landscape_a5", "报表", "000001", 1, 11, true, "A5 148 x 210 mm"},
        {"report_printer_default", "报表", "000001", 0, 0, false, "打印机默认设置"},
        {"letter_with_a_slash", "报表", "000001", 2, 1, false, "Letter 8 1/2 x 11 in"},
        {"no_such_report", "报表", "999999", 0, 0, false, "打印机默认设置"},
        {"another_kind_reads_nothing", "", "04", 0, 0, false, "打印机默认设置"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString kind = QString::fromUtf8(c.kind), code = QString::fromUtf8(c.code);
        if (kind == u"报表")
            store("tb_gy_bbmc", "fds_bbbm", QStringLiteral("000001"), c.dyfx, c.dysz);
        const QString before = applied(target.get());
        bool ran = false;
        openDialog(kind, code, target.get(), [&](ui::Window *w) {
            ran = true;
            EXPECT_EQ(w->title(), QStringLiteral("打印设置"));
            EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("aaa")), QString::fromUtf8(c.paper));
            EXPECT_EQ(control<QRadioButton>(w, QStringLiteral("rb_2"))->isChecked(), c.landscape);
            EXPECT_EQ(control<QRadioButton>(w, QStringLiteral("rb_1"))->isChecked(), !c.landscape);
            if (QByteArray(c.name) == "template_portrait_a4")
                grab(w, QStringLiteral("w_printsetup.png"));
            click(w, c.landscape ? QStringLiteral("rb_1") : QStringLiteral("rb_2"));
            click(w, QStringLiteral("cb_2"));
        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(applied(target.get()), before);
    }
    EXPECT_EQ(stored("tb_gy_tdmc", "fds_tdbm", QStringLiteral("04")), QStringLiteral("2|9"));
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(PrintSetupDb, OkStoresTheChoiceAndAppliesItToTheDataWindowAndItsPrint)
{
    EXPECT_EQ(printedPage(target.get(), QStringLiteral("printsetup_before.pdf")), QStringLiteral("595 x 842 pts (A4)"));
    openDialog(QStringLiteral("报表"), QStringLiteral("000001"), target.get(), [](ui::Window *w) {
        choosePaper(w, QStringLiteral("A5 148 x 210 mm"));
        click(w, QStringLiteral("rb_2"));
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_printsetup")));
    EXPECT_EQ(stored("tb_gy_bbmc", "fds_bbbm", QStringLiteral("000001")), QStringLiteral("1|11"));
    EXPECT_EQ(applied(target.get()), QStringLiteral("1|11"));
    EXPECT_EQ(printedPage(target.get(), QStringLiteral("printsetup_a5_landscape.pdf")), QStringLiteral("595 x 420 pts (A5)"));

    // The report browser's later prints take the stored layout through f_printsetup.
    ui::DwControl report;
    report.setDataObject(QStringLiteral("d_xtzdwh1"));
    f_printsetup(&report, QStringLiteral("000001"), QStringLiteral("报表"));
    EXPECT_EQ(applied(&report), QStringLiteral("1|11"));
    EXPECT_EQ(printedPage(&report, QStringLiteral("printsetup_report.pdf")), QStringLiteral("595 x 420 pts (A5)"));
    // A code without a row, or another kind, gives the printer's defaults.
    f_printsetup(&report, QStringLiteral("999999"), QStringLiteral("报表"));
    EXPECT_EQ(applied(&report), QStringLiteral("0|0"));
    f_printsetup(&report, QStringLiteral("000001"), QStringLiteral("其他"));
    EXPECT_EQ(applied(&report), QStringLiteral("0|0"));

    // OK without a change turns the printer's default orientation into portrait; the template row
    // takes it, and the paper chosen is the default's 0.
    openDialog(QStringLiteral("套打"), QStringLiteral("04"), target.get(), [](ui::Window *w) {
        choosePaper(w, QStringLiteral("打印机默认设置"));
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(stored("tb_gy_tdmc", "fds_tdbm", QStringLiteral("04")), QStringLiteral("2|0"));
    EXPECT_EQ(applied(target.get()), QStringLiteral("2|0"));

    // A DataWindow without a data object: the row is stored, nothing is set on it.
    ui::DwControl bare;
    openDialog(QStringLiteral("报表"), QStringLiteral("000001"), &bare, [](ui::Window *w) { click(w, QStringLiteral("cb_1")); });
    EXPECT_EQ(stored("tb_gy_bbmc", "fds_bbbm", QStringLiteral("000001")), QStringLiteral("1|11"));
    // No row with the code: nothing stored, the choice still set.
    openDialog(QStringLiteral("报表"), QStringLiteral("999999"), target.get(), [](ui::Window *w) {
        click(w, QStringLiteral("rb_2"));
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(applied(target.get()), QStringLiteral("1|0"));
    EXPECT_EQ(reader().selectValue("select count(*) from tb_gy_bbmc where fds_bbbm = '999999'").toInt(), 0);
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(PrintSetupDb, AFailedStoreIsRolledBackAndToldAndTheDialogStaysOpen)
{
    store("tb_gy_bbmc", "fds_bbbm", QStringLiteral("000001"), 2, 9);
    if (db().dbms() == Dbms::PostgreSQL) {
        ASSERT_EQ(db().execute("create function test_refuse() returns trigger language plpgsql as $$ begin raise exception 'refused'; end $$"), 0);
        ASSERT_EQ(db().execute("create trigger test_refuse before update on tb_gy_bbmc for each row execute function test_refuse()"), 0);
    } else {
        ASSERT_EQ(db().execute("create trigger test_refuse before update on tb_gy_bbmc begin select raise(abort, 'refused'); end"), 0);
    }
    const QString before = applied(target.get());
    bool stayed = false;
    openDialog(QStringLiteral("报表"), QStringLiteral("000001"), target.get(), [&](ui::Window *w) {
        choosePaper(w, QStringLiteral("A5 148 x 210 mm"));
        click(w, QStringLiteral("rb_2"));
        responder.answer(1, QStringLiteral("保存失败！"));
        click(w, QStringLiteral("cb_1"));
        stayed = ui::isValid(w) && w->isOpen();
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("aaa")), QStringLiteral("A5 148 x 210 mm"));
        EXPECT_TRUE(control<QRadioButton>(w, QStringLiteral("rb_2"))->isChecked());
        click(w, QStringLiteral("cb_2"));
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("保存失败！")});
    EXPECT_EQ(stored("tb_gy_bbmc", "fds_bbbm", QStringLiteral("000001")), QStringLiteral("2|9"));
    EXPECT_EQ(applied(target.get()), before);
}
