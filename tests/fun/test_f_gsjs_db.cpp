// Formula-charge recalculation of room fees: what is recomputed, what is left, and a failed save.
#include "fun/f_gsjs.h"

#include "runtime/core/Decimal.h"
#include "runtime/dw/DwRegistry.h"
#include "support/Responder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The room-fee layout as the room library keeps it: periodic fee items only.
const char *const bzjsLayout =
    "datawindow(units=0 )\ndetail(height=64 )\n"
    "table(column=(type=char(30) update=yes updatewhereclause=yes key=yes name=fds_dybm dbname=\"tb_zl_fcfyb.fds_dybm\" )\n"
    "column=(type=char(30) updatewhereclause=yes name=fds_fcbm dbname=\"tb_zl_fcfyb.fds_fcbm\" )\n"
    "column=(type=char(20) updatewhereclause=yes name=fds_ejfybm dbname=\"tb_zl_fcfyb.fds_ejfybm\" )\n"
    "column=(type=char(20) updatewhereclause=yes name=fds_fybzbm dbname=\"tb_zl_fcfyb.fds_fybzbm\" )\n"
    "column=(type=decimal(2) update=yes updatewhereclause=yes name=fdn_je dbname=\"tb_zl_fcfyb.fdn_je\" )\n"
    "column=(type=char(30) updatewhereclause=yes name=fds_zhbm dbname=\"tb_zl_fcfyb.fds_zhbm\" )\n"
    "retrieve=\"select fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm from tb_zl_fcfyb "
    "where fds_ejfybm in (select fds_ejfybm from tb_zl_ejfyb where fds_fylx = '周期类')\" update=\"tb_zl_fcfyb\" )\n";

class FormulaChargeDb : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        dw::registerLayout(QStringLiteral("d_cw_bzjs_all"), QString::fromUtf8(bzjsLayout), Registration::Replace);
        item("P2", "周期类", 2);
        item("P0", "周期类", 0);
        item("M2", "走表类", 2);
        standard("FIX", 0, "12.345", "");
        standard("FIXBIG", 0, "5000", "");
        standard("CALC", 1, "0", "10*3+0.5");
        standard("USE", 1, "0", "用量*1.5");
        standard("AMT", 1, "0", "金额*0.1");
        standard("BAD", 1, "0", "面积*");
    }
    void exec(const QString &sql, const QVariantList &params)
    {
        ASSERT_EQ(db().execute(sql, params), 0) << db().SQLErrText.toStdString();
    }
    void item(const char *code, const char *kind, int rule)
    {
        exec(QStringLiteral("insert into tb_zl_ejfyb (fds_ejfybm, fds_fylx, fdn_qz) values (?, ?, ?)"),
             {QString::fromUtf8(code), QString::fromUtf8(kind), rule});
    }
    void standard(const char *code, int kind, const char *amount, const char *formula)
    {
        exec(QStringLiteral("insert into tb_zl_fybzb (fds_fybzbm, fdb_sffs, fdn_qfje, fds_qfgs) values (?, ?, ?, ?)"),
             {QString::fromUtf8(code), kind, Decimal::fromString(QString::fromUtf8(amount)).toVariant(),
              QString::fromUtf8(formula)});
    }
    void fee(const char *row, const char *room, const char *item, const char *standard, const char *amount)
    {
        exec(QStringLiteral("insert into tb_zl_fcfyb (fds_dybm, fds_fcbm, fds_ejfybm, fds_fybzbm, fdn_je, fds_zhbm) "
                            "values (?, ?, ?, ?, ?, 'ZH1')"),
             {QString::fromUtf8(row), QString::fromUtf8(room), QString::fromUtf8(item),
              standard ? QVariant(QString::fromUtf8(standard)) : QVariant(),
              Decimal::fromString(QString::fromUtf8(amount)).toVariant()});
    }
    QString amount(const char *row)
    {
        const QVariant v = db().selectValue(QStringLiteral("select fdn_je from tb_zl_fcfyb where fds_dybm = ?"),
                                            {QString::fromUtf8(row)});
        return Decimal::fromVariant(v).value_or(Decimal(-999)).round(2).toString(2);
    }
};

TEST_F(FormulaChargeDb, RecomputesFixedAndFormulaAmountsAndLeavesTheRest)
{
    // One row per room and fee item, as the room fee set-up keeps them.
    fee("F1", "A101", "P2", "FIX", "1.00");     // fixed, rule fen
    fee("F2", "A102", "P0", "FIX", "1.00");     // fixed, rule yuan
    fee("F3", "A103", "P2", "CALC", "1.00");    // formula
    fee("F4", "A104", "P2", "USE", "7.77");     // depends on a usage
    fee("F5", "A105", "P2", "AMT", "8.88");     // depends on another amount
    fee("F6", "A106", "P2", nullptr, "9.99");   // no standard for the item
    fee("F7", "A101", "M2", "FIX", "6.66");     // metered: outside the selection
    fee("F8", "B202", "P2", "FIX", "5.55");     // another room: outside the condition
    ASSERT_EQ(f_gsjs(QStringLiteral("fds_fcbm in ('A101', 'A102', 'A103', 'A104', 'A105', 'A106')")), 1);
    EXPECT_EQ(amount("F1"), QStringLiteral("12.35"));
    EXPECT_EQ(amount("F2"), QStringLiteral("12.00"));
    EXPECT_EQ(amount("F3"), QStringLiteral("30.50"));
    EXPECT_EQ(amount("F4"), QStringLiteral("7.77"));
    EXPECT_EQ(amount("F5"), QStringLiteral("8.88"));
    EXPECT_EQ(amount("F6"), QStringLiteral("0.00"));
    EXPECT_EQ(amount("F7"), QStringLiteral("6.66"));
    EXPECT_EQ(amount("F8"), QStringLiteral("5.55"));
    // Committed: another workstation sees the amounts.
    auto other = secondConnection();
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_je from tb_zl_fcfyb where fds_dybm = 'F3'")))
                  ->round(2).toString(2),
              QStringLiteral("30.50"));
}

TEST_F(FormulaChargeDb, AConditionWithoutPeriodicRowsChangesNothing)
{
    fee("F7", "A101", "M2", "FIX", "6.66");
    EXPECT_EQ(f_gsjs(QStringLiteral("fds_fcbm in ('A101')")), 1);
    EXPECT_EQ(f_gsjs(QStringLiteral("fds_fcbm in ('Z999')")), 1);
    EXPECT_EQ(amount("F7"), QStringLiteral("6.66"));
}

TEST_F(FormulaChargeDb, AFormulaThatCannotBeComputedGivesZeroAfterItsMessage)
{
    fee("F1", "A101", "P2", "BAD", "3.00");
    test::Responder responder;
    responder.answer(1);
    EXPECT_EQ(f_gsjs(QStringLiteral("fds_fcbm = 'A101'")), 1);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().first().title, QStringLiteral("信息提示"));
    EXPECT_EQ(responder.messages().first().text, QStringLiteral("计算费用失败!"));
    EXPECT_EQ(amount("F1"), QStringLiteral("0.00"));
}

TEST_F(FormulaChargeDb, AFailedSelectionIsAnsweredAndCommitsNothingPending)
{
    fee("F1", "A101", "P2", "FIX", "2.00");
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().execute(QStringLiteral("update tb_zl_fcfyb set fdn_je = 5 where fds_dybm = 'F1'")), 0);
    EXPECT_EQ(f_gsjs(QStringLiteral("no_such_column = 1")), -1);
    db().rollback();
    EXPECT_EQ(amount("F1"), QStringLiteral("2.00"));
}

TEST_F(FormulaChargeDb, AFailedSaveIsRolledBackAndAnswered)
{
    // Amounts of 1000 or more are refused by the table, so the second row's save fails.
    ASSERT_EQ(db().execute(QStringLiteral("drop table tb_zl_fcfyb")), 0);
    ASSERT_EQ(db().execute(QStringLiteral(
                  "create table tb_zl_fcfyb (fds_dybm varchar(30) not null primary key, fds_fcbm varchar(30), "
                  "fds_ejfybm varchar(20), fds_fybzbm varchar(20), fdn_je numeric(14,2) check (fdn_je < 1000), "
                  "fds_zhbm varchar(30))")),
              0)
        << db().SQLErrText.toStdString();
    fee("F1", "A101", "P2", "FIX", "1.00");
    fee("F2", "A102", "P2", "FIXBIG", "2.00");
    EXPECT_EQ(f_gsjs(QStringLiteral("fds_fcbm like 'A10%'")), -1);
    EXPECT_EQ(amount("F1"), QStringLiteral("1.00"));
    EXPECT_EQ(amount("F2"), QStringLiteral("2.00"));
    EXPECT_FALSE(db().inTransaction());
}

} // namespace
