// The views of collected money: each receipt line with its receipt, and the prepaid money still
// held per room, account and fee item, read by column name the same on both backends.
#include "fun/conditions/receipt_undone.h"
#include "runtime/core/Decimal.h"

#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vq;

namespace {

// A column of the current row found by its name, as the lists that read the views find it.
QVariant byName(const Cursor &c, const char *name)
{
    for (int i = 0; i < c.columnCount(); ++i)
        if (c.column(i).name.compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0)
            return c.value(i);
    ADD_FAILURE() << "no column " << name;
    return {};
}

QString money(const QVariant &v)
{
    const auto d = Decimal::fromVariant(v);
    return d ? d->round(2).toString(2) : QStringLiteral("null");
}

class CollectionViewsDb : public test::DbTest {
protected:
    void exec(const QString &sql, const QVariantList &params = {})
    {
        // The views read a stored world: rows seeded as they lie, their rooms and fee items not made.
        ASSERT_EQ(test::seedAsStored(db(), sql, params), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    void receipt(const char *serial, const char *state, const char *room, const char *account)
    {
        exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_sjzt, fdd_sfrq, fds_xmbm) "
                            "values (?, ?, ?, ?, '张三', ?, ?, '001')"),
             {QString::fromLatin1(serial), QStringLiteral("2026-%1").arg(QString::fromLatin1(serial).right(2)),
              QString::fromLatin1(account), QString::fromLatin1(room), QString::fromLatin1(state),
              QDateTime(QDate(2026, 3, 10), QTime(0, 0))});
    }
    void line(const char *serial, int n, const char *item, const char *amount, const char *receivable = nullptr)
    {
        exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fdd_ksrq, fdd_jsrq) "
                            "values (?, ?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("%1%2").arg(QString::fromLatin1(serial)).arg(n, 2, 10, QLatin1Char('0')), QString::fromLatin1(serial),
              QString::fromLatin1(item), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(amount))),
              receivable ? QVariant(QString::fromLatin1(receivable)) : QVariant(),
              QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 5, 31), QTime(0, 0))});
    }
    // "room|account|item|amount" of every row under `where`, sorted (the backends order a missing room apart).
    QStringList prepaid(const QString &where = {}, const QVariantList &params = {})
    {
        QStringList out;
        auto c = db().open(QStringLiteral("select * from v_cw_yjhzb") + where, params);
        while (c->fetch() == 0)
            out << QStringLiteral("%1|%2|%3|%4").arg(byName(*c, "fds_fcbm").toString().trimmed(),
                                                     byName(*c, "fds_zhbm").toString().trimmed(),
                                                     byName(*c, "fds_ejfybm").toString().trimmed(), money(byName(*c, "fdn_ysje")));
        out.sort();
        return out;
    }
};

TEST_F(CollectionViewsDb, EachReceiptLineCarriesItsReceipt)
{
    receipt("001202603100001", "0", "001001001001", "00100001");
    line("001202603100001", 1, "001003001", "500.00");
    line("001202603100001", 2, "001001001", "120.50", "0012026031000001");
    exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje) values ('L0', 'missing', '001001001', 1)"));
    auto c = db().open(QStringLiteral("select * from v_cw_skjl order by fds_skmxbm"));
    QStringList got;
    while (c->fetch() == 0) {
        auto v = [&](const char *col) { return byName(*c, col).toString().trimmed(); };
        auto day = [&](const char *col) { return byName(*c, col).toDateTime().date().toString(Qt::ISODate); };
        got << QStringList{v("fds_skmxbm"), v("fds_sklsh"), v("fds_ejfybm"), money(byName(*c, "fdn_mxje")), v("fds_sjh"),
                           v("fds_sjzt"), v("fds_khmc"), v("fds_fcbm"), v("fds_zhbm"), v("fds_xmbm"), day("fdd_sfrq"),
                           day("fdd_ksrq"), day("fdd_jsrq")}
                   .join(QLatin1Char('|'));
    }
    EXPECT_EQ(got, (QStringList{
                       "00120260310000101|001202603100001|001003001|500.00|2026-01|0|张三|001001001001|00100001|001|2026-03-10|2026-03-01|2026-05-31",
                       "00120260310000102|001202603100001|001001001|120.50|2026-01|0|张三|001001001001|00100001|001|2026-03-10|2026-03-01|2026-05-31",
                       // A line whose header is gone is still listed.
                       "L0|missing|001001001|1.00|||||||||",
                   }));
}

TEST_F(CollectionViewsDb, PrepaidMoneyIsTheMonthsNoReceivableTookAndNoRefundGaveBack)
{
    // Prepayments of two fee items for one room and account, and of another account.
    receipt("001202603100001", "0", "001001001001", "00100001");
    line("001202603100001", 1, "001001001", "300.10");
    line("001202603100001", 2, "001001001", "0.20");
    line("001202603100001", 3, "001002001", "50.00");
    receipt("001202603100002", "0", "001001001001", "00100002");
    line("001202603100002", 1, "001001001", "80.00");
    // Paying a receivable, a deposit and a late fee is no prepayment.
    receipt("001202603100003", "0", "001001001002", "00100003");
    line("001202603100003", 1, "001001001", "99.00", "0012026031000009");
    line("001202603100003", 2, "001003001", "500.00");
    line("001202603100003", 3, "001005001", "1.50");
    // A void receipt does not count; a refunded one is taken back by its negated copy.
    receipt("001202603100004", "2", "001001001001", "00100001");
    line("001202603100004", 1, "001002001", "70.00");
    receipt("001202603100005", "1", "001001001001", "00100002");
    line("001202603100005", 1, "001001001", "80.00");
    receipt("001202603100006", "1", "001001001001", "00100002");
    line("001202603100006", 1, "001001001", "-80.00");
    // A month charged from the prepayment takes that month of it (50.00 over March to May: 16.66).
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_zhbm, fds_yf, fds_ejfybm, fdn_ysje, fds_mxbm) "
                        "select '0012026031000010', '001001001001', '00100001', '202603', '001002001', 16.66, fds_mxbm "
                        "from tb_cw_ysjlb where fds_zhbm = '00100001' and fds_ejfybm = '001002001' and fds_yjyf = '202603'"));
    ASSERT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_ysbm = '0012026031000010'")).toInt(), 1);
    // Nor does a deposit or a late fee take anything from it, whatever marks its receivable.
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje, fds_mxbm) values "
                        "('0012026031000011', '001001001002', '00100003', '001003001', 500.00, 'M002'), "
                        "('0012026031000012', '001001001002', '00100003', '001005001', 1.50, 'M003'), "
                        "('0012026031000013', '001001001001', '00100002', '001003002', 80.00, 'M004')"));
    EXPECT_EQ(prepaid(), (QStringList{"001001001001|00100001|001001001|300.30", "001001001001|00100001|001002001|33.34",
                                      "001001001001|00100002|001001001|80.00"}));
}

// The prepaid months held and the metered money paid ahead add up per room, account and fee item,
// a key without a room among them; a room and account read as the move-out and the desk read them
// (their condition on the view) get the very rows of the whole read.
TEST_F(CollectionViewsDb, PrepaidMoneyReadForOneRoomIsItsRowsOfTheWholeView)
{
    const auto ahead = [&](const char *serial, int n, const char *item, const char *amount) {
        exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje) values (?, ?, ?, ?)"),
             {QStringLiteral("%1%2").arg(QString::fromLatin1(serial)).arg(n, 2, 10, QLatin1Char('0')), QString::fromLatin1(serial),
              QString::fromLatin1(item), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(amount)))});
    };
    // Water paid three months ahead (120.00) and 25.50 ahead on the meter; electricity on the meter only.
    receipt("001202603100001", "0", "001001001001", "00100001");
    line("001202603100001", 1, "001002001", "120.00");
    ahead("001202603100001", 2, "001002001", "25.50");
    ahead("001202603100001", 3, "001002002", "30.00");
    // Another room's management fee paid ahead; 20.00 ahead on its meter refunded by the negated copy.
    receipt("001202603100002", "0", "001001001002", "00100002");
    line("001202603100002", 1, "001001001", "60.00");
    ahead("001202603100002", 2, "001002001", "20.00");
    receipt("001202603100003", "1", "001001001002", "00100002");
    ahead("001202603100003", 1, "001002001", "-20.00");
    // An account's gas without a room: a month held and 10.00 ahead on the meter.
    exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_sjzt) values ('001202603100004', '2026-04', '00100003', '0')"));
    ahead("001202603100004", 1, "001002003", "10.00");
    exec(QStringLiteral("insert into tb_cw_ysjlb (fds_mxbm, fds_zhbm, fds_ejfybm, fds_yjyf, fdn_ysje, fdb_scbs) "
                        "values ('2026030019999999', '00100003', '001002003', '202603', 90.00, 0)"));
    const QStringList whole = prepaid();
    EXPECT_EQ(whole, (QStringList{"001001001001|00100001|001002001|145.50", "001001001001|00100001|001002002|30.00",
                                  "001001001002|00100002|001001001|60.00", "|00100003|001002003|100.00"}));
    for (const auto &[room, account] : {std::pair{"001001001001", "00100001"}, {"001001001002", "00100002"}, {"001001001001", "00100002"}}) {
        SCOPED_TRACE(room);
        const QStringList mine = whole.filter(QStringLiteral("%1|%2|").arg(QLatin1String(room), QLatin1String(account)));
        EXPECT_EQ(prepaid(QStringLiteral(" where fds_fcbm = ? and fds_zhbm = ? and fdn_ysje > 0"), {room, account}), mine);
        EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from v_cw_yjhzb where fds_zhbm = ? and fdn_ysje <> 0 and fds_fcbm = ?"),
                                   {account, room})
                      .toInt(),
                  mine.size());
    }
}

// A standing receipt's line that pays a period in advance makes a record for each month of it, the
// last month taking what the amount over the months leaves, whichever of header and lines is
// stored first; a line that pays a receivable, a deposit, a late fee or no period makes none.
TEST_F(CollectionViewsDb, ALinePayingAPeriodMakesItsMonthsTheLastTakingWhatIsLeft)
{
    const struct {
        const char *what, *item, *amount, *receivable;
        QDate from, to;
        bool headerFirst;
        QStringList months;   // "month amount line"
    } cases[] = {
        {"three months of 450.00", "001001004", "450.00", nullptr, {2026, 12, 1}, {2027, 2, 1}, false,
         {"202612 150.00 01", "202701 150.00 01", "202702 150.00 01"}},
        {"100.00 over three months", "001001004", "100.00", nullptr, {2027, 1, 1}, {2027, 3, 1}, true,
         {"202701 33.33 01", "202702 33.33 01", "202703 33.34 01"}},
        {"0.05 over two months", "001001004", "0.05", nullptr, {2026, 11, 1}, {2026, 12, 31}, false,
         {"202611 0.02 01", "202612 0.03 01"}},
        {"an end before the start", "001001004", "80.00", nullptr, {2027, 3, 1}, {2027, 1, 1}, true, {"202703 80.00 01"}},
        {"a receivable paid", "001001004", "150.00", "0012026120100001", {2026, 12, 1}, {2026, 12, 1}, true, {}},
        {"a deposit", "001003001", "800.00", nullptr, {2026, 12, 1}, {2027, 2, 1}, false, {}},
        {"a late fee", "001005001", "3.00", nullptr, {2026, 12, 1}, {2027, 2, 1}, true, {}},
        {"no period", "001004001", "300.00", nullptr, {}, {}, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString serial = QStringLiteral("001202611300001");
        if (c.headerFirst)
            receipt("001202611300001", "0", "001001001001", "00100001");
        exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fdd_ksrq, fdd_jsrq, fds_ywdbm) "
                            "values (?, ?, ?, ?, ?, ?, ?, '001')"),
             {serial + QStringLiteral("01"), serial, QString::fromLatin1(c.item),
              QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.amount))),
              c.receivable ? QVariant(QString::fromLatin1(c.receivable)) : QVariant(),
              c.from.isValid() ? QVariant(QDateTime(c.from, QTime(0, 0))) : QVariant(),
              c.to.isValid() ? QVariant(QDateTime(c.to, QTime(0, 0))) : QVariant()});
        if (!c.headerFirst)
            receipt("001202611300001", "0", "001001001001", "00100001");
        QStringList got;
        auto m = db().open(QStringLiteral("select fds_yjyf, fdn_ysje, fds_skmxbm, fds_mxbm, fds_fcbm, fds_zhbm, fds_ejfybm, fdb_scbs "
                                          "from tb_cw_ysjlb order by fds_yjyf"));
        while (m->fetch() == 0) {
            got << QStringList{m->value(0).toString().trimmed(), money(m->value(1)), m->value(2).toString().trimmed().right(2)}.join(u' ');
            // Coded by month and business point; tied to the room, account and item paid for, live.
            EXPECT_TRUE(m->value(3).toString().startsWith(m->value(0).toString().trimmed() + QStringLiteral("001")));
            EXPECT_EQ(m->value(3).toString().trimmed().size(), 16);
            EXPECT_EQ(QStringList({m->value(4).toString().trimmed(), m->value(5).toString().trimmed(), m->value(6).toString().trimmed(),
                                   m->value(7).toString()}),
                      (QStringList{"001001001001", "00100001", QString::fromLatin1(c.item), "0"}));
        }
        m.reset();
        EXPECT_EQ(got, c.months);
        exec(QStringLiteral("delete from tb_cw_ysjlb"));
        exec(QStringLiteral("delete from tb_cw_skmx"));
        exec(QStringLiteral("delete from tb_cw_skzd"));
    }
}

// A quarter of 150.00 prepaid in two receipts, July in one and August and September in the other,
// is billed whole from them; refunding the second retires its months and the quarter owes what
// July leaves, linked to July's record.
TEST_F(CollectionViewsDb, ARefundRetiresItsMonthsAndTheQuarterOwesWhatTheyPaid)
{
    receipt("001202606300001", "0", "001001001001", "00100001");
    exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq, fds_ywdbm) values "
                        "('00120260630000101', '001202606300001', '001001004', 50, '2026-07-01 00:00:00', '2026-07-01 00:00:00', '001')"));
    receipt("001202606300002", "0", "001001001001", "00100001");
    exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq, fds_ywdbm) values "
                        "('00120260630000201', '001202606300002', '001001004', 100, '2026-08-01 00:00:00', '2026-09-01 00:00:00', '001')"));
    const auto code = [&](const char *month) {
        return db().selectValue(QStringLiteral("select fds_mxbm from tb_cw_ysjlb where fds_yjyf = ?"), {QString::fromLatin1(month)})
            .toString()
            .trimmed();
    };
    const QString july = code("202607"), september = code("202609");
    // The greatest code of the quarter is its latest month's.
    EXPECT_EQ(db().selectValue(QStringLiteral("select max(fds_mxbm) from tb_cw_ysjlb")).toString().trimmed(), september);
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_zhbm, fds_yf, fds_ejfybm, fdn_ysje, fds_mxbm) values "
                        "('0012026070100001', '001001001001', '00100001', '202607', '001001004', 150, ?)"),
         {september});
    const auto owing = [&] {
        QVariantList v;
        EXPECT_EQ(db().selectInto(QStringLiteral("select q.fdn_yfje, q.fdn_sqje, y.fds_mxbm from v_cw_qkmxb q join tb_cw_ysmxb y "
                                                 "on y.fds_ysbm = q.fds_ysbm where q.fds_ysbm = '0012026070100001'"),
                                  {}, v),
                  0);
        return QStringList{money(v.value(0)), money(v.value(1)), v.value(2).toString().trimmed()}.join(u' ');
    };
    EXPECT_EQ(owing(), QStringLiteral("150.00 0.00 ") + september);
    EXPECT_EQ(prepaid(), QStringList{});
    // The second receipt refunded: its reversal under the same number.
    exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq) values "
                        "('00120260715000101', '001202607150001', '001001004', -100, '2026-08-01 00:00:00', '2026-09-01 00:00:00')"));
    exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_sjzt) values "
                        "('001202607150001', '2026-02', '00100001', '001001001001', '1')"));
    EXPECT_EQ(owing(), QStringLiteral("50.00 100.00 ") + july);
    EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_cw_ysjlb where fdb_scbs = 1")).toInt(), 2);
    EXPECT_EQ(prepaid(), QStringList{});
    // July's receipt refunded too: nothing links the quarter, which owes it all.
    exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_sjzt) values "
                        "('001202607150002', '2026-01', '00100001', '001001001001', '1')"));
    EXPECT_EQ(owing(), QStringLiteral("0.00 150.00 "));
}

// A deposit collected on a receivable and refunded through its receipt is settled, not owed again:
// nothing owed and marked as a deposit gone back. One of two collections refunded leaves what the
// other paid; an unpaid deposit is owed.
TEST_F(CollectionViewsDb, ADepositWhoseCollectionsWereAllRefundedIsSettled)
{
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_zhbm, fds_yf, fds_ejfybm, fdn_ysje) values "
                        "('0012026120100001', '001001001001', '00100001', '202612', '001003001', 800), "
                        "('0012026120100002', '001001001001', '00100001', '202612', '001003001', 800), "
                        "('0012026120100003', '001001001001', '00100001', '202612', '001003001', 800)"));
    const auto pay = [&](const char *serial, const char *number, const char *state, const char *receivable, const char *amount) {
        exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_sjzt) values (?, ?, '00100001', "
                            "'001001001001', ?)"),
             {QString::fromLatin1(serial), QString::fromLatin1(number), QString::fromLatin1(state)});
        exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values (?, ?, '001003001', ?, ?)"),
             {QString::fromLatin1(serial) + QStringLiteral("01"), QString::fromLatin1(serial),
              QVariant::fromValue(Decimal::fromString(QString::fromLatin1(amount))), QString::fromLatin1(receivable)});
    };
    const auto rows = [&] {
        QStringList out;
        auto c = db().open(QStringLiteral("select fds_ysbm, fdn_yfje, fdn_sqje, fdb_thyj, fdn_zlj from v_cw_qkmxb order by fds_ysbm"));
        while (c->fetch() == 0)
            out << QStringList{c->value(0).toString().right(1), money(c->value(1)), money(c->value(2)), c->value(3).toString(),
                               money(c->value(4))}
                       .join(u' ');
        return out;
    };
    pay("001202612010001", "2026-01", "0", "0012026120100001", "800");
    pay("001202612010002", "2026-02", "0", "0012026120100002", "500");
    pay("001202612010003", "2026-03", "0", "0012026120100002", "300");
    EXPECT_EQ(rows(), (QStringList{"1 800.00 0.00 0 0.00", "2 800.00 0.00 0 0.00", "3 0.00 800.00 0 0.00"}));
    pay("001202612050001", "2026-01", "1", "0012026120100001", "-800");
    pay("001202612050002", "2026-02", "1", "0012026120100002", "-500");
    EXPECT_EQ(rows(), (QStringList{"1 800.00 0.00 1 0.00", "2 300.00 500.00 0 0.00", "3 0.00 800.00 0 0.00"}));
    pay("001202612050003", "2026-03", "1", "0012026120100002", "-300");
    EXPECT_EQ(rows(), (QStringList{"1 800.00 0.00 1 0.00", "2 800.00 0.00 1 0.00", "3 0.00 800.00 0 0.00"}));
}

TEST_F(CollectionViewsDb, IncomeListsEachRecordAndEachReceiptLineOnce)
{
    exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm) values ('001001001001', '1-101', '001')"));
    exec(QStringLiteral("insert into tb_zl_khdab (fds_khbm, fds_khmc) values ('KH00100001', '李四')"));
    exec(QStringLiteral("insert into tb_zl_khzhb (fds_zhbm, fds_khbm) values ('00100001', 'KH00100001')"));
    // A receipt of two lines, its refund, a void receipt; a reduction and a carry-over.
    receipt("001202603100001", "0", "001001001001", "00100001");
    line("001202603100001", 1, "001001001", "120.50", "0012026031000001");
    line("001202603100001", 2, "001003001", "500.00");
    receipt("001202603100002", "1", "001001001001", "00100001");
    line("001202603100002", 1, "001003001", "-500.00");
    receipt("001202603100003", "2", "001001001001", "00100001");
    line("001202603100003", 1, "001002001", "7.00");
    exec(QStringLiteral("update tb_cw_skzd set fds_yf = '202603'"));
    exec(QStringLiteral("update tb_cw_skmx set fds_ysyf = '202602' where fds_ysbm is not null"));
    exec(QStringLiteral("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_ejfybm, fds_srlx, fdn_srje, fds_ysyf, fds_yf, fds_zhbm, fds_fcbm, fdd_srrq) "
                        "values ('0012026031100001', '0012026031000001', '001001001', '减免', 9.5, '202602', '202603', '00100001', "
                        "'001001001001', '2026-03-11 00:00:00'), "
                        "('0012026031100002', '0012026031000001', '001001001', '帐户结转', 0.01, '202602', '202603', '00100001', "
                        "'001001001001', '2026-03-11 00:00:00')"));
    auto c = db().open(QStringLiteral("select * from v_cw_srjlb"));
    QStringList got;
    while (c->fetch() == 0) {
        auto v = [&](const char *col) { return byName(*c, col).toString().trimmed(); };
        got << QStringList{v("fds_srlx"), v("fds_skmxbm"), v("fds_ejfybm"), money(byName(*c, "fdn_srje")), v("fds_ysyf"), v("fds_yf"),
                           v("fds_khmc"), v("fds_fcbm"), v("fds_zhbm"), v("fds_xmbm"),
                           byName(*c, "fdd_srrq").toDateTime().date().toString(Qt::ISODate)}
                   .join(QLatin1Char('|'));
    }
    got.sort();
    EXPECT_EQ(got, (QStringList{
                       "减免||001001001|9.50|202602|202603|李四|001001001001|00100001|001|2026-03-11",
                       "帐户结转||001001001|0.01|202602|202603|李四|001001001001|00100001|001|2026-03-11",
                       "收款|00120260310000101|001001001|120.50|202602|202603|张三|001001001001|00100001|001|2026-03-10",
                       "收款|00120260310000102|001003001|500.00||202603|张三|001001001001|00100001|001|2026-03-10",
                       "收款|00120260310000201|001003001|-500.00||202603|张三|001001001001|00100001|001|2026-03-10",
                       "收款|00120260310000301|001002001|7.00||202603|张三|001001001001|00100001|001|2026-03-10",
                   }));
}

// A central database holds receipt 2026-0000701 of two business points, 001's refunded: each place
// that asks whether a receipt stands matches the refund within the receipt's own point. Each
// receipt: a deposit of 500.00 and 300.00 paid ahead for 2027-01..2027-03 (100.00 a month).
TEST_F(CollectionViewsDb, EveryPlaceMatchesARefundWithinTheReceiptsOwnBusinessPoint)
{
    for (const char *site : {"001", "002"}) {
        const QString s = QString::fromLatin1(site), serial = s + QStringLiteral("202612150001");
        exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_zhbm, fds_yf, fds_ejfybm, fdn_ysje) values (?, ?, ?, '202612', '001003001', 500)"),
             {s + QStringLiteral("2026120100001"), s + QStringLiteral("001001001"), s + QStringLiteral("00001")});
        exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values (?, ?, '001003001', 500, ?)"),
             {serial + QStringLiteral("01"), serial, s + QStringLiteral("2026120100001")});
        exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fdd_ksrq, fdd_jsrq) values (?, ?, '001001004', 300, ?, ?)"),
             {serial + QStringLiteral("02"), serial, QDateTime(QDate(2027, 1, 1), QTime(0, 0)), QDateTime(QDate(2027, 3, 31), QTime(0, 0))});
        exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_sjzt, fds_ywdbm) "
                            "values (?, '2026-0000701', ?, ?, '张三', '0', ?)"),
             {serial, s + QStringLiteral("00001"), s + QStringLiteral("001001001"), s});
    }
    exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values "
                        "('00120270105000101', '001202701050001', '001003001', -500, '0012026120100001')"));
    exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_khmc, fds_sjzt, fds_ywdbm) "
                        "values ('001202701050001', '2026-0000701', '00100001', '001001001', '张三', '1', '001')"));
    auto live = [&](const char *site) {
        return money(db().selectValue(QStringLiteral("select sum(fdn_ysje) from tb_cw_ysjlb where fdb_scbs = 0 and fds_fcbm = ?"),
                                      {QString::fromLatin1(site) + QStringLiteral("001001001")}));
    };
    auto returned = [&](const char *site) {
        return db().selectValue(QStringLiteral("select fdb_thyj from v_cw_qkmxb where fds_ysbm = ?"),
                                {QString::fromLatin1(site) + QStringLiteral("2026120100001")}).toString();
    };
    auto undone = [&](const char *site) {
        return db().selectValue(receiptUndoneCount(QStringLiteral("= '1'")), {QString::fromLatin1(site) + QStringLiteral("202612150001")}).toInt();
    };
    // The refund's trigger, the owing view, the count the refund, its window, the receipt list and
    // the changing of a receipt ask.
    EXPECT_EQ(live("001"), QStringLiteral("null"));
    EXPECT_EQ(live("002"), QStringLiteral("300.00"));
    EXPECT_EQ(returned("001"), QStringLiteral("1"));
    EXPECT_EQ(returned("002"), QStringLiteral("0"));
    EXPECT_EQ(undone("001"), 1);
    EXPECT_EQ(undone("002"), 0);
    // The deposits standing, as the paid-through date and the move-out's hold read them, and as the
    // desk's deposit list shows them.
    auto c = db().open(QStringLiteral("select fds_sklsh from v_cw_skjl where substr(fds_ejfybm, 1, 6) = '001003' and not ")
                       + receiptUndoneBySerial(QStringLiteral("v_cw_skjl.fds_sklsh"), QStringLiteral("= '1'")) + QStringLiteral(" order by fds_sklsh"));
    QStringList standing;
    while (c->fetch() == 0)
        standing << c->value(0).toString().trimmed();
    EXPECT_EQ(standing, QStringList{QStringLiteral("002202612150001")});
    dw::DataStore desk(QStringLiteral("d_cw_yjcs"));
    desk.setTransObject(&db());
    ASSERT_GE(desk.retrieve(), 0);
    QStringList listed;
    for (int r = 1; r <= desk.rowCount(); ++r)
        listed << desk.getItemString(r, QStringLiteral("fds_sklsh")).trimmed();
    listed.sort();
    EXPECT_EQ(listed, standing);
    // The months made again when 002's line is corrected, or its receipt moved to another room.
    exec(QStringLiteral("update tb_cw_skmx set fdn_mxje = 360 where fds_skmxbm = '00220261215000102'"));
    EXPECT_EQ(live("002"), QStringLiteral("360.00"));
    exec(QStringLiteral("update tb_cw_skzd set fds_fcbm = '002001001009' where fds_sklsh = '002202612150001'"));
    EXPECT_EQ(money(db().selectValue(QStringLiteral("select sum(fdn_ysje) from tb_cw_ysjlb where fdb_scbs = 0 and fds_fcbm = '002001001009'"))),
              QStringLiteral("360.00"));
}

} // namespace
