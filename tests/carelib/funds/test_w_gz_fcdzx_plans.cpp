// Works plans on both fund pages: a new plan's checks in order, its code and stamps, the plan
// number held once per fund (also against another workstation saving at once), the question
// before a new plan, a used-up sequence, the deletes and the query.
#include "carelib/FundsFixture.h"

#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/wroot_dw_query.h"

#include <chrono>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

class FundPlansDb : public FundsDb {
protected:
    void SetUp() override
    {
        FundsDb::SetUp();
        if (HasFatalFailure())
            return;
        // Room enough in every fund of 花园 for what the tests type.
        addOpening(QStringLiteral("00100001"), QStringLiteral("001001"), QString(), QStringLiteral("100000"));
        addOpening(QStringLiteral("00100002"), QStringLiteral("001001"), QStringLiteral("001001001"), QStringLiteral("100000"));
    }

    // A new plan typed on the page's form, complete but for the plan number.
    void typePlan(w_gz_fcdzx *w, ui::DwControl *form, const QString &number, const QString &name)
    {
        choose(w, "m_operation_add");
        if (!number.isEmpty())
            typeCell(form, 1, QStringLiteral("fds_jhdh"), number);
        typeCell(form, 1, QStringLiteral("fds_jhmc"), name);
        typeCell(form, 1, QStringLiteral("fds_xmbm"), QStringLiteral("花园"));
        if (form == w->dw_1)
            typeCell(form, 1, QStringLiteral("fds_dlbm"), QStringLiteral("A座"));
        typeCell(form, 1, QStringLiteral("fds_wxxm"), QStringLiteral("屋面"));
        typeCell(form, 1, QStringLiteral("fdd_jhrq"), QStringLiteral("2024-05-02"));
        typeCell(form, 1, QStringLiteral("fdn_jhje"), QStringLiteral("1234.5"));
    }
    void save(w_gz_fcdzx *w, int outcome)
    {
        message().DoubleParm = -1;
        choose(w, "m_operation_save");
        EXPECT_EQ(int(message().DoubleParm), outcome);
    }
    w_gz_fcdzx *openOn(int page)
    {
        w_gz_fcdzx *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        w->tab_1->selectTab(page);
        processEvents();
        return w;
    }
};

TEST_F(FundPlansDb, ANewPlanIsCheckedInOrderThenStoredWithTheNextCodeAndAppendedToTheList)
{
    addPlan(QStringLiteral("001041"), QStringLiteral("1"), QStringLiteral("P-1"), QStringLiteral("外墙"), QStringLiteral("001001"), QString(), QStringLiteral("10"));
    addPlan(QStringLiteral("002077"), QStringLiteral("1"), QStringLiteral("Q-7"), QStringLiteral("他处"), QStringLiteral("001001"), QString(), QStringLiteral("10"));
    w_gz_fcdzx *w = openOn(1);
    ASSERT_TRUE(w);
    choose(w, "m_operation_add");
    ui::DwControl *form = w->dw_2;
    EXPECT_EQ(form->getItemString(1, QStringLiteral("fds_lx")), QStringLiteral("1"));
    EXPECT_FALSE(form->readOnly());
    EXPECT_EQ(form->getColumnName(), QStringLiteral("fds_jhdh"));
    EXPECT_FALSE(item(w, "m_operation_modify")->enabled() || item(w, "m_operation_del")->enabled());

    struct Step { const char *column; const char *text; const char *refusal; const char *focus; };
    const Step steps[] = {
        {"fds_wxxm", "外墙", "计划名称 为空值", "fds_jhmc"},
        {"fds_jhmc", "外墙翻新", nullptr, nullptr},
        {"fds_jhdh", "P-1", "计划单号重复!", "fds_jhdh"},
        {"fds_jhdh", "P-7", "请输入计划日期!", "fdd_jhrq"},
        {"fdd_jhrq", "1900-01-01", "请输入计划日期!", "fdd_jhrq"},
        {"fdd_jhrq", "1900-01-02", "请输入管理区域!", "fds_xmbm"},
        {"fds_xmbm", "花园", "请输入计划金额!", "fdn_jhje"},
        {"fdn_jhje", "0", "请输入计划金额!", "fdn_jhje"},
        {"fdn_jhje", "-5", nullptr, nullptr},
    };
    for (const Step &s : steps) {
        if (s.column)
            typeCell(form, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (!s.refusal)
            continue;
        responder.answer(1, QString::fromUtf8(s.refusal));
        save(w, 3);
        EXPECT_EQ(form->getColumnName(), QLatin1String(s.focus)) << s.refusal;
        EXPECT_EQ(stored("select count(*) from tb_zx_fcdzx"), QStringLiteral("2")) << s.refusal;
        EXPECT_FALSE(form->readOnly());
    }
    save(w, 0);
    EXPECT_EQ(stored("select fds_jhbm || '/' || fds_lx || '/' || fds_czybm || '/' || fds_ywdbm || '/' || fds_jhdh from tb_zx_fcdzx "
                     "where fds_jhmc = '外墙翻新'"),
              QStringLiteral("001042/1/00000009/001/P-7"));
    EXPECT_EQ(money("select fdn_jhje from tb_zx_fcdzx where fds_jhbm = '001042'"), QStringLiteral("-5.00"));
    ASSERT_EQ(w->dw_3->rowCount(), 3);
    EXPECT_EQ(w->dw_3->getRow(), 3);
    EXPECT_EQ(w->dw_3->getItemString(3, QStringLiteral("fds_jhbm")), QStringLiteral("001042"));
    EXPECT_EQ(planShown(form), QStringLiteral("001042"));
    EXPECT_EQ(items(w), QStringLiteral("110/off"));
    EXPECT_TRUE(form->readOnly());

    // Saving it again unchanged in number passes its own number; its code and stamps stay.
    choose(w, "m_operation_modify");
    typeCell(form, 1, QStringLiteral("fds_wxxm"), QStringLiteral("外墙和窗"));
    save(w, 0);
    EXPECT_EQ(stored("select fds_wxxm || '/' || fds_czybm from tb_zx_fcdzx where fds_jhbm = '001042'"), QStringLiteral("外墙和窗/00000009"));
    // Another plan's number is refused.
    choose(w, "m_operation_modify");
    typeCell(form, 1, QStringLiteral("fds_jhdh"), QStringLiteral("P-1"));
    responder.answer(1, QStringLiteral("计划单号重复!"));
    save(w, 3);
    EXPECT_EQ(stored("select fds_jhdh from tb_zx_fcdzx where fds_jhbm = '001042'"), QStringLiteral("P-7"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FundPlansDb, APlanAmountIsCheckedAgainstTheFundWhereTheSaveWritesIt)
{
    w_gz_fcdzx *w = openOn(1);
    ASSERT_TRUE(w);
    typePlan(w, w->dw_2, QStringLiteral("P-8"), QStringLiteral("外墙"));
    // 99,000.00 of the 100,000.00 typed; another workstation then plans 2,000.00 on the same fund.
    typeCell(w->dw_2, 1, QStringLiteral("fdn_jhje"), QStringLiteral("99000"));
    EXPECT_EQ(responder.pending(), 0);
    addPlan(QStringLiteral("002001"), QStringLiteral("1"), QStringLiteral("Q-1"), QStringLiteral("他站"), QStringLiteral("001001"), QString(),
            QStringLiteral("2000"));
    responder.answer(1, QStringLiteral("计划金额大于资金余额98000.00"));
    save(w, 3);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(sqlca().inTransaction());
    EXPECT_EQ(stored("select count(*) from tb_zx_fcdzx"), QStringLiteral("1"));
    EXPECT_EQ(w->dw_2->getColumnName(), QStringLiteral("fdn_jhje"));
    EXPECT_TRUE(w->dw_2->getItem(1, QStringLiteral("fds_jhbm")).isNull());
    // The balance exactly: stored.
    typeCell(w->dw_2, 1, QStringLiteral("fdn_jhje"), QStringLiteral("98000"));
    save(w, 0);
    EXPECT_EQ(money("select fdn_jhje from tb_zx_fcdzx where fds_jhdh = 'P-8'"), QStringLiteral("98000.00"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FundPlansDb, CodesFollowTheBusinessPointsHighestWhicheverFundAndNumbersAreHeldOncePerFund)
{
    struct Case {
        const char *name;
        int page;                 // where the new plan is typed
        const char *number;       // its plan number
        QStringList before;       // plans stored first: code, fund type, number
        const char *code;         // the code it is stored with; null: refused
    };
    const Case cases[] = {
        {"the first", 1, "", {}, "001001"},
        {"after 041 of the other fund", 1, "", {"001041|0|", "002077|1|"}, "001042"},
        {"after 041 of its own fund", 2, "", {"001041|0|"}, "001042"},
        {"a public number again on the building fund", 2, "N-1", {"001005|1|N-1"}, "001006"},
        {"a public number again", 1, "N-1", {"001005|1|N-1"}, nullptr},
        {"empty numbers twice", 1, "", {"001005|1|", "001006|1|"}, "001007"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute("delete from tb_zx_fcdzx");
        for (const QString &p : c.before) {
            const QStringList f = p.split(QLatin1Char('|'));
            addPlan(f[0], f[1], f[2], QStringLiteral("旧"), QStringLiteral("001001"), f[1] == QLatin1String("0") ? QStringLiteral("001001001") : QString(), QStringLiteral("1"));
        }
        w_gz_fcdzx *w = openOn(c.page);
        ASSERT_TRUE(w);
        typePlan(w, c.page == 1 ? static_cast<ui::DwControl *>(w->dw_2) : w->dw_1, QString::fromLatin1(c.number), QStringLiteral("新"));
        if (!c.code)
            responder.answer(1, QStringLiteral("计划单号重复!"));
        save(w, c.code ? 0 : 3);
        EXPECT_EQ(stored("select fds_jhbm from tb_zx_fcdzx where fds_jhmc = '新'"), c.code ? QLatin1String(c.code) : QString());
        if (c.code) {
            EXPECT_EQ(stored("select fds_lx || coalesce(fds_dlbm, '') from tb_zx_fcdzx where fds_jhmc = '新'"),
                      c.page == 1 ? QStringLiteral("1") : QStringLiteral("0001001001"));
        }
        EXPECT_EQ(responder.pending(), 0);
        closeSheet(w, !c.code);
    }
}

TEST_F(FundPlansDb, TwoWorkstationsSavingPlansAtOnceStoreDistinctCodesAndOneNumberOnce)
{
    struct Case { const char *number; const char *code; };
    for (const Case &c : {Case{"W-2", "001002"}, Case{"W-1", nullptr}}) {
        SCOPED_TRACE(c.number);
        execute("delete from tb_zx_fcdzx");
        w_gz_fcdzx *w = openOn(1);
        ASSERT_TRUE(w);
        typePlan(w, w->dw_2, QString::fromLatin1(c.number), QStringLiteral("我的"));
        // The other workstation is storing plan W-1 in a transaction still open when this save starts.
        std::unique_ptr<Transaction> other = secondConnection();
        ASSERT_EQ(other->begin(QString(), true), 0);
        ASSERT_EQ(other->execute("insert into tb_zx_fcdzx (fds_jhbm, fds_lx, fds_jhdh, fds_jhmc, fds_xmbm, fdn_jhje) "
                                 "values ('001001', '1', 'W-1', '他的', '001001', 1)"),
                  0);
        std::thread commit([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            other->commit();
        });
        if (!c.code)
            responder.answer(1, QStringLiteral("计划单号重复!"));
        save(w, c.code ? 0 : 3);
        commit.join();
        EXPECT_EQ(stored("select fds_jhbm from tb_zx_fcdzx where fds_jhmc = '我的'"), c.code ? QLatin1String(c.code) : QString());
        EXPECT_EQ(stored("select count(*) from tb_zx_fcdzx where fds_jhdh = 'W-1'"), QStringLiteral("1"));
        EXPECT_EQ(responder.pending(), 0);
        other.reset();
        closeSheet(w, !c.code);
    }
}

TEST_F(FundPlansDb, ANewPlanAsksFirstAndAUsedUpSequenceOrAFailedCountStoresNothing)
{
    addPlan(QStringLiteral("001999"), QStringLiteral("0"), QString(), QStringLiteral("最后"), QStringLiteral("001001"), QStringLiteral("001001001"), QStringLiteral("1"));
    w_gz_fcdzx *w = openOn(2);
    ASSERT_TRUE(w);
    // Pressed twice without typing: the fund type already counts as a change.
    choose(w, "m_operation_add");
    responder.answer(1, QStringLiteral("数据已更改,是否保存")).answer(1, QStringLiteral("计划名称 为空值"));
    choose(w, "m_operation_add");
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_lx")), QStringLiteral("0"));
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    typePlan(w, w->dw_1, QStringLiteral("B-9"), QStringLiteral("电梯"));
    responder.answer(3, QStringLiteral("数据已更改,是否保存"));
    choose(w, "m_operation_add");
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_jhmc")), QStringLiteral("电梯"));
    responder.answer(1, QStringLiteral("数据已更改,是否保存")).answer(1, QStringLiteral("编码已用完，不能再增加记录！"));
    choose(w, "m_operation_add");
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_jhmc")), QStringLiteral("电梯"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_jhbm")), QString());
    EXPECT_EQ(stored("select count(*) from tb_zx_fcdzx"), QStringLiteral("1"));
    // A count that cannot be read fails the save.
    execute("alter table tb_zx_fcdzx rename to tb_zx_fcdzx_away");
    responder.answer(1, QStringLiteral("保存数据失败!"));
    save(w, 3);
    execute("alter table tb_zx_fcdzx_away rename to tb_zx_fcdzx");
    EXPECT_EQ(stored("select count(*) from tb_zx_fcdzx"), QStringLiteral("1"));
    // No drops the plan and starts another.
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    choose(w, "m_operation_add");
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_jhmc")), QString());
    EXPECT_EQ(w->dw_5->rowCount(), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FundPlansDb, TheDeleteKeepsAPlanWithExpendituresAndShowsTheListsCurrentPlanAfterwards)
{
    for (const char *p : {"001001|P-1", "001002|P-2", "001003|P-3"})
        addPlan(QString::fromLatin1(p).left(6), QStringLiteral("1"), QString::fromLatin1(p).mid(7), QString::fromLatin1(p).mid(7),
                QStringLiteral("001001"), QString(), QStringLiteral("1"));
    addExpenditure(QStringLiteral("00100001"), QStringLiteral("001001"), QStringLiteral("5"));
    addExpenditure(QStringLiteral("00100003"), QStringLiteral("001003"), QStringLiteral("7"));
    w_gz_fcdzx *w = openOn(1);
    ASSERT_TRUE(w);
    auto plans = [&] {
        QStringList out;
        for (int r = 1; r <= w->dw_3->rowCount(); ++r)
            out << w->dw_3->getItemString(r, QStringLiteral("fds_jhbm"));
        return out.join(QLatin1Char(','));
    };
    // With an expenditure: refused before the question.
    responder.answer(1, QStringLiteral("该计划单有支出记录,不能删除!"));
    choose(w, "m_operation_del");
    // No keeps it.
    choose(w, "m_move_next");
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    choose(w, "m_operation_del");
    EXPECT_EQ(plans(), QStringLiteral("001001,001002,001003"));
    // An expenditure booked while the question stands keeps it too.
    responder.answer(1, QStringLiteral("真的要删除吗?"), [&] { addExpenditure(QStringLiteral("00100002"), QStringLiteral("001002"), QStringLiteral("1")); })
        .answer(1, QStringLiteral("该计划单有支出记录,不能删除!"));
    choose(w, "m_operation_del");
    EXPECT_EQ(stored("select count(*) from tb_zx_fcdzx"), QStringLiteral("3"));
    execute("delete from tb_zx_zcjl where fds_bm = '00100002'");
    // The middle one goes; the plan now current is shown with its expenditures.
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    choose(w, "m_operation_del");
    EXPECT_EQ(stored("select count(*) from tb_zx_fcdzx where fds_jhbm = '001002'"), QStringLiteral("0"));
    EXPECT_EQ(plans(), QStringLiteral("001001,001003"));
    EXPECT_EQ(planShown(w->dw_2), w->dw_3->getItemString(w->dw_3->getRow(), QStringLiteral("fds_jhbm")));
    EXPECT_EQ(w->dw_dj->rowCount(), 1);
    // An unsaved plan sends nothing: the list's current plan comes back. The new plan leaves the
    // item off, so the sheet's command is what reaches it.
    choose(w, "m_operation_add");
    typeCell(w->dw_2, 1, QStringLiteral("fds_jhmc"), QStringLiteral("草稿"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    w->trigger(QStringLiteral("ue_action_del"));
    EXPECT_EQ(planShown(w->dw_2), w->dw_3->getItemString(w->dw_3->getRow(), QStringLiteral("fds_jhbm")));
    EXPECT_EQ(stored("select count(*) from tb_zx_fcdzx"), QStringLiteral("2"));
    // The last plan of a list: the form's empty row, an empty grid, nothing to modify or delete.
    execute("delete from tb_zx_zcjl");
    for (int i = 0; i < 2; ++i) {
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        choose(w, "m_operation_del");
    }
    EXPECT_EQ(w->dw_3->rowCount(), 0);
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(planShown(w->dw_2), QString());
    EXPECT_EQ(w->dw_dj->rowCount(), 0);
    EXPECT_EQ(items(w).left(3), QStringLiteral("000"));
    EXPECT_EQ(stored("select count(*) from tb_zx_fcdzx"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FundPlansDb, AQueryShowsTheListsCurrentPlanOnBothPagesWithinTheOperatorsEstates)
{
    addPlan(QStringLiteral("001001"), QStringLiteral("1"), QStringLiteral("P-1"), QStringLiteral("外墙"), QStringLiteral("001001"), QString(), QStringLiteral("1"));
    addPlan(QStringLiteral("001002"), QStringLiteral("1"), QStringLiteral("P-2"), QStringLiteral("屋顶"), QStringLiteral("001001"), QString(), QStringLiteral("1"));
    addPlan(QStringLiteral("001003"), QStringLiteral("1"), QStringLiteral("P-3"), QStringLiteral("屋顶"), QStringLiteral("001003"), QString(), QStringLiteral("1"));
    addPlan(QStringLiteral("001004"), QStringLiteral("0"), QStringLiteral("B-1"), QStringLiteral("电梯"), QStringLiteral("001001"), QStringLiteral("001001001"), QStringLiteral("1"));
    addPlan(QStringLiteral("001005"), QStringLiteral("0"), QStringLiteral("B-2"), QStringLiteral("水泵"), QStringLiteral("001001"), QStringLiteral("001001001"), QStringLiteral("1"));
    addExpenditure(QStringLiteral("00100001"), QStringLiteral("001005"), QStringLiteral("3"));
    w_gz_fcdzx *w = openOn(1);
    ASSERT_TRUE(w);
    struct Case { int page; const char *name; const char *plans; const char *shown; int spent; };
    const Case cases[] = {{1, "屋顶", "001002", "001002", 0}, {2, "水泵", "001005", "001005", 1}, {1, "无此计划", "", "", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->tab_1->selectTab(c.page);
        processEvents();
        choose(w, "m_operation_refrash");
        responder.onWindow(QStringLiteral("wroot_dw_query"), [&](ui::Window *q) {
            auto *d = static_cast<ui::wroot_dw_query *>(q);
            d->ddlb_col[0]->setCurrentIndex(d->ddlb_col[0]->findText(QStringLiteral("计划名称")));
            d->ddlb_op[0]->setCurrentIndex(d->ddlb_op[0]->findText(QStringLiteral("=")));
            d->sle_value[0]->setText(QString::fromUtf8(c.name));
            d->cb_ok->click();
        });
        choose(w, "m_operation_query");
        ui::DwControl *list = c.page == 1 ? w->dw_3 : static_cast<ui::DwControl *>(w->dw_4);
        QStringList listed;
        for (int r = 1; r <= list->rowCount(); ++r)
            listed << list->getItemString(r, QStringLiteral("fds_jhbm"));
        EXPECT_EQ(listed.join(QLatin1Char(',')), QLatin1String(c.plans));
        EXPECT_EQ(planShown(c.page == 1 ? static_cast<ui::DwControl *>(w->dw_2) : w->dw_1), QLatin1String(c.shown));
        EXPECT_EQ((c.page == 1 ? w->dw_dj : w->dw_5)->rowCount(), c.spent);
    }
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
