// The receivables of the readings one save stores: what they have been paid read once for all of
// them, a receivable never lowered below it (the first refused named, nothing written), and each
// effective reading's amount carried over at its stored scale.
#include "finlib/charges/reading_receivable.h"
#include "runtime/core/Decimal.h"
#include "runtime/db/Transaction.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class ReadingReceivablesDb : public test::DbTest {
protected:
    void exec(const QString &sql)
    {
        ASSERT_EQ(db().execute(sql), 0) << sql.toStdString() << ": " << db().SQLErrText.toStdString();
    }
    QString owed(const char *receivable)
    {
        return Decimal::fromVariant(db().selectValue(QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = ?"),
                                                     {QString::fromLatin1(receivable)}))
            .value_or(Decimal(-1))
            .toString(2);
    }
};

// R1 and R2 effective, their receivables billed 50.00 each; R2's paid 45.00. The save brings R1 to
// 30.00 and R2 to 40.00: R2 falls below its 45.00 and is refused, R1's receivable keeps 50.00 too;
// with R2 at 45.00 both carry over: 30.00 and 45.00. R3, not effective, leaves its 50.00.
TEST_F(ReadingReceivablesDb, AReceivablePaidAboveItsNewAmountRefusesTheWholeSave)
{
    exec(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_ysje, fdb_sxbs) values "
                        "('R000000000000001', '001001001001', '001002001', '202401', 30, 1), "
                        "('R000000000000002', '001001001002', '001002001', '202401', 40, 1), "
                        "('R000000000000003', '001001001003', '001002001', '202401', 10, 0)"));
    exec(QStringLiteral("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fds_cbbm) values "
                        "('Y000000000000001', 'A0000001', '001001001001', '202401', '001002001', 50, 'R000000000000001'), "
                        "('Y000000000000002', 'A0000002', '001001001002', '202401', '001002001', 50, 'R000000000000002'), "
                        "('Y000000000000003', 'A0000003', '001001001003', '202401', '001002001', 50, 'R000000000000003')"));
    exec(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_ysbm, fdn_mxje) values ('M0000000000000001', 'Y000000000000002', 45)"));
    const QStringList codes{QStringLiteral("R000000000000001"), QStringLiteral("R000000000000002"), QStringLiteral("R000000000000003")};
    QString refusal, refused;
    EXPECT_FALSE(readingAmountsIntoReceivables(db(), codes, &refusal, &refused));
    EXPECT_EQ(refusal, QStringLiteral("应收金额不能小于已收金额45.00"));
    EXPECT_EQ(refused, QStringLiteral("R000000000000002"));
    EXPECT_EQ(owed("Y000000000000001"), QStringLiteral("50.00"));
    EXPECT_EQ(owed("Y000000000000002"), QStringLiteral("50.00"));
    exec(QStringLiteral("update tb_cw_cbjlb set fdn_ysje = 45 where fds_cbbm = 'R000000000000002'"));
    refusal.clear();
    EXPECT_TRUE(readingAmountsIntoReceivables(db(), codes, &refusal, &refused)) << db().SQLErrText.toStdString();
    EXPECT_TRUE(refusal.isEmpty());
    EXPECT_EQ(owed("Y000000000000001"), QStringLiteral("30.00"));
    EXPECT_EQ(owed("Y000000000000002"), QStringLiteral("45.00"));
    EXPECT_EQ(owed("Y000000000000003"), QStringLiteral("50.00"));
}

} // namespace
