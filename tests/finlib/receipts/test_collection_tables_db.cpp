// The receivable, receipt and income tables with their keys and defaults, and the arrears view: what
// each receivable has been paid, still owes and costs in late fees, the same on both backends.
#include "runtime/core/Decimal.h"
#include "runtime/db/Schema.h"

#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vq;

namespace {

class CollectionTablesDb : public test::DbTest {
protected:
    void exec(const QString &sql, const QVariantList &params = {})
    {
        // The views read a stored world: rows seeded as they lie, their rooms and fee items not made.
        ASSERT_EQ(test::seedAsStored(db(), sql, params), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    // An amount as the screens show it: two places.
    static QString money(const QVariant &v)
    {
        const auto d = Decimal::fromVariant(v);
        return d ? d->round(2).toString(2) : QStringLiteral("null");
    }
};

TEST_F(CollectionTablesDb, EachTableTakesItsKeyOnceAndFillsItsDefaults)
{
    struct Case {
        const char *table;
        const char *key;
        const char *stamped;   // the entry time the database fills, or none
    };
    const Case cases[] = {
        {"tb_cw_ysmxb", "fds_ysbm", "fdd_srsj"},
        {"tb_cw_skzd", "fds_sklsh", "fdd_srsj"},
        {"tb_cw_skmx", "fds_skmxbm", nullptr},
        {"tb_cw_srjlb", "fds_srbm", nullptr},
    };
    const QDate today = db().serverNow().date();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table), key = QString::fromLatin1(c.key);
        const QString code = QStringLiteral("00120260310%1").arg(table.size());
        exec(QStringLiteral("insert into %1 (%2) values (?)").arg(table, key), {code});
        EXPECT_NE(db().execute(QStringLiteral("insert into %1 (%2) values (?)").arg(table, key), {code}), 0)
            << "a second row with the same key";
        EXPECT_NE(db().execute(QStringLiteral("insert into %1 (%2) values (null)").arg(table, key)), 0)
            << "a row without a key";
        if (c.stamped) {
            const QVariant stamp = db().selectValue(
                QStringLiteral("select %1 from %2 where %3 = ?").arg(QString::fromLatin1(c.stamped), table, key), {code});
            EXPECT_EQ(stamp.toDateTime().date(), today);
        }
    }
    // The income record's second time is left empty: nothing fills it.
    EXPECT_TRUE(db().selectValue(QStringLiteral("select fds_srsj from tb_cw_srjlb")).isNull());
    // Amounts keep two places.
    exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fdn_mxje) values ('L1', ?)"),
         {QVariant::fromValue(Decimal::fromString(QStringLiteral("12345678901.25")))});
    EXPECT_EQ(money(db().selectValue(QStringLiteral("select fdn_mxje from tb_cw_skmx where fds_skmxbm = 'L1'"))),
              QStringLiteral("12345678901.25"));
}

// A fee item at 0.50 per cent a day after five days' delay, and one receivable per case, each with
// what was booked against it; the server's date is the run's.
TEST_F(CollectionTablesDb, TheArrearsViewGivesPaidOwedAndLateFeePerReceivable)
{
    const QDate today = db().serverNow().date();
    ASSERT_TRUE(today.isValid());
    // The fee items of this story in place of those the database comes with.
    exec(QStringLiteral("delete from tb_zl_ejfyb"));
    exec(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fdn_zljll, fdn_jsrq) values ('001001001', '物业费', 0.5, 5)"));
    exec(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc) values ('001003001', '装修押金')"));
    exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjzt) values ('S0', '0')"));
    exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjzt) values ('S1', '1')"));
    exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjzt) values ('S2', '2')"));

    struct Booking { const char *receipt; const char *amount; const char *incomeType; };
    struct Case {
        const char *name;
        const char *item;
        const char *amount;
        int dueInDays;           // relative to the server's date
        std::vector<Booking> booked;   // receipt lines (receipt set) or income records
        const char *paid, *owed, *lateFee;
    };
    const Case cases[] = {
        {"paid in full long ago", "001001001", "120.00", -40, {{"S0", "120.00", nullptr}}, "120.00", "0.00", "0.00"},
        {"partly paid, by receipt, reduction and carry-over, 5 days past the delay", "001001001", "100.00", -10,
         {{"S0", "30.00", nullptr}, {nullptr, "10.00", "减免"}, {nullptr, "5.50", "帐户结转"}}, "45.50", "54.50", "1.36"},
        {"overdue 20 days past the delay", "001001001", "200.00", -25, {}, "0.00", "200.00", "20.00"},
        {"one day past the delay: half a fen rounds up", "001001001", "3.00", -6, {}, "0.00", "3.00", "0.02"},
        {"within the days of delay", "001001001", "80.00", -5, {}, "0.00", "80.00", "0.00"},
        {"not yet due", "001001001", "50.00", 10, {}, "0.00", "50.00", "0.00"},
        {"overpaid owes a negative amount and no fee", "001001001", "40.00", -30, {{"S0", "45.00", nullptr}},
         "45.00", "-5.00", "0.00"},
        {"a refund takes its line back", "001001001", "70.00", -15, {{"S0", "70.00", nullptr}, {"S1", "-70.00", nullptr}},
         "0.00", "70.00", "3.50"},
        {"a void receipt and an income record of another type do not count", "001001001", "60.00", 0,
         {{"S2", "60.00", nullptr}, {nullptr, "60.00", "应收款"}}, "0.00", "60.00", "0.00"},
        {"an item without a rate costs no fee", "001003001", "500.00", -90, {}, "0.00", "500.00", "0.00"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString ysbm = QStringLiteral("00120260310%1").arg(++n, 5, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) "
                            "values (?, 'Z0000001', '001001001001', '202603', ?, ?, ?)"),
             {ysbm, QString::fromLatin1(c.item), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.amount))),
              QDateTime(today.addDays(c.dueInDays), QTime(0, 0))});
        int line = 0;
        for (const Booking &b : c.booked) {
            const QVariant amount = QVariant::fromValue(Decimal::fromString(QString::fromLatin1(b.amount)));
            const QString code = ysbm.right(5) + QString::number(++line);
            if (b.receipt)
                exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values (?, ?, ?, ?, ?)"),
                     {code, QString::fromLatin1(b.receipt), QString::fromLatin1(c.item), amount, ysbm});
            else
                exec(QStringLiteral("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_srlx, fdn_srje) values (?, ?, ?, ?)"),
                     {code, ysbm, QString::fromUtf8(b.incomeType), amount});
        }
    }
    // A deleted receivable leaves the view with it, though its receipt line stays.
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fdn_ysje, fdd_ysrq) values ('GONE', 10, ?)"), {QDateTime(today, QTime(0, 0))});
    exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fdn_mxje, fds_ysbm) values ('GONE1', 'S0', 4, 'GONE')"));
    exec(QStringLiteral("delete from tb_cw_ysmxb where fds_ysbm = 'GONE'"));

    n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString ysbm = QStringLiteral("00120260310%1").arg(++n, 5, 10, QLatin1Char('0'));
        QVariantList row;
        ASSERT_EQ(db().selectInto(QStringLiteral("select fdn_ysje, fdn_yfje, fdn_sqje, fdn_zlj, fds_cbbm, fdb_thyj, fds_ejfymc "
                                                 "from v_cw_qkmxb where fds_ysbm = ?"),
                                  {ysbm}, row),
                  0)
            << db().SQLErrText.toStdString();
        EXPECT_EQ(money(row[0]), QString::fromLatin1(c.amount));
        EXPECT_EQ(money(row[1]), QString::fromLatin1(c.paid));
        EXPECT_EQ(money(row[2]), QString::fromLatin1(c.owed));
        EXPECT_EQ(money(row[3]), QString::fromLatin1(c.lateFee));
        EXPECT_EQ(row[4].toString(), QString()) << "no meter reading gives the empty text";
        EXPECT_FALSE(row[4].isNull());
        EXPECT_EQ(row[5].toInt(), 0);
        EXPECT_EQ(row[6].toString(), QString::fromLatin1(c.item) == u"001001001" ? QStringLiteral("物业费") : QStringLiteral("装修押金"));
    }
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from v_cw_qkmxb")).toInt(), n);

    // A deposit refund is flagged; the other columns come from the receivable as stored.
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_zlbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_cbbm, fds_zy) "
                        "values ('R1', 'Z0000002', '001001001002', '001202603010001', '202603', '001003001', -800, ?, 'C1', '退还押金')"),
         {QDateTime(today, QTime(0, 0))});
    QVariantList row;
    ASSERT_EQ(db().selectInto(QStringLiteral("select fds_zhbm, fds_fcbm, fds_zlbm, fds_yf, fds_ejfybm, fdd_ysrq, fds_cbbm, fds_zy, fdb_thyj, "
                                             "fdn_sqje from v_cw_qkmxb where fds_ysbm = 'R1'"),
                              {}, row),
              0)
        << db().SQLErrText.toStdString();
    EXPECT_EQ(row[0].toString(), QStringLiteral("Z0000002"));
    EXPECT_EQ(row[1].toString(), QStringLiteral("001001001002"));
    EXPECT_EQ(row[2].toString(), QStringLiteral("001202603010001"));
    EXPECT_EQ(row[3].toString(), QStringLiteral("202603"));
    EXPECT_EQ(row[4].toString(), QStringLiteral("001003001"));
    EXPECT_EQ(row[5].toDateTime(), QDateTime(today, QTime(0, 0)));
    EXPECT_EQ(row[6].toString(), QStringLiteral("C1"));
    EXPECT_EQ(row[7].toString(), QStringLiteral("退还押金"));
    EXPECT_EQ(row[8].toInt(), 1);
    EXPECT_EQ(money(row[9]), QStringLiteral("-800.00"));
}

// The readings grid sums what each reading's receivables were paid; the view's reading code must be
// served by an index, or every grid row reads all receivables.
TEST_F(CollectionTablesDb, AReadingsReceivablesAreFoundByIndexNotByScanningThemAll)
{
    const QString grid = QStringLiteral("select (select sum(q.fdn_yfje) from v_cw_qkmxb q where q.fds_cbbm = tb_cw_cbjlb.fds_cbbm) "
                                        "from tb_cw_cbjlb");
    const bool pg = db().dbms() == Dbms::PostgreSQL;
    if (pg)
        exec(QStringLiteral("set enable_seqscan = off")); // empty tables: a scan only where no index serves
    QStringList plan;
    auto c = db().open((pg ? QStringLiteral("explain ") : QStringLiteral("explain query plan ")) + grid);
    ASSERT_TRUE(c) << db().SQLErrText.toStdString();
    while (c->fetch() == 0)
        plan << c->value(pg ? 0 : 3).toString();
    if (pg)
        exec(QStringLiteral("reset enable_seqscan"));
    ASSERT_FALSE(plan.isEmpty());
    for (const QString &step : plan) {
        // On SQLite the three kinds of month a prepaid figure changes in are a list of constants.
        const bool constants = step == u"SCAN CONSTANT ROW" || step == u"SCAN kinds";
        const bool scansReceivables = pg ? step.contains(u"Seq Scan on tb_cw_ysmxb")
                                         : step.startsWith(u"SCAN ") && !step.contains(u"tb_cw_cbjlb") && !constants;
        EXPECT_FALSE(scansReceivables) << plan.join(u'\n').toStdString();
    }
}

// A receipt starts at the settlement way 020002: the shipped dictionary makes it 现金. An older
// database has the two ways the other way round; they trade names only while no receipt is booked
// under either, so that no stored receipt changes its way.
TEST_F(CollectionTablesDb, TheSettlementWayAReceiptStartsAtIsCash)
{
    const auto ways = [this] {
        QStringList out;
        std::unique_ptr<Cursor> c = db().open(QStringLiteral("select fds_zdbm, fds_sjmc from tb_gy_xtzdwh where fds_bm = '020' order by fds_zdbm"));
        while (c->fetch() == 0)
            out << c->value(0).toString().trimmed() + u' ' + c->value(1).toString().trimmed();
        return out;
    };
    const QStringList cashFirst = {QStringLiteral("020001 支票"), QStringLiteral("020002 现金"), QStringLiteral("020003 转账")};
    EXPECT_EQ(ways(), cashFirst);
    const QVector<Migration> all = Schema::registered();
    const auto m = std::find_if(all.cbegin(), all.cend(), [](const Migration &x) { return x.name == u"tb_gy_xtzdwh_cash_first"; });
    ASSERT_NE(m, all.cend());
    const auto older = [this] {
        exec(QStringLiteral("update tb_gy_xtzdwh set fds_sjmc = case fds_zdbm when '020001' then '现金' else '支票' end "
                            "where fds_zdbm in ('020001', '020002')"));
    };
    const auto migrate = [this, &m] {
        for (const QString &statement : Schema::split(Schema::translate(m->text(db().dbms()), db().dbms())))
            exec(statement);
    };
    // A receipt booked under either way keeps the names as they are.
    older();
    exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_jsfs, fds_sjzt) values ('001202401050001', '2024-0000001', '020002', '0')"));
    migrate();
    EXPECT_EQ(ways(), (QStringList{QStringLiteral("020001 现金"), QStringLiteral("020002 支票"), QStringLiteral("020003 转账")}));
    // None booked: they trade; a second run changes nothing.
    exec(QStringLiteral("delete from tb_cw_skzd"));
    migrate();
    EXPECT_EQ(ways(), cashFirst);
    migrate();
    EXPECT_EQ(ways(), cashFirst);
}

} // namespace
