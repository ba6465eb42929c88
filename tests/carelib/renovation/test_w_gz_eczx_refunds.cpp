// The refunds page of the renovation sheet opened from the main menu: the deduction and the refund
// kept adding up to the amount collected, a negative one caught at save, and the rows shared with
// the charges page.
#include "carelib/RenovationFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class RenovationRefundsDb : public RenovationDb {
protected:
    void SetUp() override
    {
        RenovationDb::SetUp();
        if (HasFatalFailure())
            return;
        execute("insert into tb_zl_qtsfxmb (fds_ejfybm, fds_ejfymc, fds_fylx, fdb_scbs, fdn_ysje) values "
                "('F01', '押金', '03', 0, 1000), ('F07', '入住费', '09', 0, 7)");
        addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    }
    void addCharge(const QString &code, const QString &type, const QVariant &amount)
    {
        execute("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx, fds_ejfybm, fdn_sfje, fdd_sfrq, fds_ywdbm) "
                "values (?, '001000001', ?, 'F01', ?, ?, '001')",
                {code, type, amount, QDateTime(QDate(2024, 3, 2), QTime(0, 0))});
    }
    w_gz_eczx *openRefunds()
    {
        w_gz_eczx *w = openSheet();
        if (!w)
            return nullptr;
        processEvents();
        w->tab_1->selectTab(7);
        processEvents();
        return w;
    }
    static QString amount(dw::DataStore *ds, int row, const char *column)
    {
        const auto v = Decimal::fromVariant(ds->getItem(row, QString::fromLatin1(column)));
        return v ? v->toString(2) : QStringLiteral("null");
    }
    QString storedAmount(const char *column, const char *code)
    {
        const auto v = Decimal::fromVariant(reader().selectValue(
            QStringLiteral("select %1 from tb_zx_zxsfb where fds_mxbm = ?").arg(QString::fromLatin1(column)),
            {QString::fromLatin1(code)}));
        return v ? v->toString(2) : QStringLiteral("null");
    }
};

TEST_F(RenovationRefundsDb, TheDeductionAndTheRefundMakeUpTheAmountCollected)
{
    addCharge(QStringLiteral("001000001"), QStringLiteral("03"), 1000);
    addCharge(QStringLiteral("001000002"), QStringLiteral("03"), QVariant());
    addCharge(QStringLiteral("001000003"), QStringLiteral("09"), 7);
    w_gz_eczx *w = openRefunds();
    ASSERT_TRUE(w);
    dw::DataStore *ds = w->dw_tf->dataStore();
    // Type "03" only, browsing until the edit toggle.
    ASSERT_EQ(ds->rowCount(), 2);
    EXPECT_TRUE(w->dw_tf->readOnly());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));

    struct Case { int row; const char *column; const char *typed; const char *message; const char *kcje; const char *thje; };
    const Case cases[] = {
        {1, "fdn_kcje", "200.00", nullptr, "200.00", "800.00"},
        {1, "fdn_thje", "300.00", nullptr, "700.00", "300.00"},
        // Taken at the column's two places first: the parts still make up the whole.
        {1, "fdn_kcje", "200.555", nullptr, "200.56", "799.44"},
        {1, "fdn_thje", "300.004", nullptr, "700.00", "300.00"},
        {1, "fdn_kcje", "1000.00", nullptr, "1000.00", "0.00"},
        {1, "fdn_kcje", "1000.01", "扣除金额不能大于收费金额!", "1000.00", "0.00"},
        {1, "fdn_thje", "1000.01", "退还金额不能大于收费金额!", "1000.00", "0.00"},
        {2, "fdn_kcje", "50.00", nullptr, "50.00", "null"},
        {1, "fdn_kcje", "-5.00", nullptr, "-5.00", "1005.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        if (c.message)
            responder.answer(1, QString::fromUtf8(c.message));
        typeCell(w->dw_tf, c.row, QString::fromLatin1(c.column), QString::fromLatin1(c.typed));
        if (c.message)
            w->dw_tf->cancelEdit();
        EXPECT_EQ(amount(ds, c.row, "fdn_kcje"), QString::fromLatin1(c.kcje));
        EXPECT_EQ(amount(ds, c.row, "fdn_thje"), QString::fromLatin1(c.thje));
        EXPECT_TRUE(item(w, "m_operation_save")->enabled());
        EXPECT_EQ(responder.pending(), 0);
    }
    // The negative deduction is caught at save, its cell made current, nothing written.
    typeCell(w->dw_tf, 2, QStringLiteral("fds_tkr"), QStringLiteral("王五"));
    w->dw_tf->setRow(2);
    responder.answer(1, QStringLiteral("扣除金额不能小于零!"));
    message().DoubleParm = 0;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(w->dw_tf->getRow(), 1);
    EXPECT_EQ(w->dw_tf->getColumnName(), QStringLiteral("fdn_kcje"));
    EXPECT_EQ(storedAmount("fdn_kcje", "001000001"), QStringLiteral("null"));

    typeCell(w->dw_tf, 1, QStringLiteral("fdn_thje"), QStringLiteral("800.00"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(storedAmount("fdn_kcje", "001000001"), QStringLiteral("200.00"));
    EXPECT_EQ(storedAmount("fdn_thje", "001000001"), QStringLiteral("800.00"));
    EXPECT_EQ(storedAmount("fdn_kcje", "001000002"), QStringLiteral("50.00"));
    EXPECT_EQ(stored("select fds_tkr from tb_zx_zxsfb where fds_mxbm = '001000002'").trimmed(), QStringLiteral("王五"));
    EXPECT_EQ(storedAmount("fdn_sfje", "001000001"), QStringLiteral("1000.00"));
    EXPECT_TRUE(w->dw_tf->readOnly());
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    // Saving with nothing changed (as the save question may) says nothing and keeps the result.
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    message().DoubleParm = 7;
    w->trigger(QStringLiteral("ue_action_save"));
    EXPECT_EQ(int(message().DoubleParm), 7);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationRefundsDb, TheRowsAreTheChargesPagesAndTheQuestionChecksTheRefundsFirst)
{
    addCharge(QStringLiteral("001000001"), QStringLiteral("03"), 1000);
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    w->tab_1->selectTab(3);
    processEvents();
    ASSERT_EQ(w->dw_sf->rowCount(), 1);
    w->tab_1->selectTab(7);
    processEvents();
    ASSERT_EQ(w->dw_tf->rowCount(), 1);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_tf, 1, QStringLiteral("fdn_thje"), QStringLiteral("-1.00"));
    // The same row on the charges page, pending there too.
    EXPECT_EQ(amount(w->dw_sf->dataStore(), 1, "fdn_kcje"), QStringLiteral("1001.00"));
    EXPECT_EQ(w->dw_sf->dataStore()->modifiedCount(), 1);
    // Yes refuses the move on the negative refund; Cancel keeps the list where it was.
    responder.answer(1, QStringLiteral("数据已更改,是否保存?")).answer(1, QStringLiteral("退还金额不能小于零!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    processEvents();
    EXPECT_EQ(w->dw_1->getRow(), 1);
    EXPECT_EQ(storedAmount("fdn_thje", "001000001"), QStringLiteral("null"));
    typeCell(w->dw_tf, 1, QStringLiteral("fdn_thje"), QStringLiteral("600.00"));
    responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    processEvents();
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_EQ(storedAmount("fdn_kcje", "001000001"), QStringLiteral("400.00"));
    EXPECT_EQ(storedAmount("fdn_thje", "001000001"), QStringLiteral("600.00"));
    EXPECT_EQ(w->dw_tf->rowCount(), 0);
    EXPECT_EQ(responder.pending(), 0);
}

// Refunds typed before the charges page was visited, then that page chosen: the answer, the page
// current afterwards, the amounts stored.
class RefundsBeforeChargesDb : public RenovationRefundsDb {
protected:
    void visitCharges(int answer, int page, const char *kcje, const char *thje)
    {
        addCharge(QStringLiteral("001000001"), QStringLiteral("03"), 1000);
        w_gz_eczx *w = openRefunds();
        ASSERT_TRUE(w);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        typeCell(w->dw_tf, 1, QStringLiteral("fdn_kcje"), QStringLiteral("200.555"));
        responder.answer(answer, QStringLiteral("数据已更改,是否保存?"));
        w->tab_1->selectTab(3);
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->tab_1->selectedTab(), page);
        EXPECT_EQ(storedAmount("fdn_kcje", "001000001"), QString::fromLatin1(kcje));
        EXPECT_EQ(storedAmount("fdn_thje", "001000001"), QString::fromLatin1(thje));
        if (answer == 3) {
            EXPECT_EQ(amount(w->dw_tf->dataStore(), 1, "fdn_kcje"), QStringLiteral("200.56"));
            responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
        } else {
            EXPECT_EQ(w->dw_sf->rowCount(), 1);
        }
        w->close();
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
    }
};

TEST_F(RefundsBeforeChargesDb, CancelGoesBackToTheRefundsAsTyped) { visitCharges(3, 7, "null", "null"); }
TEST_F(RefundsBeforeChargesDb, NoDropsThem) { visitCharges(2, 3, "null", "null"); }
TEST_F(RefundsBeforeChargesDb, YesSavesThem) { visitCharges(1, 3, "200.56", "799.44"); }

TEST_F(RenovationRefundsDb, ARefundAnotherWorkstationRecordedMeanwhileIsNotOverwritten)
{
    addCharge(QStringLiteral("001000001"), QStringLiteral("03"), 1000);
    w_gz_eczx *w = openRefunds();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_tf, 1, QStringLiteral("fdn_kcje"), QStringLiteral("100.00"));
    execute("update tb_zx_zxsfb set fdn_kcje = 300, fdn_thje = 700 where fds_mxbm = '001000001'");
    responder.answer(1, QStringLiteral("保存数据失败!"));
    message().DoubleParm = 0;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(storedAmount("fdn_kcje", "001000001"), QStringLiteral("300.00"));
    EXPECT_EQ(storedAmount("fdn_thje", "001000001"), QStringLiteral("700.00"));
    EXPECT_EQ(w->dw_tf->dataStore()->modifiedCount(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationRefundsDb, LinesDroppedWithNoAreNotFiledUnderTheNextApplication)
{
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    w->tab_1->selectTab(3);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_EQ(w->dw_sf->rowCount(), 1);
    // Another page current: No drops the lines, so the next question has nothing to ask about.
    w->tab_1->selectTab(1);
    processEvents();
    responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    processEvents();
    ASSERT_EQ(w->dw_1->getRow(), 2);
    EXPECT_EQ(responder.pending(), 0);
    w->close();
    processEvents();
    EXPECT_EQ(stored("select count(*) from tb_zx_zxsfb"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
