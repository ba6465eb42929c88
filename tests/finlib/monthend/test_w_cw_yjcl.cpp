// Month-end closing as the accountant reaches it from "月结处理": the initial closing, later ones
// (December too), No, the month field by the right "02_11_01", two workstations closing at once,
// a failing save, and the month's summary of a hand-worked project.
#include "finlib/FeeFixture.h"

#include "finlib/monthend/w_cw_yjcl.h"
#include "finlib/receipts/refund_post.h"
#include "fun/transactions/numbering.h"
#include "fun/globals.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/SqliteBackend.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/DwControl.h"
#include "syslib/operators/uo_xmxz.h"

#include <QComboBox>
#include <sqlite3.h>

using namespace vq;
using namespace vq::test;

namespace {

const QString kProject = QStringLiteral("001001");
const QStringList kCloser = {QStringLiteral("02_11_00")};          // the module, not the month right
const QStringList kMonthTyper = {QStringLiteral("02_11_01")};

class MonthEndDb : public FeeDb {
protected:
    void SetUp() override
    {
        FeeDb::SetUp();
        execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values "
                "('001001', 'A', '花园', '', 0, '001'), ('001002', 'B', '松苑', '', 0, '001')");
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdb_scbs) values "
                "('001001001001', '1-101', '001001', '001001001', 0), ('001001001002', '1-102', '001001', '001001001', 0), "
                "('001002001001', '2-101', '001002', '001002001', 0)");
        execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values "
                "('00000009001001', '00000009', '001', '001001'), ('00000009001002', '00000009', '001', '001002')");
    }
    w_cw_yjcl *openClosing(const QStringList &rights = kCloser)
    {
        if (!login(rights))
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_月结处理")));
        processEvents();
        auto *w = dynamic_cast<w_cw_yjcl *>(ui::findOpenWindow(QStringLiteral("w_cw_yjcl")));
        EXPECT_TRUE(w);
        return w;
    }
    static void pickProject(w_cw_yjcl *w, const QString &name)
    {
        QComboBox *list = w->uo_1->ddlb_1;
        const int i = list->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);
        processEvents();
    }
    // Presses "月结", answers the question, and gives what was said after it.
    QStringList closeMonth(w_cw_yjcl *w, int answer = 1, std::function<void()> meanwhile = {})
    {
        const int before = int(responder.messageTexts().size());
        responder.answer(answer, QStringLiteral("你是否将决定进行月结处理？"), std::move(meanwhile));
        if (answer == 1)
            responder.answer(1);
        EXPECT_TRUE(click(w, QStringLiteral("cb_1")));
        processEvents();
        return responder.messageTexts().mid(before + 1);
    }
    // The project's row as stored: "month|operator|business point", "none" without one.
    QString row(const QString &project = kProject)
    {
        auto c = reader().open(QStringLiteral("select fds_yf, fds_czybm, fds_ywdbm from tb_cw_yjb where fds_xmbm = ?"), {project});
        if (c->fetch() != 0)
            return QStringLiteral("none");
        return c->value(0).toString().trimmed() + QLatin1Char('|') + c->value(1).toString().trimmed() + QLatin1Char('|')
               + c->value(2).toString().trimmed();
    }
    QDateTime closedAt(const QString &project = kProject)
    {
        const QVariant v = reader().selectValue(QStringLiteral("select fdd_yjrq from tb_cw_yjb where fds_xmbm = ?"), {project});
        return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime() : QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    }
    static QString shownMonth(w_cw_yjcl *w) { return cellText(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_yf")); }
    // Types a month as the operator does; false when the field takes no typing.
    static bool typeMonth(w_cw_yjcl *w, const QString &text)
    {
        clickRow(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_yf"));
        if (w->dw_1->getColumnName() != QLatin1String("fdd_yf") || !w->dw_1->editor())
            return false;
        return enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fdd_yf"), text);
    }
    // The summary as "name amount" pairs, in the order shown.
    static QStringList summary(w_cw_yjcl *w)
    {
        QStringList out;
        for (const char *c : {"fdn_syqk", "fdn_byys", "fdn_bysk", "fdn_wysk", "fdn_wyjz", "fdn_byqk", "fdn_wyqk", "compute_1",
                              "fdn_byyj", "fdn_yjje"})
            out << QString::fromLatin1(c) + QLatin1Char(' ') + cellText(w, QStringLiteral("dw_2"), 1, QString::fromLatin1(c));
        return out;
    }
    // The next case of a table: no window, no month rows, the operator logged in again.
    void startAgain()
    {
        closeAllWindows();
        for (const char *sql : {"delete from tb_cw_yjb", "delete from user_power", "delete from mk_power",
                                "delete from tb_gy_czyb where fds_czybm = '00000009'"})
            execute(QString::fromLatin1(sql));
    }
    QString serverMonth() { return reader().serverNow().toString(QStringLiteral("yyyyMM")); }
};

TEST_F(MonthEndDb, TheInitialClosingStoresTheServersMonthAsLoaded)
{
    w_cw_yjcl *w = openClosing();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("月结处理"));
    const QString month = serverMonth();
    EXPECT_EQ(shownMonth(w), month.left(4) + QLatin1Char('-') + month.right(2));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_yf")), month);
    const QDateTime loadedAt = w->dw_1->getItemDateTime(1, QStringLiteral("fdd_yjrq"));
    // Before the initial closing the summary is asked for "000000": zeros.
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_yf")), QStringLiteral("000000"));
    EXPECT_EQ(summary(w).join(QLatin1Char(',')), QStringLiteral("fdn_syqk 0.00,fdn_byys 0.00,fdn_bysk 0.00,fdn_wysk 0.00,"
                                                                "fdn_wyjz 0.00,fdn_byqk 0.00,fdn_wyqk 0.00,compute_1 0.00,"
                                                                "fdn_byyj 0.00,fdn_yjje 0.00"));
    EXPECT_FALSE(typeMonth(w, QStringLiteral("2020-01"))) << "without 02_11_01 the month stays as the server gives it";

    EXPECT_EQ(closeMonth(w), QStringList{QStringLiteral("月结处理成功！")});
    EXPECT_EQ(row(), month + QStringLiteral("|00000009|001"));
    EXPECT_EQ(closedAt().toString(Qt::ISODate), loadedAt.toString(Qt::ISODate)) << "the load's time is the closing's";
    // Reloaded: the stored month, its summary, and the other project untouched.
    EXPECT_EQ(shownMonth(w), month.left(4) + QLatin1Char('-') + month.right(2));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_yf")), month);
    EXPECT_EQ(row(QStringLiteral("001002")), QStringLiteral("none"));
}

TEST_F(MonthEndDb, LaterClosingsAdvanceTheShownMonthByOne)
{
    struct Case {
        const char *name;
        const char *stored;
        QStringList rights;
        const char *typed;      // empty: nothing typed
        const char *expected;
    };
    const Case cases[] = {
        {"an ordinary month", "202403", kCloser, "", "202404"},
        {"December goes into January", "202412", kCloser, "", "202501"},
        {"the right: a typed later month", "202403", kMonthTyper, "2024-09", "202410"},
        {"the right: a typed earlier month, closed as typed", "202403", kMonthTyper, "2023-06", "202307"},
        {"the right, nothing typed", "202312", kMonthTyper, "", "202401"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        execute(QStringLiteral("insert into tb_cw_yjb (fds_xmbm, fds_yf, fds_czybm, fds_ywdbm) values (?, ?, '00000001', '002')"),
            {kProject, QString::fromLatin1(c.stored)});
        w_cw_yjcl *w = openClosing(c.rights);
        ASSERT_TRUE(w);
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(shownMonth(w), stored.left(4) + QLatin1Char('-') + stored.right(2));
        EXPECT_EQ(w->dw_1->getItemDateTime(1, QStringLiteral("fdd_yf")).date(), QDate(stored.left(4).toInt(), stored.right(2).toInt(), 1));
        if (*c.typed)
            ASSERT_TRUE(typeMonth(w, QString::fromLatin1(c.typed)));
        else
            EXPECT_EQ(typeMonth(w, QStringLiteral("2000-01")), c.rights == kMonthTyper) << "the field follows the right";
        if (!*c.typed && c.rights == kMonthTyper) {
            ASSERT_TRUE(typeMonth(w, stored.left(4) + QLatin1Char('-') + stored.right(2)));
        }
        const QDateTime before = reader().serverNow();
        EXPECT_EQ(closeMonth(w), QStringList{QStringLiteral("月结处理成功！")});
        // The operator who closed; the business point that made the row stays.
        EXPECT_EQ(row(), QString::fromLatin1(c.expected) + QStringLiteral("|00000009|002"));
        EXPECT_GE(closedAt().addSecs(1), before);
        const QString expected = QString::fromLatin1(c.expected);
        EXPECT_EQ(shownMonth(w), expected.left(4) + QLatin1Char('-') + expected.right(2));
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_yf")), expected) << "the new month's summary";
        ++n;
    }
    EXPECT_EQ(n, 5);
}

TEST_F(MonthEndDb, TheRightAlsoLetsTheInitialMonthBeTypedAndNoChangesNothing)
{
    w_cw_yjcl *w = openClosing(kMonthTyper);
    ASSERT_TRUE(w);
    ASSERT_TRUE(typeMonth(w, QStringLiteral("2023-11")));
    EXPECT_EQ(closeMonth(w, 2), QStringList());
    EXPECT_EQ(row(), QStringLiteral("none"));
    EXPECT_EQ(closeMonth(w), QStringList{QStringLiteral("月结处理成功！")});
    EXPECT_EQ(row(), QStringLiteral("202311|00000009|001")) << "the initial closing stores the month as typed";
    EXPECT_EQ(closeMonth(w, 2), QStringList());
    EXPECT_EQ(row(), QStringLiteral("202311|00000009|001"));
    // The other project has no row: its own month, and the summary follows the switch.
    pickProject(w, QStringLiteral("松苑"));
    EXPECT_EQ(w->uo_1->is_fds_xmbm, QStringLiteral("001002"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_yf")), QStringLiteral("000000"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_yf")), serverMonth());
    pickProject(w, QStringLiteral("花园"));
    EXPECT_EQ(shownMonth(w), QStringLiteral("2023-11"));
}

// A month that has not begun by the server's date is never closed: the second press after closing
// the current month, a month stored or typed ahead, and an initial closing typed ahead are refused
// and write nothing; the summary shown is always the one of the month in the field.
TEST_F(MonthEndDb, AMonthLaterThanTheServersIsNeverClosed)
{
    const QDate today = reader().serverNow().date();
    const QDate current(today.year(), today.month(), 1);
    auto yyyymm = [](const QDate &d) { return d.toString(QStringLiteral("yyyyMM")); };
    auto shown = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM")); };
    const QString refusal = QStringLiteral("月结月份%1晚于当前日期的月份%2，不能月结！")
                                .arg(shown(current.addMonths(1)), shown(current));
    struct Case {
        const char *name;
        QString stored;        // empty: no row yet
        QStringList rights;
        QString typed;         // empty: nothing typed
        bool firstCloses;      // the first press closes, the second is the refused one
    };
    const Case cases[] = {
        {"the server's month closes once", yyyymm(current), kCloser, {}, true},
        {"a month stored ahead", yyyymm(current.addMonths(1)), kCloser, {}, false},
        {"the right: a later month typed", QStringLiteral("202403"), kMonthTyper, shown(current.addMonths(1)), false},
        {"the initial closing of a later month typed", {}, kMonthTyper, shown(current.addMonths(1)), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        if (!c.stored.isEmpty())
            execute(QStringLiteral("insert into tb_cw_yjb (fds_xmbm, fds_yf, fds_czybm, fds_ywdbm) values (?, ?, '00000001', '002')"),
                    {kProject, c.stored});
        w_cw_yjcl *w = openClosing(c.rights);
        ASSERT_TRUE(w);
        if (!c.typed.isEmpty()) {
            ASSERT_TRUE(typeMonth(w, c.typed));
            if (!c.stored.isEmpty()) {
                EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_yf")), yyyymm(current.addMonths(1)))
                    << "the typed month's summary";
            }
        }
        if (c.firstCloses) {
            EXPECT_EQ(closeMonth(w), QStringList{QStringLiteral("月结处理成功！")});
            EXPECT_EQ(row(), yyyymm(current.addMonths(1)) + QStringLiteral("|00000009|002"));
        }
        const QString before = row();
        const QDateTime closedBefore = closedAt();
        EXPECT_EQ(closeMonth(w), QStringList{refusal});
        EXPECT_EQ(responder.messages().last().icon, ui::Icon::StopSign);
        EXPECT_EQ(row(), before) << "nothing written";
        EXPECT_EQ(closedAt(), closedBefore);
        // The stored row shown again, with its own summary.
        const QString stored = c.stored.isEmpty() ? yyyymm(current) : before.left(6);
        EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_yf")), stored);
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_yf")), c.stored.isEmpty() ? QStringLiteral("000000") : stored);
    }
}

// The month typed by the holder of "02_11_01" brings that month's figures beside it.
TEST_F(MonthEndDb, TheSummaryIsOfTheMonthTyped)
{
    execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202405')");
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
            "('0012024040100001', '00100001', '001001001001', '202404', '001001004', 200.20), "
            "('0012024050100001', '00100001', '001001001001', '202405', '001001004', 300.30)");
    w_cw_yjcl *w = openClosing(kMonthTyper);
    ASSERT_TRUE(w);
    EXPECT_EQ(cellText(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_byys")), QStringLiteral("300.30"));
    ASSERT_TRUE(typeMonth(w, QStringLiteral("2024-04")));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_yf")), QStringLiteral("202404"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_byys")), QStringLiteral("200.20"));
    EXPECT_EQ(cellText(w, QStringLiteral("dw_2"), 1, QStringLiteral("fdn_syqk")), QStringLiteral("0.00"));
}

// Another workstation closes the same project while the question stands: the month moves on
// once, and this closing is refused with the stored row shown again.
TEST_F(MonthEndDb, TwoWorkstationsClosingAtOnceAdvanceTheMonthOnce)
{
    struct Case { const char *name; bool stored; };
    for (const Case c : {Case{"an initial closing", false}, Case{"a later closing", true}}) {
        SCOPED_TRACE(c.name);
        startAgain();
        if (c.stored)
            execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202405')");
        w_cw_yjcl *w = openClosing();
        ASSERT_TRUE(w);
        auto other = secondConnection();
        const QStringList said = closeMonth(w, 1, [&] {
            const QString sql = c.stored
                ? QStringLiteral("update tb_cw_yjb set fds_yf = '202406', fdd_yjrq = getdate(), fds_czybm = '00000002' where fds_xmbm = '001001'")
                : QStringLiteral("insert into tb_cw_yjb (fds_xmbm, fds_yf, fdd_yjrq, fds_czybm, fds_ywdbm) "
                                 "values ('001001', '202406', getdate(), '00000002', '002')");
            ASSERT_EQ(other->execute(sql), 0) << other->SQLErrText.toStdString();
        });
        EXPECT_EQ(said, QStringList{QStringLiteral("该管理区域已由其它工作站月结，请重新选择！")});
        EXPECT_EQ(row().section(QLatin1Char('|'), 0, 1), QStringLiteral("202406|00000002"));
        EXPECT_EQ(shownMonth(w), QStringLiteral("2024-06")) << "the stored row shown again";
        // Closing again from what is shown goes on from there.
        EXPECT_EQ(closeMonth(w), QStringList{QStringLiteral("月结处理成功！")});
        EXPECT_EQ(row().left(6), QStringLiteral("202407"));
    }
}

// The server's clock stops answering: the closing's time cannot be taken, nothing is stored and
// the stored month is shown again, not the advanced one.
TEST_F(MonthEndDb, AFailingSaveSaysSoAndShowsTheStoredRow)
{
    execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202405')");
    w_cw_yjcl *w = openClosing();
    ASSERT_TRUE(w);
    Transaction &t = db();
    auto stop = [&t](bool stopped) {
        if (t.dbms() == Dbms::PostgreSQL) {
            // The failed save's log row is written on a connection of its own, which makes getdate() anew.
            if (!stopped) {
                ASSERT_EQ(t.execute(QStringLiteral("drop function if exists getdate()")), 0) << t.SQLErrText.toStdString();
            }
            ASSERT_EQ(t.execute(stopped ? QStringLiteral("alter function getdate() rename to getdate_stopped")
                                        : QStringLiteral("alter function getdate_stopped() rename to getdate")),
                      0);
            return;
        }
        sqlite3 *handle = static_cast<SqliteBackend *>(t.backend())->handle();
        if (stopped)
            ASSERT_EQ(sqlite3_create_function(handle, "getdate", 0, SQLITE_UTF8, nullptr,
                                              [](sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_null(ctx); },
                                              nullptr, nullptr),
                      SQLITE_OK);
        else
            ASSERT_EQ(SqliteBackend::registerFunctions(handle), SQLITE_OK);
    };
    stop(true);
    EXPECT_EQ(closeMonth(w), QStringList{QStringLiteral("月结处理失败！")});
    stop(false);
    EXPECT_EQ(row().left(6), QStringLiteral("202405"));
    EXPECT_EQ(shownMonth(w), QStringLiteral("2024-05"));
    EXPECT_EQ(w->dw_1->dataStore()->modifiedCount(), 0);
    EXPECT_EQ(closeMonth(w), QStringList{QStringLiteral("月结处理成功！")});
    EXPECT_EQ(row().left(6), QStringLiteral("202406")) << "the stored month plus exactly one";
}

// A project worked by hand over May 2024, its amounts checked against what the month holds.
TEST_F(MonthEndDb, TheSummaryOfAHandWorkedMonth)
{
    execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202405'), ('001002', '202405')");
    // Receivables of project 001001 (rooms 1-101, 1-102) and one of 001002 that never counts.
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje) values "
            "('0012024030100001', '00100001', '001001001001', '202403', '001001004', 100.10), "   // March
            "('0012024040100001', '00100001', '001001001001', '202404', '001001004', 200.20), "   // April
            "('0012024050100001', '00100001', '001001001001', '202405', '001001004', 300.30), "   // May
            "('0012024050100002', '00100002', '001001001002', '202405', '001002001', 45.05), "    // May, metered
            "('0012024050100003', '00100002', '001001001002', '202405', '001003001', 500), "      // a deposit receivable
            "('0012024060100001', '00100001', '001001001001', '202406', '001001004', 999), "      // June: after the month
            "('0012024000100001', '00100002', '001001001002', '000000', '001001004', 60), "       // opening arrears
            "('0012024050100009', '00100009', '001002001001', '202405', '001001004', 7777)");
    // Receipts: April paid 50 of March; May paid 30.10 of March, 200.20 of April, 100 of May and
    // 500 of the deposit, took a prepayment of 120 (June and July paid ahead), a one-off 维修资金 of
    // 300 (settled when paid, no prepayment) and a late fee of 3.30; a void May receipt and a June
    // one do not count; a May refund takes back 20 of the May payment.
    execute("insert into tb_cw_skzd (fds_sklsh, fds_yf, fds_sjzt, fds_xmbm, fds_fcbm) values "
            "('001202404200001', '202404', '0', '001001', '001001001001'), "
            "('001202405100001', '202405', '0', '001001', '001001001001'), "
            "('001202405100002', '202405', '0', '001001', '001001001002'), "
            "('001202405110001', '202405', '2', '001001', '001001001001'), "
            "('001202405200001', '202405', '1', '001001', '001001001001'), "
            "('001202406010001', '202406', '0', '001001', '001001001001'), "
            "('001202405100009', '202405', '0', '001002', '001002001001')");
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values "
            "('00120240420000101', '001202404200001', '001001004', 50, '0012024030100001'), "
            "('00120240510000101', '001202405100001', '001001004', 30.10, '0012024030100001'), "
            "('00120240510000102', '001202405100001', '001001004', 200.20, '0012024040100001'), "
            "('00120240510000103', '001202405100001', '001001004', 100, '0012024050100001'), "
            "('00120240510000104', '001202405100001', '001005001', 3.30, null), "
            "('00120240510000201', '001202405100002', '001003001', 500, '0012024050100003'), "
            "('00120240510000203', '001202405100002', '001004001', 300, null), "
            "('00120240511000101', '001202405110001', '001001004', 300.30, '0012024050100001'), "
            "('00120240520000101', '001202405200001', '001001004', -20, '0012024050100001'), "
            "('00120240601000101', '001202406010001', '001001004', 180.30, '0012024050100001'), "
            "('00120240510000901', '001202405100009', '001004001', 5000, null)");
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq) values "
            "('00120240510000202', '001202405100002', '001001004', 120, '2024-06-01', '2024-07-01')");
    // May income records: a reduction of 5.05 on the metered May fee and a carry-over of 10 onto
    // the opening arrears.
    execute("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_srlx, fdn_srje, fds_yf) values "
            "('0012024051500001', '0012024050100002', '减免', 5.05, '202405'), "
            "('0012024051500002', '0012024000100001', '帐户结转', 10, '202405'), "
            "('0012024051500003', '0012024050100001', '其它', 1000, '202405')");
    w_cw_yjcl *w = openClosing();
    ASSERT_TRUE(w);
    // Earlier months: 100.10 + 200.20 + 60 = 360.30 less April's 50 → 310.30 owed at May's start.
    // May: 300.30 + 45.05 = 345.35; collected on it 100 - 20 = 80; on earlier months 30.10 + 200.20.
    // Owed at May's end: May 345.35 - 80 - 5.05 = 260.30; earlier 360.30 - 50 - 230.30 - 10 = 70.00.
    EXPECT_EQ(summary(w).join(QLatin1Char(',')), QStringLiteral("fdn_syqk 310.30,fdn_byys 345.35,fdn_bysk 80.00,fdn_wysk 230.30,"
                                                                "fdn_wyjz 15.05,fdn_byqk 260.30,fdn_wyqk 70.00,compute_1 330.30,"
                                                                "fdn_byyj 120.00,fdn_yjje 500.00"));
    EXPECT_EQ(w->dw_2->getItemNumber(1, QStringLiteral("fdn_byqk")).toString(2), QStringLiteral("260.30"));
    EXPECT_FALSE(shot(w, QStringLiteral("w_cw_yjcl.png")).isEmpty());
}

// 450.00 paid in December 2026 ahead for 2026-12..2027-02 (150.00 a month) on 1-101, whose December
// fee of 150.00 its December month settles; 1-102 owes 120.00 for December. December is closed, then
// the prepayment's receipt is refunded in January. Worked by hand:
//   December, before the refund and read again after it: 270.00 receivable, 150.00 settled by the
//     prepaid month (往月结转), 120.00 owed; 450.00 prepaid.
//   January: 270.00 - 150.00 = 120.00 owed at its start; the 150.00 taken back in 往月结转 (-150.00),
//     where December counted it; 270.00 owed at its end; the refund returns the 450.00 (预交 -450.00).
TEST_F(MonthEndDb, AClosedMonthKeepsThePrepaidMonthALaterRefundRetiresAndTheRefundsMonthTakesItBack)
{
    execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612')");
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fdn_fkje, fdn_ssje, fds_yf, fdd_sfrq, fds_sjzt, fds_xmbm, fds_ywdbm) "
            "values ('001202612010001', '2026-0000801', '00100001', '001001001001', 450, 450, '202612', '2026-12-01', '0', '001001', '001')");
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq, fds_ywdbm) "
            "values ('00120261201000101', '001202612010001', '001001004', 450, '2026-12-01', '2027-02-28', '001')");
    const QString december = reader().selectValue("select fds_mxbm from tb_cw_ysjlb where fds_yjyf = '202612'").toString().trimmed();
    ASSERT_FALSE(december.isEmpty());
    execute(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_mxbm) values "
                           "('0012026120100001', '00100001', '001001001001', '202612', '001001004', 150, '%1'), "
                           "('0012026120100002', '00100002', '001001001002', '202612', '001001004', 120, null)")
                .arg(december));
    const QString decemberShown = QStringLiteral("fdn_syqk 0.00,fdn_byys 270.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz 150.00,"
                                                 "fdn_byqk 120.00,fdn_wyqk 0.00,compute_1 120.00,fdn_byyj 450.00,fdn_yjje 0.00");
    const QString januaryShown = QStringLiteral("fdn_syqk 120.00,fdn_byys 0.00,fdn_bysk 0.00,fdn_wysk 0.00,fdn_wyjz -150.00,"
                                                "fdn_byqk 0.00,fdn_wyqk 270.00,compute_1 270.00,fdn_byyj -450.00,fdn_yjje 0.00");
    w_cw_yjcl *w = openClosing({QStringLiteral("02_11_00"), QStringLiteral("02_11_01")});
    ASSERT_TRUE(w);
    EXPECT_EQ(summary(w).join(QLatin1Char(',')), decemberShown);
    ASSERT_EQ(closeMonth(w), QStringList{QStringLiteral("月结处理成功！")});
    ASSERT_EQ(row().left(6), QStringLiteral("202701"));

    finlib::RefundOutcome out;
    const finlib::RefundRequest refund{QStringLiteral("001202612010001"), QDate(2027, 1, 5), QStringLiteral("收据1"), gs_czybm};
    ASSERT_EQ(saveRetrying(db(), [&] { return finlib::postRefund(db(), refund, out); }), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(reader().selectValue("select fds_yf from tb_cw_skzd where fds_sjzt = '1'").toString().trimmed(), QStringLiteral("202701"));
    ASSERT_EQ(reader().selectValue("select count(*) from tb_cw_ysjlb where fdb_scbs = 0").toInt(), 0);

    ASSERT_TRUE(typeMonth(w, QStringLiteral("2026-12")));
    EXPECT_EQ(summary(w).join(QLatin1Char(',')), decemberShown);
    ASSERT_TRUE(typeMonth(w, QStringLiteral("2027-01")));
    EXPECT_EQ(summary(w).join(QLatin1Char(',')), januaryShown);
}

} // namespace
