// The plan's question read by every way into it (数据刷新, 增加记录, another plan in the list) with a
// changed plan and a new expenditure both typed, for an operator holding every right of the module
// but 数据存盘: the Yes is refused before either is stored, told once, and the plan stays; granted
// from another workstation meanwhile, the same Yes stores both once.
#include "carelib/FundsFixture.h"

#include "runtime/core/Message.h"

#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

struct PlanWay {
    const char *name;
    std::function<void(w_gz_fcdzx *)> take;
    // The plan shown once the way has gone ahead: the second plan, a new one; null: the list read
    // again, its first plan (in the order the list reads them).
    const char *planAfter;
};

const PlanWay kPlanWays[] = {
    {"the refresh", [](w_gz_fcdzx *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash"))); }, nullptr},
    {"a new plan", [](w_gz_fcdzx *w) { EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add"))); }, ""},
    {"another plan", [](w_gz_fcdzx *w) { w->dw_3->setRow(2); }, "001002"},
};

class FundPlanRightsDb : public FundsDb, public testing::WithParamInterface<PlanWay> {};

} // namespace

TEST_P(FundPlanRightsDb, AYesWithoutTheSaveRightStoresNeitherThePlanNorTheExpenditure)
{
    const PlanWay &way = GetParam();
    addPlan(QStringLiteral("001001"), QStringLiteral("1"), QStringLiteral("P-1"), QStringLiteral("外墙"), QStringLiteral("001001"), QString(), QStringLiteral("1000"));
    addPlan(QStringLiteral("001002"), QStringLiteral("1"), QStringLiteral("P-2"), QStringLiteral("屋顶"), QStringLiteral("001001"), QString(), QStringLiteral("500"));
    QStringList rights = allRights();
    rights.removeAll(QStringLiteral("01_05_02"));
    w_gz_fcdzx *w = openSheet(rights);
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_EQ(w->dw_3->rowCount(), 2);
    ASSERT_EQ(w->dw_3->getRow(), 1);
    ASSERT_EQ(planShown(w->dw_2), QStringLiteral("001001"));

    // An expenditure on the stored plan, then the plan itself changed.
    ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    typeCell(w->dw_dj, 1, QStringLiteral("fdd_syrq"), QStringLiteral("2024-07-01"));
    typeCell(w->dw_dj, 1, QStringLiteral("fds_gcnr"), QStringLiteral("防水"));
    typeCell(w->dw_dj, 1, QStringLiteral("fdn_zcje"), QStringLiteral("12.5"));
    choose(w, "m_operation_modify");
    typeCell(w->dw_2, 1, QStringLiteral("fds_jhmc"), QStringLiteral("外墙翻新"));
    auto storedWork = [this] {
        return stored("select fds_jhmc from tb_zx_fcdzx where fds_jhbm = '001001'") + QLatin1Char('/')
               + stored("select count(*) from tb_zx_zcjl") + QLatin1Char('/')
               + money("select coalesce(sum(fdn_zcje), 0) from tb_zx_zcjl");
    };
    const QString question = QStringLiteral("数据已更改,是否保存");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");

    responder.clear();
    responder.answer(1, question).answer(1, noRight);
    way.take(w);
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), (QStringList{question, noRight}));
    EXPECT_EQ(storedWork(), QStringLiteral("外墙/0/0.00"));
    // The plan is not left: the list's row, the typed plan and the typed expenditure stay.
    EXPECT_EQ(w->dw_3->getRow(), 1);
    EXPECT_EQ(planShown(w->dw_2), QStringLiteral("001001"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_jhmc")), QStringLiteral("外墙翻新"));
    ASSERT_EQ(w->dw_dj->rowCount(), 1);
    EXPECT_EQ(w->dw_dj->getItemString(1, QStringLiteral("fds_gcnr")), QStringLiteral("防水"));

    grantMeanwhile(QStringLiteral("01_05_02"));
    responder.clear();
    responder.answer(1, question);
    way.take(w);
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), QStringList{question});
    EXPECT_EQ(storedWork(), QStringLiteral("外墙翻新/1/12.50"));
    if (way.planAfter) {
        EXPECT_EQ(planShown(w->dw_2), QString::fromLatin1(way.planAfter));
    } else {
        EXPECT_EQ(w->dw_3->getRow(), 1);
        EXPECT_EQ(planShown(w->dw_2), w->dw_3->getItemString(1, QStringLiteral("fds_jhbm")));
    }
    // Stored once: nothing is left to ask over.
    responder.clear();
    closeSheet(w);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(storedWork(), QStringLiteral("外墙翻新/1/12.50"));
}

INSTANTIATE_TEST_SUITE_P(Ways, FundPlanRightsDb, testing::ValuesIn(kPlanWays));
