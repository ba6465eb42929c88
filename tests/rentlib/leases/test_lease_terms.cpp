// The contract number a new lease is offered, over the numbers stored this year, and the end
// date of a term, the month ends included.
#include "rentlib/leases/lease_terms.h"
#include "support/UiHarness.h"

#include "runtime/db/Transaction.h"

using namespace vq;

namespace {

class ContractNumberDb : public vq::test::UiDbTest {};

TEST_F(ContractNumberDb, OnePastTheHighestOfTheYearWithDigitsBehind)
{
    const QString year = db().serverNow().toString(QStringLiteral("yyyy"));
    const QString last = QString::number(year.toInt() - 1);
    struct Case {
        const char *name;
        QStringList stored;      // contract numbers, the first deleted
        QString next;
    };
    const Case cases[] = {
        {"first_of_the_year", {last + QStringLiteral("00041")}, year + QStringLiteral("00001")},
        {"deleted_counts", {year + QStringLiteral("00041"), year + QStringLiteral("00007")}, year + QStringLiteral("00042")},
        {"typed_letters_skipped", {year + QStringLiteral("00012"), year + QStringLiteral("0009A")}, year + QStringLiteral("00013")},
        {"only_letters", {year + QStringLiteral("ABCDE")}, year + QStringLiteral("00001")},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(db().execute(QStringLiteral("delete from tb_zl_zljlb")), 0);
        for (int i = 0; i < c.stored.size(); ++i)
            ASSERT_EQ(db().execute(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_zlhth, fdb_scbs) values (?, ?, ?)"),
                                   {QStringLiteral("00120260101%1").arg(i, 4, 10, QLatin1Char('0')), c.stored[i], i == 0 ? 1 : 0}),
                      0)
                << db().SQLErrText.toStdString();
        EXPECT_EQ(wf_gethth(db()), c.next) << c.name;
    }
}

TEST(LeaseEnd, TheDayBeforeTheSameDayTheTermLater)
{
    const struct {
        QDate start;
        int months;
        QDate end;
    } cases[] = {
        {{2010, 3, 15}, 12, {2011, 3, 14}}, {{2010, 6, 1}, 6, {2010, 11, 30}},  {{2010, 7, 15}, 6, {2011, 1, 14}},
        {{2010, 12, 10}, 12, {2011, 12, 9}}, {{2010, 5, 20}, 25, {2012, 6, 19}},
        {{2011, 1, 31}, 1, {2011, 2, 28}},   // February lacks the 31st: its last day
        {{2012, 1, 30}, 1, {2012, 2, 29}},  {{2010, 10, 31}, 2, {2010, 12, 30}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wf_getjzrq(QDateTime(c.start, QTime(14, 5)), c.months), QDateTime(c.end, QTime(0, 0))) << c.start.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(wf_getjzrq(QDateTime(), 12).isNull());
}

} // namespace
