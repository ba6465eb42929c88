// The fund balance check: the four figures of each fund as a table of cases, a saved plan's own
// amount left out, a failed read refusing, and the checks as the operator types on both forms.
#include "carelib/FundsFixture.h"

using namespace vq;
using namespace vq::test;

namespace {

class FundBalanceDb : public FundsDb {
protected:
    void SetUp() override
    {
        FundsDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_zl_fczlb (fds_fcbm, fds_fjh, fds_xmbm, fds_dlbm, fdb_scbs) values "
                "('001001001001', 'A-101', '001001', '001001001', 0), ('001001002001', 'B-101', '001001', '001001002', 0)");
        // 花园's public fund: 10000.00 + 5000.00 - 8000.00 - 2000.00 = 5000.00. Its building rows,
        // the building fund's receipts and plans and another fee item do not count.
        addOpening(QStringLiteral("00100001"), QStringLiteral("001001"), QString(), QStringLiteral("10000.00"));
        addOpening(QStringLiteral("00100002"), QStringLiteral("001001"), QStringLiteral("001001001"), QStringLiteral("700.00"));
        addReceipt(QStringLiteral("001202401010001"), QStringLiteral("001001"), QStringLiteral("001001001001"), QStringLiteral("009009009"), QStringLiteral("4999.99"));
        addReceipt(QStringLiteral("001202401010002"), QStringLiteral("001001"), QStringLiteral("001001002001"), QStringLiteral("009009009"), QStringLiteral("0.01"));
        addReceipt(QStringLiteral("001202401010003"), QStringLiteral("001001"), QStringLiteral("001001001001"), QStringLiteral("009009008"), QStringLiteral("300.00"));
        addReceipt(QStringLiteral("001202401010004"), QStringLiteral("001001"), QStringLiteral("001001001001"), QStringLiteral("001001001"), QStringLiteral("999.00"));
        addReceipt(QStringLiteral("001202401010005"), QStringLiteral("001001"), QStringLiteral("001001002001"), QStringLiteral("009009008"), QStringLiteral("40.00"));
        addPlan(QStringLiteral("001001"), QStringLiteral("1"), QStringLiteral("P-1"), QStringLiteral("外墙"), QStringLiteral("001001"), QString(), QStringLiteral("8000.00"));
        addExpenditure(QStringLiteral("00100001"), QStringLiteral("001001"), QStringLiteral("2000.00"));
        // A座's fund: 700.00 + 300.00 - 100.00 - 50.00 = 850.00.
        addPlan(QStringLiteral("001002"), QStringLiteral("0"), QStringLiteral("P-1"), QStringLiteral("电梯"), QStringLiteral("001001"), QStringLiteral("001001001"), QStringLiteral("100.00"));
        addExpenditure(QStringLiteral("00100002"), QStringLiteral("001002"), QStringLiteral("50.00"));
        // C座's fund is below zero: nothing in, 300.00 planned.
        addPlan(QStringLiteral("001003"), QStringLiteral("0"), QString(), QStringLiteral("水泵"), QStringLiteral("001002"), QStringLiteral("001002001"), QStringLiteral("300.00"));
    }
};

TEST_F(FundBalanceDb, TheBalanceIsTheOpeningAndCollectionsLessWhatIsPlannedAndSpent)
{
    w_gz_fcdzx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    struct Case {
        const char *name;
        const char *fee;
        const char *key;
        const char *amount;   // null: no amount
        const char *plan;     // the plan whose amount it is
        int result;
        const char *told;     // the balance told, or null for no message
    };
    const Case cases[] = {
        {"no amount", "009009009", "001001", nullptr, "", 1, nullptr},
        {"zero", "009009009", "001001", "0", "", 1, nullptr},
        {"no estate", "009009009", "", "5", "", 1, nullptr},
        {"an empty fund", "009009009", "001002", "250", "", -1, "0.00"},
        {"a negative amount on an empty fund", "009009009", "001002", "-3", "", 0, nullptr},
        {"the whole balance", "009009009", "001001", "5000.00", "", 0, nullptr},
        {"a cent over", "009009009", "001001", "5000.01", "", -1, "5000.00"},
        {"the plan's own amount left out", "009009009", "001001", "13000.00", "001001", 0, nullptr},
        {"over with its own amount left out", "009009009", "001001", "13000.01", "001001", -1, "13000.00"},
        {"a building", "009009008", "001001001", "850.00", "", 0, nullptr},
        {"a building, a cent over", "009009008", "001001001", "850.01", "", -1, "850.00"},
        {"a building of the same estate", "009009008", "001001002", "40.01", "", -1, "40.00"},
        {"a negative balance", "009009008", "001002001", "1", "", -1, "-300.00"},
        {"another fee item", "001001001", "001001", "1", "", -1, "0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.told)
            responder.answer(1, QStringLiteral("计划金额大于资金余额") + QLatin1String(c.told));
        const std::optional<Decimal> amount = c.amount ? Decimal::parse(c.amount) : std::nullopt;
        EXPECT_EQ(w->wf_getye(QLatin1String(c.fee), QLatin1String(c.key), amount, QLatin1String(c.plan)), c.result);
        EXPECT_EQ(responder.pending(), 0);
    }
    // The message holds the balance right behind the text, nothing else.
    responder.answer(1);
    w->wf_getye(QStringLiteral("009009009"), QStringLiteral("001001"), Decimal::parse("5000.01"));
    ASSERT_FALSE(responder.calls().isEmpty());
    EXPECT_EQ(responder.calls().last().text, QStringLiteral("计划金额大于资金余额5000.00"));

    // A figure that cannot be read refuses the amount; it never counts as 0.
    execute("alter table tb_zx_zcjl rename to tb_zx_zcjl_away");
    responder.answer(1, QStringLiteral("读取资金余额失败！"));
    EXPECT_EQ(w->wf_getye(QStringLiteral("009009009"), QStringLiteral("001001"), Decimal::parse("1")), -1);
    execute("alter table tb_zx_zcjl_away rename to tb_zx_zcjl");
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FundBalanceDb, TypedAmountsAreRefusedOverTheBalanceAndAChosenEstateOrBuildingStays)
{
    w_gz_fcdzx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_EQ(planShown(w->dw_2), QStringLiteral("001001"));
    choose(w, "m_operation_modify");
    // The plan's own 8000.00 is what the typed amount replaces.
    struct Step { const char *typed; const char *told; const char *kept; };
    const Step steps[] = {{"13000.01", "13000.00", "8000.00"}, {"8000", nullptr, "8000.00"}, {"13000", nullptr, "13000.00"}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.typed);
        if (s.told)
            responder.answer(1, QStringLiteral("计划金额大于资金余额") + QLatin1String(s.told));
        typeCell(w->dw_2, 1, QStringLiteral("fdn_jhje"), QLatin1String(s.typed));
        EXPECT_EQ(w->dw_2->getItemNumber(1, QStringLiteral("fdn_jhje")).toString(2), QLatin1String(s.kept));
        EXPECT_TRUE(item(w, "m_operation_save")->enabled());
        EXPECT_EQ(responder.pending(), 0);
    }
    // Another estate whose fund does not cover the amount: told, and the estate stays.
    responder.answer(1, QStringLiteral("计划金额大于资金余额0.00"));
    typeCell(w->dw_2, 1, QStringLiteral("fds_xmbm"), QStringLiteral("东苑"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_xmbm")), QStringLiteral("001002"));
    typeCell(w->dw_2, 1, QStringLiteral("fds_xmbm"), QStringLiteral("花园"));
    choose(w, "m_operation_save");
    EXPECT_EQ(money("select fdn_jhje from tb_zx_fcdzx where fds_jhbm = '001001'"), QStringLiteral("13000.00"));

    // The building fund: the estate narrows the buildings without a check; a building is checked.
    w->tab_1->selectTab(2);
    processEvents();
    choose(w, "m_operation_refrash");
    ASSERT_EQ(planShown(w->dw_1), QStringLiteral("001002"));
    choose(w, "m_operation_modify");
    typeCell(w->dw_1, 1, QStringLiteral("fdn_jhje"), QStringLiteral("900"));
    typeCell(w->dw_1, 1, QStringLiteral("fds_xmbm"), QStringLiteral("东苑"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_dlbm")), QString());
    dw::DataStore *buildings = nullptr;
    ASSERT_EQ(w->dw_1->dataStore()->getChild(QStringLiteral("fds_dlbm"), buildings), 1);
    ASSERT_EQ(buildings->rowCount(), 1);
    EXPECT_EQ(buildings->getItemString(1, QStringLiteral("fds_dlbm")), QStringLiteral("001002001"));
    responder.answer(1, QStringLiteral("计划金额大于资金余额-300.00"));
    typeCell(w->dw_1, 1, QStringLiteral("fds_dlbm"), QStringLiteral("C座"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_dlbm")), QStringLiteral("001002001"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
