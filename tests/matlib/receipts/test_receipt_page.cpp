// The receipt page as the operator works it: lines priced and totalled as they change, the list of
// order receipts and the states that follow the receipt shown, the proposed number, the question
// before a new receipt, confirming and deleting.
#include "matlib/receipts/ReceiptsFixture.h"

#include "main/kit/uo_datawindow.h"

using namespace vq;
using namespace vq::test;

namespace {

class ReceiptPageDb : public ReceiptsDb {
protected:
    static QString totals(w_wl_wlgl *w)
    {
        return w->dw_rk->getItemNumber(1, QStringLiteral("fdn_sl")).toString(2) + QLatin1Char('/')
               + w->dw_rk->getItemNumber(1, QStringLiteral("fdn_je")).toString(2) + QLatin1Char('/')
               + shownIn(w->dw_rk, 1, "fds_pz");
    }
    static QString line(w_wl_wlgl *w, int row)
    {
        return shownIn(w->dw_rkmx, row, "clbh") + QLatin1Char(' ') + w->dw_rkmx->getItemNumber(row, QStringLiteral("fdn_sl")).toString(2)
               + QStringLiteral(" x ") + w->dw_rkmx->getItemNumber(row, QStringLiteral("fdn_dj")).toString(2) + QStringLiteral(" = ")
               + w->dw_rkmx->getItemNumber(row, QStringLiteral("fdn_je")).toString(2);
    }
};

TEST_F(ReceiptPageDb, TheLinesArePricedAndTheHeaderTotalledAfterEveryChange)
{
    execute("update tb_wl_clsxb set fdn_bzjj = 2 where fds_clbm = '00100002'");
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    startReceipt(w, "RK-1");
    // Cancelled in the picker: no line is left behind.
    responder.onWindow(QStringLiteral("w_wl_clxz"), [](ui::Window *p) { ASSERT_TRUE(click(p, QStringLiteral("cb_2"))); });
    ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    EXPECT_EQ(w->dw_rkmx->rowCount(), 0);

    struct Step { const char *what; std::function<void()> act; int row; const char *line; const char *totals; };
    const Step steps[] = {
        {"a line of 3 at 1.25", [&] { addLine(w, 1, "3"); }, 1, "M01 3.00 x 1.25 = 3.75", "3.00/3.75/水泥"},
        {"another material, the quantity kept", [&] {
             picks(2);
             ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
         }, 1, "M02 3.00 x 2.00 = 6.00", "3.00/6.00/沙子"},
        {"a line picked, no quantity yet", [&] { addLine(w, 3, nullptr); }, 2, "M03 0.00 x 1.25 = 0.00", "3.00/6.00/沙子,石子"},
        {"0.33 at 0.33", [&] {
             typeCell(w->dw_rkmx, 2, QStringLiteral("fdn_sl"), QStringLiteral("0.33"));
             typeCell(w->dw_rkmx, 2, QStringLiteral("fdn_dj"), QStringLiteral("0.33"));
         }, 2, "M03 0.33 x 0.33 = 0.11", "3.33/6.11/沙子,石子"},
        {"the first line deleted", [&] {
             ASSERT_TRUE(clickRow(w, QStringLiteral("dw_rkmx"), 1, QStringLiteral("fdn_sl")));
             ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
         }, 1, "M03 0.33 x 0.33 = 0.11", "0.33/0.11/石子"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(line(w, s.row), QString::fromUtf8(s.line));
        EXPECT_EQ(totals(w), QString::fromUtf8(s.totals));
    }
    EXPECT_EQ(w->dw_rkmx->rowCount(), 1);
    EXPECT_EQ(w->dw_rkmx->getColumnName(), QStringLiteral("fdn_sl"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());

    // Names joined past 255 characters are cut there; two lines of one material both stay.
    const QString longName = QString(29, QChar(0x6750)) + QStringLiteral("A");
    execute("update tb_wl_clsxb set fds_clmc = ?", {longName});
    for (int i = 0; i < 9; ++i)
        addLine(w, 1, "1");
    QStringList names{QStringLiteral("石子")};
    for (int i = 0; i < 9; ++i)
        names << longName;
    EXPECT_EQ(w->dw_rkmx->rowCount(), 10);
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_pz"), names.join(QLatin1Char(',')).left(255));
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_pz").size(), 255);
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_pz from tb_wl_rckzb where fds_kcbm = 'R00100001'").trimmed(), names.join(QLatin1Char(',')).left(255));
    EXPECT_EQ(money("select fdn_je from tb_wl_rckzb where fds_kcbm = 'R00100001'"), QStringLiteral("11.36"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(ReceiptPageDb, TheNumberProposedContinuesTheMonthsNumbersWhateverTheirKind)
{
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    const QString m = monthPrefix();
    struct Case { const char *what; QStringList numbers; const char *proposed; };
    const Case cases[] = {
        {"the month's first", {QStringLiteral("RK199901005")}, "001"},
        {"after 001 to 007", {m + QStringLiteral("001"), m + QStringLiteral("007"), m + QStringLiteral("003")}, "008"},
        {"after 999", {m + QStringLiteral("999")}, "1000"},
        {"after 999 and 1000", {m + QStringLiteral("999"), m + QStringLiteral("1000")}, "1000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execute("delete from tb_wl_rckzb");
        int n = 0;
        for (const QString &number : c.numbers)
            execute("insert into tb_wl_rckzb (fds_kcbm, fds_rclx, fds_rcdh, fds_jhlb) values (?, ?, ?, '订单入库')",
                    {QStringLiteral("C00100") + QString::number(++n).rightJustified(3, QLatin1Char('0')), n == 2 ? QStringLiteral("R") : QStringLiteral("C"), number});
        if (w->dw_rk->dataStore()->modifiedCount() > 0)
            responder.answer(2, QStringLiteral("数据已更改,是否保存"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_rcdh"), m + QString::fromLatin1(c.proposed));
        EXPECT_EQ(responder.pending(), 0);
    }
}

TEST_F(ReceiptPageDb, NewAsksAboutTheHeadersChangesAndARefusedSaveKeepsThem)
{
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    // The proposed date and number count as changes.
    responder.answer(3, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.pending(), 0);
    addLine(w, 1, nullptr);
    typeCell(w->dw_rk, 1, QStringLiteral("fds_cgr"), QStringLiteral("赵六"));
    responder.answer(1, QStringLiteral("数据已更改,是否保存")).answer(1, QStringLiteral("请输入数量！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_rkmx->rowCount(), 1);
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_cgr"), QStringLiteral("赵六"));
    EXPECT_EQ(stored("select count(*) from tb_wl_rckzb"), QStringLiteral("0"));
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(w->dw_rkmx->rowCount(), 0);
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_cgr"), QString());
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_jhlb"), QStringLiteral("订单入库"));
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_rclx"), QStringLiteral("R"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ReceiptPageDb, TheListHoldsOrderReceiptsAndThePageFollowsTheReceiptShown)
{
    storeReceipt(QStringLiteral("R00100001"), QStringLiteral("RK-1"));
    storeReceipt(QStringLiteral("R00100002"), QStringLiteral("RK-2"), 1);
    storeReceipt(QStringLiteral("R00100003"), QStringLiteral("TL-3"), 1, QStringLiteral("退料入库"));
    storeReceipt(QStringLiteral("R00100004"), QStringLiteral("TZ-4"), 1, QStringLiteral("库存调整"));
    storeReceipt(QStringLiteral("C00100001"), QStringLiteral("CK-1"), 1, QString());
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    QStringList listed;
    for (int r = 1; r <= w->dw_3->rowCount(); ++r)
        listed << shownIn(w->dw_3, r, "fds_rcdh").trimmed();
    listed.sort();
    EXPECT_EQ(listed.join(QLatin1Char(',')), QStringLiteral("RK-1,RK-2"));
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_kcbm"), shownIn(w->dw_3, 1, "fds_kcbm"));
    EXPECT_EQ(w->dw_3->getItemText(1, QStringLiteral("fds_gysbm")), QStringLiteral("建材行"));
    auto choose = [&](const char *number) {
        for (int r = 1; r <= w->dw_3->rowCount(); ++r)
            if (shownIn(w->dw_3, r, "fds_rcdh").trimmed() == QLatin1String(number)) {
                ASSERT_TRUE(clickRow(w, QStringLiteral("dw_3"), r, QStringLiteral("fds_rcdh")));
            }
        ASSERT_EQ(shownIn(w->dw_rk, 1, "fds_rcdh").trimmed(), QLatin1String(number));
    };
    struct State { bool modify, del, save, readOnly; };
    auto expectState = [&](const State &s) {
        EXPECT_EQ(item(w, "m_operation_modify")->enabled(), s.modify);
        EXPECT_EQ(item(w, "m_operation_del")->enabled(), s.del);
        EXPECT_EQ(item(w, "m_operation_save")->enabled(), s.save);
        EXPECT_EQ(w->dw_rk->readOnly(), s.readOnly);
        EXPECT_EQ(w->dw_rkmx->readOnly(), s.readOnly);
        for (ui::CommandButton *b : {w->cb_rk, w->cb_1, w->cb_2, w->cb_3})
            EXPECT_EQ(b->isEnabled(), !s.readOnly) << b->objectName().toStdString();
    };
    choose("RK-2");
    expectState({false, false, false, true});
    choose("RK-1");
    expectState({true, true, false, true});
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    expectState({true, true, false, false});
    typeCell(w->dw_rkmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("4"));
    // Another page and back: the typing is still there, to be saved.
    w->tab_1->selectTab(6);
    processEvents();
    w->tab_1->selectTab(1);
    processEvents();
    EXPECT_EQ(w->dw_rkmx->getItemNumber(1, QStringLiteral("fdn_sl")).toString(2), QStringLiteral("4.00"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    // Another receipt chosen while editing: asked first. Cancel keeps the receipt and the typing;
    // No drops them and editing ends.
    const bool rk2First = shownIn(w->dw_3, 1, "fds_rcdh").trimmed() == QLatin1String("RK-2");
    responder.answer(3, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, rk2First ? QStringLiteral("m_move_first") : QStringLiteral("m_move_last")));
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_rcdh").trimmed(), QStringLiteral("RK-1"));
    EXPECT_EQ(w->dw_rkmx->getItemNumber(1, QStringLiteral("fdn_sl")).toString(2), QStringLiteral("4.00"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    EXPECT_FALSE(w->dw_rkmx->readOnly());
    responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
    choose("RK-2");
    expectState({false, false, false, true});
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    choose("RK-1");
    EXPECT_EQ(w->dw_rkmx->getItemNumber(1, QStringLiteral("fdn_sl")).toString(2), QStringLiteral("2.00"));
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckmxb where fds_kcbm = 'R00100001'"), QStringLiteral("2.00"));
    // Yes stores the typing, then the receipt chosen is shown.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_rkmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("3"));
    responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
    choose("RK-2");
    EXPECT_EQ(money("select fdn_sl from tb_wl_rckmxb where fds_kcbm = 'R00100001'"), QStringLiteral("3.00"));
    expectState({false, false, false, true});
    choose("RK-1");
    // The first 修改数据 after the row change opens editing.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_FALSE(w->dw_rkmx->readOnly());
    // Confirmed: header and lines flagged in the table, the page read-only for good.
    responder.answer(2, QStringLiteral("确定后将不能再修改数据，你确认吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_rk")));
    EXPECT_EQ(stored("select fdb_sx from tb_wl_rckzb where fds_kcbm = 'R00100001'"), QStringLiteral("0"));
    responder.answer(1, QStringLiteral("确定后将不能再修改数据，你确认吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_rk")));
    EXPECT_EQ(stored("select fdb_sx from tb_wl_rckzb where fds_kcbm = 'R00100001'") + QLatin1Char('/')
                  + stored("select min(fdb_sx) from tb_wl_rckmxb where fds_kcbm = 'R00100001'"),
              QStringLiteral("1/1"));
    expectState({false, false, false, true});
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    EXPECT_EQ(responder.beeps(), 2);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messages().size(), 5);
}

TEST_F(ReceiptPageDb, DeletingLoadsTheFirstReceiptLeftAndTheLastLeavesAnEmptyPage)
{
    storeReceipt(QStringLiteral("R00100001"), QStringLiteral("RK-1"), 0, QStringLiteral("订单入库"), {QStringLiteral("1"), QStringLiteral("2")});
    storeReceipt(QStringLiteral("R00100002"), QStringLiteral("RK-2"));
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_3->rowCount(), 2);
    const QString first = shownIn(w->dw_3, 1, "fds_kcbm");
    const QString second = shownIn(w->dw_3, 2, "fds_kcbm");
    responder.answer(2, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_wl_rckzb"), QStringLiteral("2"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_wl_rckzb where fds_kcbm = ?", {first}) + QLatin1Char('/')
                  + stored("select count(*) from tb_wl_rckmxb where fds_kcbm = ?", {first}),
              QStringLiteral("0/0"));
    ASSERT_EQ(w->dw_3->rowCount(), 1);
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_kcbm"), second);
    EXPECT_EQ(w->dw_rkmx->rowCount(), 1);
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_wl_rckzb") + QLatin1Char('/') + stored("select count(*) from tb_wl_rckmxb"),
              QStringLiteral("0/0"));
    EXPECT_EQ(w->dw_3->rowCount(), 0);
    EXPECT_EQ(w->dw_rkmx->rowCount(), 0);
    ASSERT_EQ(w->dw_rk->rowCount(), 1);
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_kcbm"), QString());
    EXPECT_FALSE(item(w, "m_operation_del")->enabled());
    EXPECT_EQ(responder.beeps(), 2);
    EXPECT_EQ(responder.pending(), 0);
}

// Nothing listed: a refresh answered No leaves the new receipt and its lines behind, the page empty.
TEST_F(ReceiptPageDb, ARefreshWithNothingListedDropsTheNewReceiptAnsweredNo)
{
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    startReceipt(w, "RK-9");
    addLine(w, 1, "3");
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_3->rowCount(), 0);
    EXPECT_EQ(w->dw_rkmx->rowCount(), 0);
    ASSERT_EQ(w->dw_rk->rowCount(), 1);
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_rcdh") + shownIn(w->dw_rk, 1, "fds_cgr"), QString());
    EXPECT_FALSE(w->dw_rk->hasPendingChanges());
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_EQ(stored("select count(*) from tb_wl_rckzb") + QLatin1Char('/') + stored("select count(*) from tb_wl_rckmxb"),
              QStringLiteral("0/0"));
}

TEST_F(ReceiptPageDb, TheDictionaryButtonsOpenTheirCategoryAndTheChoiceIsSaved)
{
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values "
            "('047901', '047', '零星采购', 0, 0), ('047902', '047', '批量采购', 0, 0), ('048901', '048', '增值税票', 0, 0)");
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    startReceipt(w, "RK-D");
    addLine(w, 1, "1");
    QStringList listed;
    chooseDictionaryEntry(QStringLiteral("047902"), listed);
    EXPECT_EQ(w->dw_rk->pressButton(QStringLiteral("b_fds_fs"), 1), 1);
    listed.sort();
    EXPECT_EQ(listed.join(QLatin1Char(',')), QStringLiteral("047901,047902"));
    EXPECT_EQ(shownIn(w->dw_rk, 1, "fds_fs"), QStringLiteral("047902"));
    EXPECT_EQ(save(w), 0);
    EXPECT_EQ(stored("select fds_fs from tb_wl_rckzb where fds_rcdh = 'RK-D'").trimmed(), QStringLiteral("047902"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
