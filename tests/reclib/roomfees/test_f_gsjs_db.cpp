// Formula-charge recalculation of room fees over the room library's own layout: what is recomputed
// from the charge texts the fee item editor stores, the rent read from the lease, what is left, and a
// failed save. Amounts are compared as stored, at the column's five places.
#include "fun/amounts/f_gsjs.h"
#include "fun/amounts/uo_cwcal.h"

#include "runtime/core/Decimal.h"
#include "support/Responder.h"
#include "support/TestDb.h"
#include "support/TieParents.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class FormulaChargeDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        item("P2", "周期类", 2);
        item("P0", "周期类", 0);
        item("P3", "周期类", 2);
        item("M2", "走表类", 2);
        standard("FIX", 0, "12.345", "");
        standard("AREA", 1, "0", "如果 建筑面积 > 0 金额 = 建筑面积 * 1.5");
        standard("BARE", 1, "0", "金额 = 10*3+0.5");
        standard("NOWAY", -1, "0", "如果 建筑面积 > 0 金额 = 建筑面积 * 2");
        standard("USE", 1, "0", "如果 用量 > 0 金额 = 用量 * 1.5");
        standard("AMT", 1, "0", "金额 = 金额 * 0.1");
        standard("BAD", 1, "0", "金额 = 面积 *");
        // The rent item comes with the schema, with its fixed standard 00100100501.
        standard("RENTNOWAY", -1, "0", "金额 = 99");
        exec(QStringLiteral("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fdn_jzmj, fdb_scbs) values "
                            "('001001001001', '101', 100, 0), ('001001001002', '102', 60, 0), ('001001001003', '103', 70, 0)"));
        // The tenant of account ZH000001 has a live lease; its earlier one is history. The customer of
        // ZH000002 lives there without a lease.
        exec(QStringLiteral("insert into tb_zl_khzhb (fds_zhbm, fds_khbm, fdb_scbs) values "
                            "('ZH000001', 'KH1', 0), ('ZH000002', 'KH2', 0)"));
        ASSERT_EQ(test::giveCustomers(db(), {QStringLiteral("KH1")}), 0);
        exec(QStringLiteral("insert into tb_zl_zljlb (fds_zlbm, fds_fcbm, fds_khbm, fdn_fzje, fdb_scbs) values "
                            "('ZL1', '001001001001', 'KH1', 3184.68, 0), ('ZL0', '001001001001', 'KH1', 1000, 1)"));
        exec(QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_zlbm, fdb_scbs) values "
                            "('DJ1', 'KH1', '001001001001', 'ZL1', 0), ('DJ0', 'KH1', '001001001001', 'ZL0', 1), "
                            "('DJ2', 'KH2', '001001001003', '', 0)"));
    }
    // Seeded as a stored database holds it: a registration kept under its deleted lease included.
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_EQ(test::seedAsStored(db(), sql, params), 0) << db().SQLErrText.toStdString();
    }
    void item(const char *code, const char *kind, int rule)
    {
        exec(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values (?, ?, ?)"),
             {QString::fromUtf8(code), QString::fromUtf8(kind), rule});
    }
    // A way of charging of -1 is left null.
    void standard(const char *code, int way, const char *amount, const char *formula)
    {
        exec(QStringLiteral("insert into tb_zl_fybzb (fds_fybzbm, fdb_sffs, fdn_qfje, fds_qfgs) values (?, ?, ?, ?)"),
             {QString::fromUtf8(code), way < 0 ? QVariant() : QVariant(way),
              Decimal::fromString(QString::fromUtf8(amount)).toVariant(), QString::fromUtf8(formula)});
    }
    void fee(const char *row, const char *room, const char *item, const char *standard, const char *amount,
             const char *account = "ZH000001")
    {
        exec(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) "
                            "values (?, ?, ?, ?, ?, ?)"),
             {QString::fromUtf8(row), QString::fromUtf8(room), QString::fromUtf8(item),
              standard ? QVariant(QString::fromUtf8(standard)) : QVariant(),
              Decimal::fromString(QString::fromUtf8(amount)).toVariant(), QString::fromUtf8(account)});
    }
    // The stored amount at the column's scale.
    QString amount(const char *row, Transaction *on = nullptr)
    {
        const QVariant v = (on ? *on : db()).selectValue(QStringLiteral("select fdn_je from tb_zl_fcfyb where fds_dybm = ?"),
                                                         {QString::fromUtf8(row)});
        const std::optional<Decimal> d = Decimal::fromVariant(v);
        return d ? d->toString(5) : QStringLiteral("null");
    }
};

TEST_F(FormulaChargeDb, RecomputesFromTheEditorsChargeTextsAndTheLeaseAndLeavesTheRest)
{
    // One row per room and fee item, as the room fee set-up keeps them.
    fee("F01", "001001001001", "P2", "FIX", "1");          // fixed, rule fen
    fee("F02", "001001001002", "P0", "FIX", "1");          // fixed, rule yuan
    fee("F03", "001001001001", "P0", "AREA", "1");         // rule text on the area: 100 m²
    fee("F04", "001001001002", "P2", "BARE", "1");         // a bare amount
    fee("F05", "001001001003", "P2", "NOWAY", "1");        // way of charging null: a rule text
    fee("F06", "001001001003", "P0", "USE", "7.77");       // depends on a usage
    fee("F07", "001001001002", "M2", "FIX", "6.66");       // metered: outside the selection
    fee("F08", "001001001001", "001001005", "00100100501", "1");  // rent from the lease
    fee("F09", "001001001002", "001001005", "RENTNOWAY", "1");    // null way on the rent: still the lease
    fee("F10", "001001001003", "001001005", "00100100501", "5", "ZH000002");  // no lease: 0
    fee("F11", "001001001003", "P3", nullptr, "9.99");     // no standard for the item
    fee("F12", "001001001001", "P3", "AMT", "8.88");       // depends on another amount
    ASSERT_EQ(f_gsjs(QStringLiteral("fds_fcbm like '001001001%'")), 1);
    const std::pair<const char *, const char *> expected[] = {
        {"F01", "12.35000"}, {"F02", "12.00000"},   {"F03", "150.00000"},  {"F04", "30.50000"},
        {"F05", "140.00000"}, {"F06", "7.77000"},   {"F07", "6.66000"},    {"F08", "3184.68000"},
        {"F09", "3184.68000"}, {"F10", "0.00000"},  {"F11", "0.00000"},    {"F12", "8.88000"},
    };
    // Committed: another workstation reads them.
    auto other = secondConnection();
    for (const auto &[row, value] : expected)
        EXPECT_EQ(amount(row, other.get()), QString::fromLatin1(value)) << row;
}

TEST_F(FormulaChargeDb, TheChargeTextIsTheAmountExpressionOfItsRuleText)
{
    fee("F03", "001001001001", "P0", "AREA", "1");
    fee("F04", "001001001001", "P2", "BARE", "1");
    fee("F08", "001001001001", "001001005", "00100100501", "1");
    struct Case { const char *item, *charge; };
    const Case cases[] = {
        {"P0", "建筑面积*1.5"}, {"P2", "10*3+0.5"}, {"001001005", "3184.68"}, {"M2", ""},
    };
    for (const Case &c : cases) {
        auto cal = uo_cwcal::create();
        EXPECT_EQ(cal->wf_getgs(Decimal(1), QString::fromUtf8(c.item), QStringLiteral("ZH000001"),
                                QStringLiteral("001001001001")),
                  QString::fromUtf8(c.charge))
            << c.item;
        EXPECT_EQ(cal->is_fybm, QString::fromUtf8(c.item));
    }
    auto cal = uo_cwcal::create();
    EXPECT_EQ(cal->wf_getgs(QStringLiteral("00100100501"), QStringLiteral("ZH000002"), Decimal(1)), QStringLiteral("0"));
    EXPECT_EQ(cal->wf_getgs(QStringLiteral("BARE"), QStringLiteral("ZH000001"), Decimal(1)), QStringLiteral("10*3+0.5"));
    EXPECT_EQ(cal->wf_getgs(QStringLiteral("RENTNOWAY"), QStringLiteral("ZH000001"), Decimal(1)), QStringLiteral("3184.68"));
}

TEST_F(FormulaChargeDb, AConditionWithoutPeriodicRowsChangesNothing)
{
    fee("F7", "001001001001", "M2", "FIX", "6.66");
    EXPECT_EQ(f_gsjs(QStringLiteral("fds_fcbm in ('001001001001')")), 1);
    EXPECT_EQ(f_gsjs(QStringLiteral("fds_fcbm in ('Z999')")), 1);
    EXPECT_EQ(amount("F7"), QStringLiteral("6.66000"));
}

TEST_F(FormulaChargeDb, AFormulaThatCannotBeComputedGivesZeroAfterItsMessage)
{
    fee("F1", "001001001001", "P2", "BAD", "3");
    test::Responder responder;
    responder.answer(1);
    EXPECT_EQ(f_gsjs(QStringLiteral("fds_fcbm = '001001001001'")), 1);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().first().title, QStringLiteral("信息提示"));
    EXPECT_EQ(responder.messages().first().text, QStringLiteral("计算费用失败!"));
    EXPECT_EQ(amount("F1"), QStringLiteral("0.00000"));
}

TEST_F(FormulaChargeDb, AFailedSelectionIsAnsweredAndCommitsNothingPending)
{
    fee("F1", "001001001001", "P2", "FIX", "2");
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().execute(QStringLiteral("update tb_zl_fcfyb set fdn_je = 5 where fds_dybm = 'F1'")), 0);
    EXPECT_EQ(f_gsjs(QStringLiteral("no_such_column = 1")), -1);
    db().rollback();
    EXPECT_EQ(amount("F1"), QStringLiteral("2.00000"));
}

TEST_F(FormulaChargeDb, AFailedSaveIsRolledBackAndAnswered)
{
    // Amounts of 1000 or more are refused by the table, so the second row's save fails.
    ASSERT_EQ(db().execute(QStringLiteral("drop table tb_zl_fcfyb")), 0);
    ASSERT_EQ(db().execute(QStringLiteral(
                  "create table tb_zl_fcfyb (fds_dybm varchar(30) not null primary key, fds_fcbm varchar(30), "
                  "fds_ejfybm varchar(20), fds_fybzbm varchar(20), fdn_je numeric(18,5) check (fdn_je < 1000), "
                  "fds_zhbm varchar(30))")),
              0)
        << db().SQLErrText.toStdString();
    fee("F1", "001001001001", "P2", "FIX", "1");
    fee("F2", "001001001001", "001001005", "00100100501", "2");
    EXPECT_EQ(f_gsjs(QStringLiteral("fds_fcbm like '001001%'")), -1);
    EXPECT_EQ(amount("F1"), QStringLiteral("1.00000"));
    EXPECT_EQ(amount("F2"), QStringLiteral("2.00000"));
    EXPECT_FALSE(db().inTransaction());
}

} // namespace
