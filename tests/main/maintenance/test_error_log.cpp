// The error log as a failing script fills it: a new row until it holds 100, then the oldest row
// rewritten alone; texts cut to their columns; an error before any login; the printed report.
#include "support/PdfText.h"
#include "support/SessionFixture.h"

#include "fun/globals.h"
#include "main/start/n_pfc_appsrv.h"
#include "main/start/vqhome.h"
#include "runtime/core/Clock.h"
#include "runtime/ui/ProgramPrinter.h"
#include "runtime/ui/Window.h"

#include <QDir>

using namespace vq;
using namespace vq::test;

class ErrorLogDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        if (!gnv_app)
            gnv_app = new n_pfc_appsrv;
    }
    void TearDown() override
    {
        ui::resetProgramPrinter();
        SessionDb::TearDown();
    }
    // A window's script fails with a run-time error nothing handles; the error window is answered.
    void fail(const QString &text, std::function<void(ui::Window *)> inWindow = {})
    {
        responder.onWindow(QStringLiteral("w_system_error"), [inWindow](ui::Window *w) {
            if (inWindow)
                inWindow(w);
            click(w, QStringLiteral("cb_continue"));
        });
        ui::Window w(QStringLiteral("w_test"));
        w.on(QStringLiteral("ue_fail"), [text] { throw ui::RuntimeError(text, 7); });
        w.trigger(QStringLiteral("ue_fail"));
    }
    // `n` rows of the operator "OLD", the first one a day older than the rest, its err_cnt 5.
    void logged(int n)
    {
        const QDateTime t = db().serverNow().addDays(-10);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(db().execute("insert into tb_gy_errmsg (err_time, err_cname, err_num, err_message, err_cnt) "
                                   "values (?, 'OLD', '1', ?, ?)",
                                   {i == 0 ? t : t.addDays(1), QStringLiteral("old %1").arg(i), i == 0 ? 5 : 0}),
                      0)
                << db().SQLErrText.toStdString();
        db().commit();
    }
    QStringList rows()
    {
        QStringList out;
        auto c = reader().open("select err_cname, err_num, err_message, err_cnt from tb_gy_errmsg order by err_message");
        while (c->fetch() == 0)
            out << QStringList{c->value(0).toString(), c->value(1).toString(), c->value(2).toString(), c->value(3).toString()}.join(u'|');
        return out;
    }
};

TEST_F(ErrorLogDb, ANewRowUntilTheLogIsFullThenTheOldestRowAlone)
{
    gs_czybm = QStringLiteral("00000001");
    struct Case { int before; int after; bool oldestKept; };
    const Case cases[] = {{0, 1, false}, {99, 100, true}, {100, 100, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        ASSERT_EQ(db().execute("delete from tb_gy_errmsg"), 0);
        db().commit();
        logged(c.before);
        fail(QStringLiteral("boom"));
        const QStringList now = rows();
        EXPECT_EQ(now.size(), c.after);
        // "boom" sorts before "old ..."
        EXPECT_EQ(now.value(0), QStringLiteral("00000001|7|boom|")
                                    + (c.before == 100 ? QStringLiteral("5") : QString()));
        EXPECT_EQ(now.contains(QStringLiteral("OLD|1|old 0|5")), c.oldestKept);
        for (int i = 1; c.before == 100 && i < 100; ++i)
            EXPECT_TRUE(now.contains(QStringLiteral("OLD|1|old %1|0").arg(i))) << i;
    }
}

TEST_F(ErrorLogDb, BeforeALoginAndWithOverLongTextsTheRowIsStillWritten)
{
    gs_czybm.clear();
    const QString longText = QString(300, u'错');
    fail(longText);
    QVariantList row;
    ASSERT_EQ(reader().selectInto("select err_cname, err_message from tb_gy_errmsg", {}, row), 0);
    EXPECT_EQ(row.value(0).toString(), QString());
    EXPECT_EQ(row.value(1).toString(), longText.left(255));
}

TEST_F(ErrorLogDb, ThePrintRepeatsTheShownValuesUnderTheWorkstationsDate)
{
    const QString pdf = QDir(outputDir()).filePath(QStringLiteral("system_error.pdf"));
    QFile::remove(pdf);
    fail(QStringLiteral("boom"), [&](ui::Window *w) {
        responder.answerPrinter(1, pdf);
        ASSERT_EQ(ui::printerSetup(), 1);
        click(w, QStringLiteral("cb_print"));
    });
    const QStringList lines = pdfText(pdf).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].trimmed().startsWith(QStringLiteral("System error message - ") + QLocale().toString(clock::today(), QLocale::ShortFormat)))
        << lines[0].toStdString();
    // pdftotext closes up the labels' blanks.
    const char *expected[] = {"Error Number : 7", "Error Message : boom", "Window/Menu : w_test", "Object : w_test",
                              "Event : ue_fail", "Line Number :"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lines[i + 1].simplified().toStdString(), expected[i]);
}
