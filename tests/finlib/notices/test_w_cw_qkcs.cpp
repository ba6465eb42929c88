// Arrears dunning as the clerk reaches it from "欠款催收": the opening state, cut-offs on the
// server's clock, the scope lock, the scope as rows found, what both reports list, the letters and
// the list printed to PDF through the report browser, and nothing written.

#include "finlib/NoticeFixture.h"

#include "finlib/notices/w_cw_qkcs.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/WorkProgress.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

using namespace vq;
using namespace vq::test;

namespace {

class DunningDb : public NoticeDb {
protected:
    void SetUp() override
    {
        NoticeDb::SetUp();
        today = reader().serverNow().date();
        // The print heading is required where the business point is set up; titles begin with it.
        execute("update tb_gy_xtcsb set fdn_ckts = 30, fds_dybt = '蓝桥物业'");
        execute("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_syds, fdn_byds, fdn_sjyl, fdn_gtl) "
                "values ('C1', 'R1', '801002001', '202612', 100, 130, 25, 2)");
        // Room 1: three owed, one letter; the water reading's usage stored as 25 but read as 30.
        owe(1, "801001001", "100.00", -5);
        owe(1, "801002001", "75.00", -5, QStringLiteral("C1"));
        owe(1, "801001001", "50.00", -3);
        // Room 2: nothing owed on one, a credit on the other.
        owe(2, "801001001", "0.00", -5);
        owe(2, "801001001", "-20.00", -5);
        // Room 3: a deposit refund; due tomorrow, in 999 days, in 1000 days.
        owe(3, "801001001", "33.00", -5, QString(), QStringLiteral("退还押金"));
        owe(3, "801001001", "11.00", 1);
        owe(3, "801001001", "22.00", 999);
        owe(3, "801001001", "66.00", 1000);
        // Room 4, the other project.
        owe(4, "801001001", "44.00", -1);
    }
    void owe(int room, const char *item, const char *amount, int dueIn, const QString &reading = QString(), const QString &zy = QString())
    {
        receivable(room, QStringLiteral("202612"), QString::fromLatin1(item), QString::fromLatin1(amount),
                   today.addDays(dueIn).toString(Qt::ISODate), reading, zy);
    }
    w_cw_qkcs *reach()
    {
        if (!frame && !loginClerk())
            return nullptr;
        w_cw_qkcs *found = nullptr;
        responder.onWindow(QStringLiteral("w_cw_qkcs"), [&](ui::Window *w) {
            found = static_cast<w_cw_qkcs *>(w);
            script(found);
            if (ui::isValid(w))
                w->forceClose();
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_欠款催收")));
        processEvents();
        return found;
    }
    // The report a button opens: its rows as "room amount owed", sorted, and the browser.
    QStringList report(w_cw_qkcs *w, const char *button, ui::Window **browser = nullptr)
    {
        EXPECT_TRUE(click(w, QString::fromLatin1(button)));
        processEvents();
        ui::Window *b = ui::findOpenWindow(QStringLiteral("w_rept_borw"));
        QStringList out;
        if (!b) {
            ADD_FAILURE() << "no report browser";
            return out;
        }
        auto *dw = control<ui::DwControl>(b, QStringLiteral("dw_1"));
        for (int r = 1; r <= dw->rowCount(); ++r)
            out << dw->getItemString(r, QStringLiteral("v_tb_zl_fczlb_fds_fjh")).trimmed() + u' '
                       + dw->getItemString(r, QStringLiteral("v_cw_qkmxb_fdn_sqje"));
        out.sort();
        if (browser)
            *browser = b;
        else
            b->forceClose();
        return out;
    }
    static void pick(w_cw_qkcs *w, const char *column, const QString &code)
    {
        setField(w->dw_1, QString::fromLatin1(column), code);
    }
    // Prints the browser's report into a PDF file through the print options dialog; its text.
    QString printed(ui::Window *browser, const QString &name)
    {
        const QString pdf = QDir(outputDir()).filePath(QStringLiteral("%1_%2").arg(name).arg(int(db().dbms())));
        QFile::remove(pdf + QStringLiteral(".pdf"));
        responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
            click(dlg, QStringLiteral("rb_pdf"));
            type(dlg, QStringLiteral("sle_file"), pdf);
            click(dlg, QStringLiteral("cb_ok"));
        });
        EXPECT_TRUE(chooseMenu(browser, QStringLiteral("m_dy")));
        processEvents();
        // As the PDF holds it, with nothing turned back: what a search of the archived notice finds.
        return pdfTextAsPrinted(pdf + QStringLiteral(".pdf"));
    }
    // What the stored tables hold, to show the window wrote nothing.
    QString stored()
    {
        QStringList out;
        for (const char *t : {"tb_cw_ysmxb", "tb_cw_cbjlb", "tb_gy_xtcsb", "tb_cw_skzd", "tb_cw_srjlb", "tb_gy_bbmc", "tb_gy_zdxz"})
            out << reader().selectValue(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toString();
        out << reader().selectValue(QStringLiteral("select sum(fdn_ysje) from tb_cw_ysmxb")).toString();
        return out.join(u'|');
    }

    QDate today;
    std::function<void(w_cw_qkcs *)> script;
};

// The printed lines as their words, to see that every value stands whole and apart.
QList<QStringList> wordLines(const QString &text)
{
    QList<QStringList> out;
    for (const QString &line : text.split(u'\n'))
        out << line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return out;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

const QStringList kDueNow = sorted({QStringLiteral("2-101 100.00"), QStringLiteral("2-101 75.00"), QStringLiteral("2-101 50.00"),
                                    QStringLiteral("10-101 -20.00"), QStringLiteral("1-101 44.00")});

TEST_F(DunningDb, OpensLockedWithTheDunningDaysAndCutsOffOnTheServersClock)
{
    const QString before = stored();
    script = [&](w_cw_qkcs *w) {
        EXPECT_EQ(w->title(), QStringLiteral("欠款催收"));
        EXPECT_TRUE(w->cbx_1->isChecked());
        EXPECT_EQ(w->em_1->text(), QStringLiteral("30"));
        for (const char *c : {"fds_xmbm", "fds_wylx", "fds_dlbm"}) {
            EXPECT_EQ(w->dw_1->describe(QString::fromLatin1(c) + QStringLiteral(".tabsequence")), QStringLiteral("0")) << c;
            EXPECT_EQ(w->dw_1->describe(QString::fromLatin1(c) + QStringLiteral(".background.color")), QString::number(gl_backcolor)) << c;
            EXPECT_TRUE(w->dw_1->getItemString(1, QString::fromLatin1(c)).isEmpty()) << c;
        }
        grab(w, QStringLiteral("cw_qkcs.png"));
        // Days as typed: the cut-off on the server's date, the rows due by it.
        const struct { const char *days; int cut; QStringList extra; } cases[] = {
            {"", 0, {}}, {"0", 0, {}}, {"1", 1, {QStringLiteral("1-203 11.00")}},
            {"999", 999, {QStringLiteral("1-203 11.00"), QStringLiteral("1-203 22.00")}}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.days);
            w->em_1->clear();
            type(w, QStringLiteral("em_1"), QString::fromLatin1(c.days));
            EXPECT_EQ(w->wf_getwhere(), today.addDays(c.cut));
            EXPECT_EQ(report(w, "cb_1"), sorted(kDueNow + c.extra));
        }
    };
    ASSERT_TRUE(reach());
    EXPECT_EQ(stored(), before);
}

TEST_F(DunningDb, TheScopeNarrowsBothReportsAndTheLockClearsIt)
{
    script = [&](w_cw_qkcs *w) {
        w->em_1->clear();   // due by today
        click(w, QStringLiteral("cbx_1"));
        for (const char *c : {"fds_xmbm", "fds_wylx", "fds_dlbm"})
            EXPECT_EQ(w->dw_1->describe(QString::fromLatin1(c) + QStringLiteral(".background.color")), QStringLiteral("16777215")) << c;
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_dlbm.tabsequence")), QStringLiteral("30"));
        const struct { const char *name, *project, *type, *building; QStringList found; } cases[] = {
            {"only_a_building", "", "", "001001001", sorted({QStringLiteral("2-101 100.00"), QStringLiteral("2-101 75.00"), QStringLiteral("2-101 50.00"), QStringLiteral("10-101 -20.00")})},
            {"project_and_building", "001001", "", "001001001", sorted({QStringLiteral("2-101 100.00"), QStringLiteral("2-101 75.00"), QStringLiteral("2-101 50.00"), QStringLiteral("10-101 -20.00")})},
            {"project_and_type", "001001", "L2", "", {QStringLiteral("10-101 -20.00")}},
            {"the_other_project", "001002", "", "", {QStringLiteral("1-101 44.00")}},
            {"nothing_there", "001001", "", "001002001", {}},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            for (const char *col : {"fds_xmbm", "fds_wylx", "fds_dlbm"})
                w->dw_1->setItem(1, QString::fromLatin1(col), QString());
            if (*c.project)
                pick(w, "fds_xmbm", QString::fromLatin1(c.project));
            if (*c.type)
                pick(w, "fds_wylx", QString::fromLatin1(c.type));
            if (*c.building)
                pick(w, "fds_dlbm", QString::fromLatin1(c.building));
            // The same condition for the letters and the list.
            EXPECT_EQ(report(w, "cb_1"), c.found);
            EXPECT_EQ(report(w, "cb_3").size(), c.found.size());
        }
        // Ticked again: the scope is cleared and locked; unticked it stays empty and can be filled.
        click(w, QStringLiteral("cbx_1"));
        EXPECT_EQ(report(w, "cb_1"), kDueNow);
        click(w, QStringLiteral("cbx_1"));
        EXPECT_TRUE(w->dw_1->getItemString(1, QStringLiteral("fds_xmbm")).isEmpty());
        EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_xmbm.background.color")), QStringLiteral("16777215"));
        pick(w, "fds_xmbm", QStringLiteral("001002"));
        EXPECT_EQ(report(w, "cb_1"), QStringList{QStringLiteral("1-101 44.00")});
    };
    ASSERT_TRUE(reach());
}

TEST_F(DunningDb, TheLettersAndTheListPrintWhatIsOwed)
{
    const QString date = today.toString(QStringLiteral("yyyy-MM-dd"));
    script = [&](w_cw_qkcs *w) {
        w->em_1->clear();
        ui::Window *browser = nullptr;
        EXPECT_EQ(report(w, "cb_3", &browser).size(), kDueNow.size());
        ASSERT_TRUE(browser);
        // Over the modal dunning window the browser takes the input itself while it stands.
        EXPECT_EQ(QApplication::activeModalWidget(), browser);
        // It shows the first letter from its head.
        EXPECT_EQ(control<ui::DwControl>(browser, QStringLiteral("dw_1"))->verticalScrollBar()->value(), 0);
        grab(browser, QStringLiteral("cw_qkcs_letters.png"));
        const QString letters = printed(browser, QStringLiteral("cw_qkcs_letters"));
        browser->forceClose();
        // One letter per account, each on its own page, under the catalogue's title.
        EXPECT_EQ(letters.count(QStringLiteral("蓝桥物业催款通知单")), 3) << letters.toStdString();
        EXPECT_EQ(letters.count(QStringLiteral("尊敬的")), 3) << letters.toStdString();
        EXPECT_EQ(letters.count(u'\f'), 3);
        EXPECT_TRUE(letters.contains(QStringLiteral("尊敬的2-101张三"))) << letters.toStdString();
        // Every value whole and apart: month, due date, item, start, end, usage end less start
        // (not the stored 25), shared, amount, paid, owed, late fee; the totals under their columns.
        const QString due = today.addDays(-5).toString(QStringLiteral("yyyy-MM-dd"));
        const QList<QStringList> lines = wordLines(letters);
        for (const QStringList &expected :
             {QStringList{QStringLiteral("202612"), due, QStringLiteral("水费"), QStringLiteral("100.00"), QStringLiteral("130.00"),
                          QStringLiteral("30.00"), QStringLiteral("2.00"), QStringLiteral("75.00"), QStringLiteral("0.00"),
                          QStringLiteral("75.00"), QStringLiteral("0.00")},
              QStringList{QStringLiteral("202612"), due, QStringLiteral("物业费"), QStringLiteral("100.00"), QStringLiteral("0.00"),
                          QStringLiteral("100.00"), QStringLiteral("0.00")},
              QStringList{QStringLiteral("合计"), QStringLiteral("3"), QStringLiteral("项"), QStringLiteral("225.00"),
                          QStringLiteral("0.00"), QStringLiteral("225.00"), QStringLiteral("0.00")},
              QStringList{QStringLiteral("合计"), QStringLiteral("1"), QStringLiteral("项"), QStringLiteral("-20.00"),
                          QStringLiteral("0.00"), QStringLiteral("-20.00"), QStringLiteral("0.00")}})
            EXPECT_TRUE(lines.contains(expected)) << expected.join(u' ').toStdString() << "\n" << letters.toStdString();
        EXPECT_EQ(letters.count(QStringLiteral("催款日期：") + date), 3);
        EXPECT_TRUE(letters.contains(QStringLiteral("水费")));
        EXPECT_FALSE(letters.contains(QStringLiteral("33.00")));

        EXPECT_EQ(report(w, "cb_1", &browser), kDueNow);
        ASSERT_TRUE(browser);
        grab(browser, QStringLiteral("cw_qkcs_list.png"));
        const QString list = printed(browser, QStringLiteral("cw_qkcs_list"));
        browser->close();
        processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), w);
        EXPECT_EQ(list.count(QStringLiteral("蓝桥物业欠款明细表")), 1) << list.toStdString();
        EXPECT_TRUE(list.contains(QStringLiteral("打印日期：") + date)) << list.toStdString();
        // Every value whole and apart; five lines and the sums of amount, paid, owed, late fee.
        const QList<QStringList> rows = wordLines(list);
        for (const QStringList &expected :
             {QStringList{QStringLiteral("花园"), QStringLiteral("住宅"), QStringLiteral("一栋"), QStringLiteral("2-101"),
                          QStringLiteral("张三"), QStringLiteral("ZJ1"), QStringLiteral("男"), QStringLiteral("13800000001"),
                          QStringLiteral("202612"), QStringLiteral("水费"), QStringLiteral("75.00"),
                          today.addDays(-5).toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("0.00"),
                          QStringLiteral("75.00"), QStringLiteral("0.00")},
              QStringList{QStringLiteral("松苑"), QStringLiteral("住宅"), QStringLiteral("松一栋"), QStringLiteral("1-101"),
                          QStringLiteral("王五"), QStringLiteral("ZJ4"), QStringLiteral("男"), QStringLiteral("13800000004"),
                          QStringLiteral("202612"), QStringLiteral("物业费"), QStringLiteral("44.00"),
                          today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("0.00"),
                          QStringLiteral("44.00"), QStringLiteral("0.00")},
              QStringList{QStringLiteral("5"), QStringLiteral("249.00"), QStringLiteral("0.00"), QStringLiteral("249.00"),
                          QStringLiteral("0.00")}})
            EXPECT_TRUE(rows.contains(expected)) << expected.join(u' ').toStdString() << "\n" << list.toStdString();
        EXPECT_TRUE(list.contains(QStringLiteral("商铺")));
    };
    ASSERT_TRUE(reach());
}

TEST_F(DunningDb, TheBrowserShowsItsProgressWhileItReadsAndPrintsAndTakesNoOtherCommand)
{
    script = [&](w_cw_qkcs *w) {
        w->em_1->clear();
        // Seen from within the work, at each refresh of the progress: what it shows, and that the
        // browser stays open, does not toggle its preview and opens no print options meanwhile.
        QStringList seen;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            ui::Window *b = ui::findOpenWindow(QStringLiteral("w_rept_borw"));
            auto *label = b ? b->findChild<QLabel *>(QStringLiteral("work_progress")) : nullptr;
            if (!label || label->isHidden() || (!seen.isEmpty() && seen.last() == label->text()))
                return;
            seen << label->text();
            EXPECT_TRUE(ui::WorkProgress::busy(b));
            auto *dw = control<ui::DwControl>(b, QStringLiteral("dw_1"));
            const bool preview = dw->printPreview();
            b->close();
            b->trigger(QStringLiteral("key"), {int(Qt::Key_Escape), 0});
            chooseMenu(b, QStringLiteral("m_yl"));
            chooseMenu(b, QStringLiteral("m_dy"));
            chooseMenu(b, QStringLiteral("m_sz"));
            EXPECT_EQ(ui::findOpenWindow(QStringLiteral("w_rept_borw")), b);
            EXPECT_EQ(dw->printPreview(), preview);
        });
        probe.start();
        // The first row read (counted as read, the rows are not counted beforehand); then none of the pages printed, of three letters or one list
        // page (a slow machine may show later counts between them).
        const struct { const char *button, *name, *pages; } cases[] = {
            {"cb_3", "cw_qkcs_letters_progress", "0/3"},
            {"cb_1", "cw_qkcs_list_progress", "0/1"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.button);
            seen.clear();
            // Only the print asked for once the report is read opens the print options.
            const QString pdf = QDir(outputDir()).filePath(QStringLiteral("%1_%2.pdf").arg(QLatin1String(c.name)).arg(int(db().dbms())));
            QFile::remove(pdf);
            int options = 0;
            responder.onWindow(QStringLiteral("w_dw_print_options"), [&](ui::Window *dlg) {
                ++options;
                click(dlg, QStringLiteral("rb_pdf"));
                type(dlg, QStringLiteral("sle_file"), pdf);
                click(dlg, QStringLiteral("cb_ok"));
            });
            ui::Window *browser = nullptr;
            EXPECT_EQ(report(w, c.button, &browser).size(), 5);
            ASSERT_TRUE(browser);
            EXPECT_FALSE(ui::WorkProgress::busy(browser));
            EXPECT_TRUE(chooseMenu(browser, QStringLiteral("m_dy")));
            processEvents();
            EXPECT_EQ(options, 1);
            EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("202612")));
            EXPECT_EQ(seen.value(0), QStringLiteral("已读取 1 行")) << seen.join(u' ').toStdString();
            EXPECT_TRUE(seen.contains(QString::fromLatin1(c.pages))) << seen.join(u' ').toStdString();
            EXPECT_FALSE(browser->findChild<QLabel *>(QStringLiteral("work_progress")));
            // Once done it closes again.
            browser->close();
            processEvents();
            EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_rept_borw")));
        }
        probe.stop();
    };
    ASSERT_TRUE(reach());
}

} // namespace

namespace {

TEST_F(DunningDb, TheBrowsersQueryStaysWithinTheScopeItWasOpenedWith)
{
    script = [&](w_cw_qkcs *w) {
        w->em_1->clear();
        click(w, QStringLiteral("cbx_1"));
        pick(w, "fds_xmbm", QStringLiteral("001001"));
        ui::Window *browser = nullptr;
        const QStringList list = report(w, "cb_3", &browser);
        ASSERT_TRUE(browser);
        EXPECT_FALSE(list.contains(QStringLiteral("1-101 44.00")));
        // The query dialog confirmed with no condition of its own retrieves again: the other
        // project's rows stay out, as after a refresh.
        responder.onWindow(QStringLiteral("wroot_dw_query"), [](ui::Window *dlg) { click(dlg, QStringLiteral("cb_ok")); });
        ASSERT_TRUE(chooseMenu(browser, QStringLiteral("m_cx")));
        processEvents();
        browser->trigger(QStringLiteral("ue_action_refresh"));
        auto *dw = control<ui::DwControl>(browser, QStringLiteral("dw_1"));
        QStringList after;
        for (int r = 1; r <= dw->rowCount(); ++r)
            after << dw->getItemString(r, QStringLiteral("v_tb_zl_fczlb_fds_fjh")).trimmed() + u' '
                         + dw->getItemString(r, QStringLiteral("v_cw_qkmxb_fdn_sqje"));
        after.sort();
        EXPECT_EQ(after, list);
        browser->forceClose();
    };
    ASSERT_TRUE(reach());
}

} // namespace
