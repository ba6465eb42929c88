// The arrears view's arithmetic holds every amount its columns can store: what is paid, owed and
// due as late fee comes out exact to the fen for the largest receivables too.
#include "runtime/core/Decimal.h"

#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class ArrearsViewAmountsDb : public test::DbTest {
protected:
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_EQ(db().execute(sql, params), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    static QString money(const QVariant &v)
    {
        const auto d = Decimal::fromVariant(v);
        return d ? d->round(2).toString(2) : QStringLiteral("null");
    }
};

TEST_F(ArrearsViewAmountsDb, TheLargestReceivablesOweAndCostExactlyWhatTheyShould)
{
    const QDate today = db().serverNow().date();
    exec(QStringLiteral("delete from tb_zl_ejfyb"));
    exec(QStringLiteral("insert into tb_cw_skzd (fds_sklsh, fds_sjzt) values ('S0', '0')"));
    struct Case {
        const char *name;
        bool serverOnly;      // amounts only PostgreSQL keeps: stored there before the limit, as literals
        const char *amount;
        int dueInDays;
        const char *paid;     // one receipt line, or none
        const char *owed, *lateFee;
        const char *rate;     // per cent a day
    };
    const Case cases[] = {
        // In whole fen, owed x rate x days leaves 64-bit integers here: 9500000000045.4945 rounds down.
        {"a large amount, 99 days at 1.01 per cent a day", false, "9500950095055.00", -99, nullptr,
         "9500950095055.00", "9500000000045.49", "1.01"},
        {"the largest amount, 100 days at 1 per cent a day", false, "9999999999999.99", -100, nullptr,
         "9999999999999.99", "9999999999999.99", "1"},
        {"the largest amount less a fen paid, 37 days", false, "9999999999999.99", -37, "0.01",
         "9999999999999.98", "3699999999999.99", "1"},
        {"owing 10^16: the largest the column held, and a refund line", true, "9999999999999999.99", -10, "-0.01",
         "10000000000000000.00", "1000000000000000.00", "1"},
    };
    int n = 0;
    for (const Case &c : cases) {
        ++n;
        if (c.serverOnly && db().dbms() != Dbms::PostgreSQL)
            continue;
        const QString ysbm = QStringLiteral("R%1").arg(n), item = QStringLiteral("00100100%1").arg(n);
        const QDateTime due(today.addDays(c.dueInDays), QTime(0, 0));
        exec(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_ejfymc, fdn_zljll, fdn_jsrq) values (?, '物业费', ?, 0)"),
             {item, QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.rate)))});
        exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_ejfybm, fdn_ysje, fdd_ysrq) values (?, ?, %1, ?)")
                 .arg(QString::fromLatin1(c.amount)),
             {ysbm, item, due});
        if (c.paid)
            exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) "
                                "values (?, 'S0', ?, %1, ?)")
                     .arg(QString::fromLatin1(c.paid)),
                 {ysbm + QStringLiteral("01"), item, ysbm});
    }
    n = 0;
    for (const Case &c : cases) {
        ++n;
        if (c.serverOnly && db().dbms() != Dbms::PostgreSQL)
            continue;
        SCOPED_TRACE(c.name);
        QVariantList row;
        ASSERT_EQ(db().selectInto(QStringLiteral("select fdn_yfje, fdn_sqje, fdn_zlj from v_cw_qkmxb where fds_ysbm = ?"),
                                  {QStringLiteral("R%1").arg(n)}, row),
                  0)
            << db().SQLErrText.toStdString();
        EXPECT_EQ(money(row[0]), c.paid ? Decimal::fromString(QString::fromLatin1(c.paid)).toString(2) : QStringLiteral("0.00"));
        EXPECT_EQ(money(row[1]), QString::fromLatin1(c.owed));
        EXPECT_EQ(money(row[2]), QString::fromLatin1(c.lateFee));
    }
    // Every row of the view reads, the summed amounts owed too.
    EXPECT_GT(db().selectValue(QStringLiteral("select count(*) from v_cw_qkmxb where fdn_sqje > 0")).toInt(), 0)
        << db().SQLErrText.toStdString();
}

} // namespace
