// An expenditure under its works plan against the plan's delete, met by another workstation in the
// three orders: never an expenditure under no plan, the refusal the sheet's own text told after the
// rollback, and the fund's balance afterwards the figure worked by hand.
#include "carelib/FundsFixture.h"
#include "support/TieOrders.h"

#include "carelib/common/care_ties.h"
#include "runtime/core/Message.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kPlan = QStringLiteral("001001");

class FundTiesDb : public FundsDb {
protected:
    void SetUp() override
    {
        FundsDb::SetUp();
        if (HasFatalFailure())
            return;
        // The estate's public fund: 5,000.00 brought forward, plan 001001 of 1,000.00 (shown first)
        // and plan 001002 of 300.00.
        addOpening(QStringLiteral("00100001"), QStringLiteral("001001"), QString(), QStringLiteral("5000"));
        addPlan(kPlan, QStringLiteral("1"), QStringLiteral("P-1"), QStringLiteral("外墙"), QStringLiteral("001001"), QString(), QStringLiteral("1000"));
        addPlan(QStringLiteral("001002"), QStringLiteral("1"), QStringLiteral("P-2"), QStringLiteral("水箱"), QStringLiteral("001001"), QString(),
                QStringLiteral("300"));
        other = secondConnection();
    }

    void expenditureAgainstDelete(TieOrder order, const char *balance)
    {
        w_gz_fcdzx *w = openSheet();
        ASSERT_TRUE(w);
        processEvents();
        ASSERT_EQ(planShown(w->dw_2), kPlan);
        if (order == TieOrder::SaveOpenWhileDeleting) {
            auto theirs = otherSide(order, *other,
                                    savingUnder(care::plans({kPlan}),
                                                {QStringLiteral("insert into tb_zx_zcjl (fds_bm, fds_jhbm, fds_lx, fds_gcnr, fdn_zcje) "
                                                                "values ('00100009', ?, '1', '防水', 400)")},
                                                {kPlan}),
                                    {});
            responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, QStringLiteral("该计划单有支出记录,不能删除!"));
            choose(w, "m_operation_del");
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_zx_fcdzx where fds_jhbm = ?", {kPlan}), QStringLiteral("1"));
        } else {
            // 800.00 typed against the plan in view.
            ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
            const int row = w->dw_dj->getRow();
            typeCell(w->dw_dj, row, QStringLiteral("fdd_syrq"), QStringLiteral("2024-07-01"));
            typeCell(w->dw_dj, row, QStringLiteral("fds_gcnr"), QStringLiteral("外墙翻新"));
            typeCell(w->dw_dj, row, QStringLiteral("fdn_zcje"), QStringLiteral("800"));
            auto theirs = otherSide(order, *other, {},
                                    deletingGuarded(care::plans({kPlan}), QStringLiteral("select count(*) from tb_zx_zcjl where fds_jhbm = ?"),
                                                    {QStringLiteral("delete from tb_zx_fcdzx where fds_jhbm = ?")}, {kPlan}));
            responder.answer(1, QStringLiteral("该计划单已被其他操作员删除（或修改），不能保存！"));
            message().DoubleParm = -1;
            choose(w, "m_operation_save");
            EXPECT_EQ(int(message().DoubleParm), 3);
            EXPECT_EQ(theirs->finish(), 0);
            EXPECT_EQ(stored("select count(*) from tb_zx_zcjl"), QStringLiteral("0"));
            // The typed line stays on the page.
            ASSERT_EQ(w->dw_dj->rowCount(), 1);
            EXPECT_EQ(w->dw_dj->getItemString(1, QStringLiteral("fds_gcnr")), QStringLiteral("外墙翻新"));
            EXPECT_TRUE(w->dw_dj->dataStore()->isRowNew(1));
        }
        EXPECT_EQ(stored("select count(*) from tb_zx_zcjl e where not exists (select 1 from tb_zx_fcdzx p where p.fds_jhbm = e.fds_jhbm)"),
                  QStringLiteral("0"));
        const std::optional<Decimal> left = w_gz_fcdzx::fundBalance(QStringLiteral("009009009"), QStringLiteral("001001"), QStringLiteral(""));
        ASSERT_TRUE(left);
        EXPECT_EQ(left->toString(2), QString::fromLatin1(balance));
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }

    std::unique_ptr<Transaction> other;
};

// 5,000.00 less the plans of 1,000.00 and 300.00 and the 400.00 spent.
TEST_F(FundTiesDb, AnExpenditureBeingSavedRefusesThePlansDelete) { expenditureAgainstDelete(TieOrder::SaveOpenWhileDeleting, "3300.00"); }
// 5,000.00 less the plan of 300.00 left: the 800.00 refused is spent nowhere.
TEST_F(FundTiesDb, AnExpenditureForAPlanDeletedBeforeTheSaveIsRefused) { expenditureAgainstDelete(TieOrder::DeleteCommittedFirst, "4700.00"); }
TEST_F(FundTiesDb, AnExpenditureSavedWhileThePlansDeleteIsOpenIsRefused) { expenditureAgainstDelete(TieOrder::DeleteOpenWhileSaving, "4700.00"); }

} // namespace
