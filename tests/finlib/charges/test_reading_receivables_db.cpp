// The receivables of the readings one save stores: what they have been paid read once for all of
// them, a receivable never lowered below it (the first refused named, nothing written), and each
// effective reading's amount carried over at its stored scale.
#include "finlib/charges/reading_receivable.h"
#include "runtime/core/Decimal.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "support/TestDb.h"
#include "support/TieParents.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// A reading typed into the grid is read as its field reads it: a comma or a space groups three
// digits before the point, or the text is no number (never "1,2" as 12).
TEST(TypedReading, GroupsCountOnlyBetweenThreeDigits)
{
    dw::DataStore ds;
    ASSERT_EQ(ds.create(QStringLiteral("table(column=(type=decimal(2) name=fdn_byds dbname=\"fdn_byds\" )\n"
                                       "column=(type=decimal(2) name=fdn_ysje dbname=\"fdn_ysje\" ) )\n"
                                       "column(name=fdn_byds band=detail id=1 editmask.mask=\"###,##0.00\" )\n"
                                       "column(name=fdn_ysje band=detail id=2 format=\"#,##0.00\" )\n")),
              1)
        << ds.lastError().toStdString();
    struct Case { const char *name, *typed, *read; };
    const Case cases[] = {
        {"a shown amount typed back", "1,234.50", "1234.50"},
        {"grouped with a fraction", "1,234.5", "1234.50"},
        {"plain", "1200", "1200.00"},
        {"a comma inside a group", "1,2", nullptr},
        {"a space inside a group", "1 2", nullptr},
        {"a group of four", "1,2345", nullptr},
    };
    for (const char *column : {"fdn_byds", "fdn_ysje"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(column) + ": " + c.name);
            const std::optional<Decimal> read = typedNumber(ds, QString::fromLatin1(column), QString::fromUtf8(c.typed));
            EXPECT_EQ(read ? read->toString(2).toStdString() : std::string("none"), c.read ? c.read : "none");
        }
}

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
    ASSERT_EQ(test::giveRooms(db(), {QStringLiteral("001001001001"), QStringLiteral("001001001002"), QStringLiteral("001001001003")}), 0);
    ASSERT_EQ(test::giveFeeItems(db(), {QStringLiteral("001002001")}), 0);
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

// A reading made effective whose fee item or room another workstation deleted: the procedure says
// so in the row it answers (no code, the text), nothing is flagged and no receivable is raised.
TEST_F(ReadingReceivablesDb, AReadingMadeEffectiveUnderADeletedItemOrRoomIsRefusedPlainly)
{
    exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fdb_scbs) values ('001001001001', '101', '001001', 0)"));
    exec(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdb_scbs) values "
                        "('001002009', '001002', '热水费', '走表类', 0)"));
    exec(QStringLiteral("insert into tb_cw_cbjlb (fds_cbbm, fds_zhbm, fds_fcbm, fds_ejfybm, fds_yf, fdn_ysje, fdb_sxbs) values "
                        "('R000000000000004', 'A0000001', '001001001001', '001002009', '202401', 30, 0)"));
    struct Case { const char *name, *remove, *restore, *told; };
    const Case cases[] = {
        {"the item", "update tb_zl_ejfyb set fdb_scbs = 1 where fds_ejfybm = '001002009'",
         "update tb_zl_ejfyb set fdb_scbs = 0 where fds_ejfybm = '001002009'", "收费项目已被其他操作员删除（或修改），不能保存！"},
        {"the room", "update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = '001001001001'",
         "update tb_zl_fczlb set fdb_scbs = 0 where fds_fcbm = '001001001001'", "房间已被其他操作员删除（或修改），不能保存！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QString::fromUtf8(c.remove));
        QVector<QVariantList> told;
        EXPECT_EQ(saveRetrying(db(), [&] {
                      told = db().callProcedure(QStringLiteral("usp_cbjlb_effective"),
                                                {QDateTime(QDate(2024, 1, 31), QTime(0, 0)), QStringLiteral("R000000000000004")});
                      return told.isEmpty();
                  }),
                  -1);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().value(0).isNull());
        EXPECT_EQ(told.first().value(1).toString(), QString::fromUtf8(c.told));
        EXPECT_EQ(db().selectValue(QStringLiteral("select fdb_sxbs from tb_cw_cbjlb where fds_cbbm = 'R000000000000004'")).toInt(), 0);
        EXPECT_EQ(db().selectValue(QStringLiteral("select count(*) from tb_cw_ysmxb where fds_cbbm = 'R000000000000004'")).toInt(), 0);
        exec(QString::fromUtf8(c.restore));
    }
}

} // namespace
