// What the server offers the application's SQL: getdate() and date-time comparisons, left/right,
// the server's clock, and procedures by name.
#include "DbTestUtil.h"

#include "runtime/core/Clock.h"
#include "runtime/db/Procedures.h"

#include <QRegularExpression>

using namespace vq;
using namespace vq::test;

namespace {

class ServerDb : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        runScript(db(), QStringLiteral("create table t_rq (fdi_id int not null, fdt_rq datetime, fdd_rq date, "
                                       "fdt_lr datetime default getdate())"));
        const QDateTime times[] = {
            QDateTime(QDate(2024, 5, 9), QTime(23, 59, 59)),
            QDateTime(QDate(2024, 5, 10), QTime(0, 0)),
            QDateTime(QDate(2024, 5, 10), QTime(8, 30, 0, 250)),
            QDateTime(QDate(2024, 5, 11), QTime(0, 0)),
        };
        int id = 0;
        for (const QDateTime &t : times)
            ASSERT_EQ(db().execute(QStringLiteral("insert into t_rq (fdi_id, fdt_rq, fdd_rq) values (?, ?, ?)"),
                                   {++id, t, t.date()}),
                      0)
                << db().SQLErrText.toStdString();
    }
    QList<int> ids(const QString &where, const QVariantList &params = {})
    {
        QList<int> out;
        auto c = db().open(QStringLiteral("select fdi_id from t_rq where ") + where + QStringLiteral(" order by fdi_id"), params);
        while (c->fetch() == 0)
            out << c->value(0).toInt();
        EXPECT_EQ(db().SQLCode, 100) << db().SQLErrText.toStdString();
        return out;
    }
};

struct WhereCase {
    const char *name;
    const char *where;
    QList<int> expected;
};

TEST_F(ServerDb, DateTimesCompareWithLiteralsAsOnTheServer)
{
    const WhereCase cases[] = {
        {"on or after a day", "fdt_rq >= '2024-05-10'", {2, 3, 4}},
        {"before a day", "fdt_rq < '2024-05-10'", {1}},
        {"up to midnight, inclusive", "fdt_rq <= '2024-05-10'", {1, 2}},
        {"midnight written out", "fdt_rq = '2024-05-10 00:00:00'", {2}},
        {"midnight as a day", "fdt_rq = '2024-05-10'", {2}},
        {"one day's range", "fdt_rq >= '2024-05-10' and fdt_rq < '2024-05-11'", {2, 3}},
        {"to the second", "fdt_rq > '2024-05-10 08:30:00'", {3, 4}},
        {"up to the end of a day", "fdt_rq <= '2024-05-10 23:59:59'", {1, 2, 3}},
        {"date column against a day", "fdd_rq = '2024-05-10'", {2, 3}},
        {"date column range", "fdd_rq between '2024-05-10' and '2024-05-11'", {2, 3, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(QString::fromUtf8(c.where)), c.expected);
    }
}

TEST_F(ServerDb, BoundDateTimesFindTheirRows)
{
    EXPECT_EQ(ids(QStringLiteral("fdt_rq = ?"), {QDateTime(QDate(2024, 5, 10), QTime(8, 30, 0, 250))}), QList<int>{3});
    EXPECT_EQ(ids(QStringLiteral("fdt_rq >= ?"), {QDateTime(QDate(2024, 5, 10), QTime(0, 0))}), (QList<int>{2, 3, 4}));
    EXPECT_EQ(ids(QStringLiteral("fdd_rq = ?"), {QDate(2024, 5, 10)}), (QList<int>{2, 3}));
}

TEST_F(ServerDb, DateTimesSortAndAggregateInTimeOrder)
{
    auto c = db().open(QStringLiteral("select fdt_rq from t_rq order by fdt_rq desc"));
    QList<QDateTime> seen;
    while (c->fetch() == 0)
        seen << c->value(0).toDateTime();
    ASSERT_EQ(seen.size(), 4);
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
    EXPECT_EQ(db().selectValue(QStringLiteral("select max(fdt_rq) from t_rq")).toDateTime(),
              QDateTime(QDate(2024, 5, 11), QTime(0, 0)));
}

TEST_F(ServerDb, GetdateIsTheServersClock)
{
    // The rows of SetUp were stamped by the column's default at the clock of the run.
    const QDateTime stamped = db().selectValue(QStringLiteral("select fdt_lr from t_rq where fdi_id = 1")).toDateTime();
    EXPECT_EQ(stamped.date(), clock::today());
    EXPECT_LE(stamped, db().serverNow());
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_rq where fdt_rq < getdate()")), 4);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_rq where getdate() > '2024-05-10'")), 4);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_rq where fdt_lr <= getdate()")), 4);

    // A clock set to another day: a connection opened afterwards reads that day from getdate().
    const qint64 runClock = clock::offset();
    const QDateTime set(QDate(2031, 5, 6), QTime(10, 0));
    clock::set(set);
    Transaction later;
    ASSERT_EQ(fresh().connect(later), 0) << later.SQLErrText.toStdString();
    const QDateTime before = clock::now();
    const QDateTime now = later.serverNow();
    const QDateTime after = clock::now();
    ASSERT_EQ(later.SQLCode, 0) << later.SQLErrText.toStdString();
    EXPECT_EQ(now.date(), set.date());
    // The server keeps milliseconds rounded, the workstation's clock truncated.
    EXPECT_LE(before.addMSecs(-1), now);
    EXPECT_LE(now, after.addMSecs(1));
    EXPECT_EQ(count(later, QStringLiteral("select count(*) from t_rq where getdate() > '2031-05-06'")), 4);
    if (later.dbms() == Dbms::SQLite) {
        // The text form every stored default and comparison reads, milliseconds always three digits.
        const QString text = later.selectValue(QStringLiteral("select getdate()")).toString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^2031-05-06 1\d:\d\d:\d\d\.\d{3}$)")).match(text).hasMatch())
            << text.toStdString();
    }
    clock::set(QDateTime::currentDateTime().addMSecs(runClock));
}

// Only a test's clock (clock::set) moves the time of record: a shift written into zoma.ini's DBParm
// or set on the database reaches no connection of the program, which reads the real clock.
TEST_F(ServerDb, NothingInTheSettingsMovesTheTimeOfRecord)
{
    if (db().dbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "getdate() on SQLite is the workstation's clock";
    const struct {
        const char *name;
        const char *dbparm;      // added to the settings' DBParm
        bool setOnDatabase;
    } cases[] = {
        {"a shift in DBParm's options", ";options='-c vq.clock_offset=-240:00:00'", false},
        {"a shift set on the database", "", true},
    };
    // The program's clock for this test, the run's again afterwards whatever happens.
    struct RealClock {
        const qint64 runClock = clock::offset();
        RealClock() { clock::set(QDateTime()); }
        ~RealClock() { clock::set(QDateTime::currentDateTime().addMSecs(runClock)); }
    } real;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setOnDatabase) {
            ASSERT_EQ(db().execute(QStringLiteral("alter database %1 set vq.clock_offset = '-240:00:00'")
                                       .arg(fresh().settings().Database)),
                      0)
                << db().SQLErrText.toStdString();
        }
        Transaction program;
        program.settings = fresh().settings();
        program.settings.DBParm += QString::fromLatin1(c.dbparm);
        ASSERT_EQ(program.connect(), 0) << program.SQLErrText.toStdString();
        const QDateTime now = program.serverNow();
        ASSERT_EQ(program.SQLCode, 0) << program.SQLErrText.toStdString();
        EXPECT_LT(qAbs(now.msecsTo(QDateTime::currentDateTime())), 60000) << now.toString().toStdString();
    }
}

struct TextFnCase {
    const char *name;
    const char *expr;
    QVariantList params;
    QVariant expected;
};

TEST_F(ServerDb, LeftAndRightCountCharacters)
{
    const TextFnCase cases[] = {
        {"left of ascii", "left(?, 2)", {QStringLiteral("abcdef")}, QStringLiteral("ab")},
        {"right of ascii", "right(?, 3)", {QStringLiteral("abcdef")}, QStringLiteral("def")},
        {"left of Chinese", "left(?, 2)", {QStringLiteral("物业管理")}, QStringLiteral("物业")},
        {"right of mixed", "right(?, 3)", {QStringLiteral("A座101室")}, QStringLiteral("01室")},
        {"longer than the text", "left(?, 10)", {QStringLiteral("ab")}, QStringLiteral("ab")},
        {"zero", "right(?, 0)", {QStringLiteral("ab")}, QStringLiteral("")},
        {"negative left drops from the end", "left(?, -2)", {QStringLiteral("abcd")}, QStringLiteral("ab")},
        {"negative right drops from the start", "right(?, -1)", {QStringLiteral("中文字")}, QStringLiteral("文字")},
        {"null text", "left(cast(? as varchar(10)), 2)", {QVariant()}, QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant v = db().selectValue(QStringLiteral("select ") + QString::fromUtf8(c.expr), c.params);
        ASSERT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
        EXPECT_EQ(v.isNull(), c.expected.isNull());
        EXPECT_EQ(v.toString(), c.expected.toString());
    }
}

TEST_F(ServerDb, ProceduresAreCalledByNameWithoutRegardToCase)
{
    ProcedureRegistry::add(QStringLiteral("usp_test_double"), [](Transaction &t, const QVariantList &args) {
        const QVariant v = t.selectValue(QStringLiteral("select ? * 2"), {args.value(0).toInt()});
        return QVector<QVariantList>{{v}, {QStringLiteral("second row")}};
    });
    for (const char *name : {"usp_getsysdate", "USP_GetSysDate"}) {
        SCOPED_TRACE(name);
        const auto rows = db().callProcedure(QString::fromUtf8(name));
        ASSERT_EQ(db().SQLCode, 0) << db().SQLErrText.toStdString();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(0).toDateTime().date(), db().serverNow().date());
    }
    const auto rows = db().callProcedure(QStringLiteral("Usp_Test_Double"), {21});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toInt(), 42);
    EXPECT_EQ(db().SQLNRows, 2);

    EXPECT_TRUE(db().callProcedure(QStringLiteral("usp_no_such_thing")).isEmpty());
    EXPECT_EQ(db().SQLCode, -1);
    EXPECT_TRUE(db().SQLErrText.contains(u"usp_no_such_thing")) << db().SQLErrText.toStdString();
}

TEST_F(ServerDb, AProcedureThatFailsGivesNoRows)
{
    ProcedureRegistry::add(QStringLiteral("usp_test_broken"), [](Transaction &t, const QVariantList &) {
        t.execute(QStringLiteral("update no_such_table set x = 1"));
        return QVector<QVariantList>{{1}};
    });
    EXPECT_TRUE(db().callProcedure(QStringLiteral("usp_test_broken")).isEmpty());
    EXPECT_EQ(db().SQLCode, -1);
}

} // namespace
