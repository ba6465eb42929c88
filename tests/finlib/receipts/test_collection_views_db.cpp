// The views of collected money: each receipt line with its receipt, and the prepaid money still
// held per room, account and fee item, read by column name the same on both backends.
#include "runtime/core/Decimal.h"

#include "runtime/db/Transaction.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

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
        ASSERT_EQ(db().execute(sql, params), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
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
    // "room|account|item|amount" of every row, in that order.
    QStringList prepaid()
    {
        QStringList out;
        auto c = db().open(QStringLiteral("select * from v_cw_yjhzb order by fds_fcbm, fds_zhbm, fds_ejfybm"));
        while (c->fetch() == 0)
            out << QStringLiteral("%1|%2|%3|%4").arg(byName(*c, "fds_fcbm").toString().trimmed(),
                                                     byName(*c, "fds_zhbm").toString().trimmed(),
                                                     byName(*c, "fds_ejfybm").toString().trimmed(), money(byName(*c, "fdn_ysje")));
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

TEST_F(CollectionViewsDb, PrepaidMoneyIsWhatNoReceivableTookAndNoRefundGaveBack)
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
    // A month charged from the prepayment uses part of it.
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje, fds_mxbm) "
                        "values ('0012026031000010', '001001001001', '00100001', '001002001', 20.00, 'M001')"));
    // Nor does a deposit or a late fee take anything from it, whatever marks its receivable.
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_fcbm, fds_zhbm, fds_ejfybm, fdn_ysje, fds_mxbm) values "
                        "('0012026031000011', '001001001002', '00100003', '001003001', 500.00, 'M002'), "
                        "('0012026031000012', '001001001002', '00100003', '001005001', 1.50, 'M003'), "
                        "('0012026031000013', '001001001001', '00100002', '001003002', 80.00, 'M004')"));
    EXPECT_EQ(prepaid(), (QStringList{"001001001001|00100001|001001001|300.30", "001001001001|00100001|001002001|30.00",
                                      "001001001001|00100002|001001001|80.00"}));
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

} // namespace
