// Expenditures of the plan in view on both fund pages: what a new row takes from its plan, the
// refusals before adding and saving, the codes (the number gf_getbm answers is skipped, new rows in
// row order, stored rows untouched, a used-up sequence refused), and the delete beside unsaved rows.
#include "carelib/FundsFixture.h"

#include "runtime/core/Message.h"
#include "runtime/db/Transaction.h"

using namespace vq;
using namespace vq::test;

namespace {

class ExpenditureDb : public FundsDb {
protected:
    void SetUp() override
    {
        FundsDb::SetUp();
        if (HasFatalFailure())
            return;
        addPlan(QStringLiteral("001001"), QStringLiteral("1"), QStringLiteral("P-1"), QStringLiteral("外墙"), QStringLiteral("001001"), QString(), QStringLiteral("1000"));
        addPlan(QStringLiteral("001004"), QStringLiteral("0"), QStringLiteral("B-1"), QStringLiteral("A座电梯"), QStringLiteral("001001"), QStringLiteral("001001001"), QStringLiteral("500"));
    }

    w_gz_fcdzx *openOn(int page)
    {
        w_gz_fcdzx *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        if (page == 2) {
            w->tab_1->selectTab(2);
            processEvents();
            choose(w, "m_operation_refrash");
        }
        return w;
    }
    // A new expenditure typed on the page's list; an empty date leaves it blank.
    void add(w_gz_fcdzx *w, ui::DwControl *grid, const QString &date, const QString &works, const QString &amount)
    {
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        const int row = grid->getRow();
        if (!date.isEmpty())
            typeCell(grid, row, QStringLiteral("fdd_syrq"), date);
        typeCell(grid, row, QStringLiteral("fds_gcnr"), works);
        typeCell(grid, row, QStringLiteral("fdn_zcje"), amount);
    }
    void save(w_gz_fcdzx *w, int outcome)
    {
        message().DoubleParm = -1;
        choose(w, "m_operation_save");
        EXPECT_EQ(int(message().DoubleParm), outcome);
    }
    // The stored expenditures of the business point as "code works amount" lines, by code.
    QString storedRows()
    {
        QStringList out;
        std::unique_ptr<Transaction> t = secondConnection();
        auto c = t->open(QStringLiteral("select fds_bm, fds_gcnr, fdn_zcje, fds_lx, fds_dlbm from tb_zx_zcjl order by fds_bm"));
        while (c && c->fetch() == 0)
            out << QStringLiteral("%1 %2 %3 %4/%5")
                       .arg(c->value(0).toString().trimmed(), c->value(1).toString(), Decimal::fromVariant(c->value(2))->toString(2),
                            c->value(3).toString(), c->value(4).toString().trimmed());
        return out.join(QLatin1Char('\n'));
    }
};

TEST_F(ExpenditureDb, NewRowsTakeTheirPlansFundAndBuildingAndAreNumberedInRowOrderAfterTheSkippedNumber)
{
    w_gz_fcdzx *w = openOn(1);
    ASSERT_TRUE(w);
    add(w, w->dw_dj, QStringLiteral("2024-07-01"), QStringLiteral("一"), QStringLiteral("12.5"));
    EXPECT_FALSE(w->dw_dj->readOnly());
    EXPECT_EQ(w->dw_dj->getItemString(1, QStringLiteral("fds_lx")), QStringLiteral("1"));
    EXPECT_EQ(w->dw_dj->getItemString(1, QStringLiteral("dldh")), QString());
    add(w, w->dw_dj, QStringLiteral("2024-07-02"), QStringLiteral("二"), QStringLiteral("0.01"));
    add(w, w->dw_dj, QStringLiteral("2024-07-03"), QStringLiteral("三"), QStringLiteral("100"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    save(w, 0);
    EXPECT_EQ(storedRows(), QStringLiteral("00100002 一 12.50 1/\n00100003 二 0.01 1/\n00100004 三 100.00 1/"));
    EXPECT_EQ(stored("select fds_czybm from tb_zx_zcjl where fds_bm = '00100003'"), gs_czybm);
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_TRUE(w->dw_dj->readOnly());
    EXPECT_EQ(responder.beeps(), 1);

    // Page 2: the building's number shown; a new row beside an edited stored one numbers only the new.
    w->tab_1->selectTab(2);
    processEvents();
    choose(w, "m_operation_refrash");
    add(w, w->dw_5, QStringLiteral("2024-08-01"), QStringLiteral("电梯"), QStringLiteral("40"));
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("dldh")), QStringLiteral("1"));
    save(w, 0);
    choose(w, "m_operation_modify");
    typeCell(w->dw_5, 1, QStringLiteral("fdn_zcje"), QStringLiteral("41.2"));
    add(w, w->dw_5, QStringLiteral("2024-08-02"), QStringLiteral("门"), QStringLiteral("-3"));
    save(w, 0);
    EXPECT_EQ(storedRows(), QStringLiteral("00100002 一 12.50 1/\n00100003 二 0.01 1/\n00100004 三 100.00 1/\n"
                                           "00100006 电梯 41.20 0/001001001\n00100008 门 -3.00 0/001001001"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ExpenditureDb, AddingAndSavingAreRefusedInOrderAndAFailedSaveDrawsItsCodesAgain)
{
    w_gz_fcdzx *w = openOn(1);
    ASSERT_TRUE(w);
    // Page 2 before its refresh shows no plan.
    w->tab_1->selectTab(2);
    processEvents();
    responder.answer(1, QStringLiteral("请先维护计划!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    EXPECT_EQ(w->dw_5->rowCount(), 0);
    w->tab_1->selectTab(1);
    processEvents();
    choose(w, "m_operation_modify");
    typeCell(w->dw_2, 1, QStringLiteral("fds_jhmc"), QStringLiteral("外墙翻新"));
    responder.answer(1, QStringLiteral("请先保存计划!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    EXPECT_EQ(w->dw_dj->rowCount(), 0);
    save(w, 0);

    // A blank date, and one not after 1900-01-01, hold the whole list back.
    add(w, w->dw_dj, QStringLiteral("2024-07-01"), QStringLiteral("有"), QStringLiteral("1"));
    for (const char *date : {"", "1900-01-01"}) {
        SCOPED_TRACE(date);
        add(w, w->dw_dj, QString::fromLatin1(date), QStringLiteral("无"), QStringLiteral("2"));
        w->dw_dj->setRow(1);
        responder.answer(1, QStringLiteral("请输入使用日期!"));
        save(w, 3);
        EXPECT_EQ(w->dw_dj->getRow(), 2);
        EXPECT_EQ(w->dw_dj->getColumnName(), QStringLiteral("fdd_syrq"));
        EXPECT_EQ(stored("select count(*) from tb_zx_zcjl"), QStringLiteral("0"));
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    }
    // A code that cannot be read fails the save; the next save draws after what is stored then.
    execute("alter table tb_zx_zcjl rename to tb_zx_zcjl_away");
    responder.answer(1, QStringLiteral("保存数据失败!"));
    save(w, 3);
    execute("alter table tb_zx_zcjl_away rename to tb_zx_zcjl");
    addExpenditure(QStringLiteral("00100007"), QStringLiteral("001001"), QStringLiteral("5"));
    save(w, 0);
    EXPECT_EQ(stored("select fds_gcnr from tb_zx_zcjl where fds_bm = '00100009'"), QStringLiteral("有"));

    // A sequence used up stores nothing.
    for (const char *last : {"00199998", "00199999"}) {
        SCOPED_TRACE(last);
        execute("delete from tb_zx_zcjl");
        addExpenditure(QString::fromLatin1(last), QStringLiteral("001001"), QStringLiteral("5"));
        add(w, w->dw_dj, QStringLiteral("2024-07-01"), QStringLiteral("满"), QStringLiteral("1"));
        responder.answer(1, QStringLiteral("编码序号已超过5位"));
        save(w, 3);
        EXPECT_EQ(stored("select count(*) from tb_zx_zcjl"), QStringLiteral("1"));
        responder.answer(1, QStringLiteral("真的要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ExpenditureDb, ADeleteRemovesOnlyTheCurrentRowAndTheUnsavedRowsBesideItAreSavedLater)
{
    addExpenditure(QStringLiteral("00100001"), QStringLiteral("001001"), QStringLiteral("300"));
    addExpenditure(QStringLiteral("00100002"), QStringLiteral("001001"), QStringLiteral("20"));
    addExpenditure(QStringLiteral("00100003"), QStringLiteral("001001"), QStringLiteral("1"));
    w_gz_fcdzx *w = openOn(1);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_dj->rowCount(), 3);
    choose(w, "m_operation_modify");
    typeCell(w->dw_dj, 3, QStringLiteral("fdn_zcje"), QStringLiteral("3.33"));
    add(w, w->dw_dj, QStringLiteral("2024-07-01"), QStringLiteral("新"), QStringLiteral("7"));
    // Another workstation changes the row that will move up, which is re-read.
    execute("update tb_zx_zcjl set fds_gcnr = '他改' where fds_bm = '00100002'");
    w->dw_dj->setRow(1);
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_EQ(w->dw_dj->rowCount(), 4);
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    ASSERT_EQ(w->dw_dj->rowCount(), 3);
    EXPECT_EQ(w->dw_dj->getItemString(1, QStringLiteral("fds_gcnr")), QStringLiteral("他改"));
    EXPECT_EQ(stored("select count(*) from tb_zx_zcjl where fds_bm = '00100001'"), QStringLiteral("0"));
    // A delete that fails keeps the row.
    execute("alter table tb_zx_zcjl rename to tb_zx_zcjl_away");
    responder.answer(1, QStringLiteral("真的要删除吗?")).answer(1, QStringLiteral("删除数据失败!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    execute("alter table tb_zx_zcjl_away rename to tb_zx_zcjl");
    EXPECT_EQ(w->dw_dj->rowCount(), 3);
    save(w, 0);
    EXPECT_EQ(storedRows(), QStringLiteral("00100002 他改 20.00 1/\n00100003 防水 3.33 1/\n00100005 新 7.00 1/"));
    // A row never saved goes without a statement.
    add(w, w->dw_dj, QStringLiteral("2024-07-02"), QStringLiteral("未存"), QStringLiteral("8"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_EQ(w->dw_dj->rowCount(), 3);
    EXPECT_EQ(stored("select count(*) from tb_zx_zcjl"), QStringLiteral("3"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ExpenditureDb, ExpendituresTypedForAPlanAreAskedAboutBeforeANewPlanOrARefreshReadsOverThem)
{
    w_gz_fcdzx *w = openOn(1);
    ASSERT_TRUE(w);
    // Cancel keeps the plan and the row typed for it; No drops the row; Yes stores it under P-1.
    struct Case { const char *command; int answer; bool kept; bool newPlan; const char *stored; };
    for (const Case &c : {Case{"m_operation_add", 3, true, false, ""}, Case{"m_operation_refrash", 3, true, false, ""},
                          Case{"m_operation_refrash", 2, false, false, ""},
                          Case{"m_operation_add", 1, false, true, "00100002 一 12.50 1/"}}) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.answer));
        if (w->dw_dj->modifiedCount() == 0)
            add(w, w->dw_dj, QStringLiteral("2024-07-01"), QStringLiteral("一"), QStringLiteral("12.5"));
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存"));
        choose(w, c.command);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_dj->modifiedCount() > 0, c.kept);
        EXPECT_EQ(w->dw_2->dataStore()->isRowNew(1), c.newPlan);
        if (!c.newPlan) {
            EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_jhbm")), QStringLiteral("001001"));
        }
        EXPECT_EQ(storedRows(), QString::fromUtf8(c.stored));
    }
    EXPECT_EQ(stored("select fds_jhbm from tb_zx_zcjl"), QStringLiteral("001001"));
}

} // namespace
