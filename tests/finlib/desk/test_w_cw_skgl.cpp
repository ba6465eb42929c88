// The collection desk as the cashier reaches it from "财务收款": the pages and buttons by the
// operator's rights, the trimmed sheet menu, rooms and projects chosen in the tree, the room's
// payer list, the receivables page, the collect checks in their order, and a reading corrected
// at the desk.
#include "finlib/DeskFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "fun/globals.h"
#include "fun/transactions/numbering.h"
#include "runtime/db/Transaction.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Menu.h"

#include <QMdiArea>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

struct RightsCase {
    const char *name;
    QStringList rights;
    QList<bool> pages;     // 1 to 4 shown
    QList<bool> buttons;   // cb_3, cb_1, cb_4, cb_6 shown
    int firstPage;         // 0: refused
};

class DeskRightsDb : public DeskDb, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(DeskRightsDb, PagesAndButtonsFollowTheRights)
{
    const RightsCase &c = GetParam();
    if (c.firstPage == 0)
        responder.answer(1, QStringLiteral("没有任何可操作的标签页"));
    w_cw_skgl *w = openDesk(c.rights);
    if (c.firstPage == 0) {
        EXPECT_FALSE(w);
        EXPECT_TRUE(responder.messageTexts().contains(QStringLiteral("用户在此窗口中没有任何可操作的标签页，请在获得操作权限后再进入！")));
        return;
    }
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ii_tp, c.firstPage);
    const QList<bool> pages = {w->tab_1->isPageVisible(w->tabpage_1), w->tab_1->isPageVisible(w->tabpage_2),
                               w->tab_1->isPageVisible(w->tabpage_3), w->tab_1->isPageVisible(w->tabpage_4)};
    EXPECT_EQ(pages, c.pages);
    const QList<bool> buttons = {!w->cb_3->isHidden(), !w->cb_1->isHidden(), !w->cb_4->isHidden(), !w->cb_6->isHidden()};
    EXPECT_EQ(buttons, c.buttons);
    // The hand-in and carry-over have no right of their own.
    EXPECT_FALSE(w->cb_2->isHidden());
    EXPECT_FALSE(w->cb_7->isHidden());
    room(w, QStringLiteral("1-101"));
    EXPECT_EQ(w->tab_1->selectedTab(), c.firstPage);
    EXPECT_EQ(w->ii_tab, c.firstPage);
    // Only a redirection ends the pending one.
    EXPECT_EQ(w->ii_tp, c.firstPage > 1 ? -1 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Desk, DeskRightsDb,
    ::testing::Values(
        RightsCase{"deposits_only", {QStringLiteral("02_07_10")}, {false, false, true, false}, {false, false, false, false}, 3},
        RightsCase{"receivables_and_query", {QStringLiteral("02_07_08"), QStringLiteral("02_07_06"), QStringLiteral("02_07_11")},
                   {true, false, false, true}, {true, false, false, false}, 1},
        RightsCase{"buttons_without_pages",
                   {QStringLiteral("02_07_11"), QStringLiteral("02_07_12"), QStringLiteral("02_07_13"), QStringLiteral("02_07_14")},
                   {}, {}, 0},
        RightsCase{"every_right", kAll, {true, true, true, true}, {true, true, true, true}, 1}),
    [](const ::testing::TestParamInfo<RightsCase> &i) { return std::string(i.param.name); });

TEST_F(DeskDb, TheSuperUserGetsEveryPageAndButton)
{
    addSuperUser(QStringLiteral("S1"));
    frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    w_cw_skgl *w = reach();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ii_tp, 1);
    for (ui::UserObject *p : {w->tabpage_1, w->tabpage_2, w->tabpage_3, w->tabpage_4})
        EXPECT_TRUE(w->tab_1->isPageVisible(p));
    for (QWidget *b : {static_cast<QWidget *>(w->cb_3), static_cast<QWidget *>(w->cb_1), static_cast<QWidget *>(w->cb_6),
                       static_cast<QWidget *>(w->cb_2), static_cast<QWidget *>(w->cb_4), static_cast<QWidget *>(w->cb_7)})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
}

TEST_F(DeskDb, TheSheetMenuIsTrimmedForTheDesk)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->im_work);
    for (const char *n : {"m_operation_add", "m_operation_del", "m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"}) {
        ui::MenuItem *i = w->im_work->find(QString::fromLatin1(n));
        ASSERT_TRUE(i) << n;
        EXPECT_FALSE(i->visible()) << n;
        EXPECT_FALSE(i->toolbarItemVisible()) << n;
    }
    EXPECT_FALSE(w->im_work->find(QStringLiteral("m_move"))->visible());
    for (const char *n : {"m_move_first", "m_move_prior", "m_move_next", "m_move_last"})
        EXPECT_FALSE(w->im_work->find(QString::fromLatin1(n))->toolbarItemVisible()) << n;
    EXPECT_TRUE(w->im_work->find(QStringLiteral("m_operation_modify"))->visible());
    EXPECT_TRUE(w->im_work->find(QStringLiteral("m_operation_query"))->visible());
}

TEST_F(DeskDb, TheRoomsPayersAreItsCurrentOnesAndTheFormerOwingOnIt)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    EXPECT_EQ(w->is_fds_fcbm, kRoom);
    EXPECT_EQ(w->is_fds_xmbm, QStringLiteral("001001"));
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("1-101"));
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("fds_fjh")).trimmed(), QStringLiteral("1-101"));
    // 钱七 paid up and 孙八 owing on another room only are not listed.
    EXPECT_EQ(payers(w), (QStringList{QStringLiteral("王五"), QStringLiteral("赵六")}));
    EXPECT_FALSE(w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed().isEmpty());
    EXPECT_EQ(w->wf_getyf(QStringLiteral("ignored")), QStringLiteral("202401"));

    // Page 1 for 王五: owing, and the current month's rows, the deposit refund left out.
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    EXPECT_EQ(receivables(w), (QStringList{QStringLiteral("01 100.00"), QStringLiteral("02 217.50")}));
    // 赵六 picked: his 50.00.
    choosePayer(w, QStringLiteral("赵六"));
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("00100002"));
    EXPECT_EQ(receivables(w), (QStringList{QStringLiteral("05 50.00")}));

    // A room without payers.
    room(w, QStringLiteral("1-103"));
    EXPECT_TRUE(payers(w).isEmpty());
    EXPECT_TRUE(w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).trimmed().isEmpty());
    EXPECT_EQ(w->dw_1->rowCount(), 0);
}

TEST_F(DeskDb, TheTreeLoadsRoomsEmptiesForAProjectAndIgnoresBuildings)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    // A building changes nothing.
    choose(w->tv_1, choose(w->tv_1, treeChild(*w->tv_1, w->tv_1->findItem(ui::TreeNavigation::RootTreeItem), QStringLiteral("花园")),
                           QStringLiteral("住宅")),
           QStringLiteral("A座"));
    EXPECT_EQ(w->is_fds_fcbm, kRoom);
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    // A project empties the desk for it.
    project(w);
    EXPECT_TRUE(w->is_fds_fcbm.isEmpty());
    EXPECT_TRUE(w->sle_1->text().isEmpty());
    EXPECT_EQ(w->is_fds_xmbm, QStringLiteral("001001"));
    EXPECT_TRUE(w->dw_5->getItemString(1, QStringLiteral("fds_zhbm")).isEmpty());
    EXPECT_EQ(w->dw_1->rowCount(), 0);

    // Held arrow key: nothing loaded until it is released, then once.
    room(w, QStringLiteral("1-101"));
    int retrieved = 0;
    w->dw_1->on(QStringLiteral("retrieveend"), [&retrieved] { ++retrieved; });
    w->tv_1->setFocus();
    QTest::keyPress(w->tv_1, Qt::Key_Down);
    EXPECT_EQ(w->is_fds_fcbm, QStringLiteral("001001001002"));
    EXPECT_EQ(retrieved, 0);
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("1-101"));
    QTest::keyRelease(w->tv_1, Qt::Key_Down);
    processEvents();
    EXPECT_EQ(retrieved, 1);
    EXPECT_EQ(w->sle_1->text(), QStringLiteral("1-102"));
}

TEST_F(DeskDb, CollectingChecksInOrder)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    // No room: the empty project has had no month-end.
    EXPECT_EQ(collect(w), QStringList{QStringLiteral("请先进行初始月结后再进行收款！")});
    project(w);
    EXPECT_EQ(collect(w), QStringList{QStringLiteral("请先选择收费房间！")});
    room(w, QStringLiteral("1-103"));
    EXPECT_EQ(collect(w), QStringList{QStringLiteral("请先维护房间收费人！")});
    room(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    EXPECT_EQ(collect(w), QStringList{QStringLiteral("请输入本次付款金额！")});
    const int owing = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100001"));
    ASSERT_GT(owing, 0);
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), owing, QStringLiteral("bcfkje"), QStringLiteral("100.01")));
    EXPECT_EQ(collect(w), QStringList{QStringLiteral("付款金额不能大于尚欠金额，请检查！")});
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), owing, QStringLiteral("bcfkje"), QStringLiteral("100")));
    // The checks passed: the receipt window opens, and without a receipt book closes at once.
    EXPECT_EQ(collect(w), QStringList{QStringLiteral("请先进行收据设置！")});
    EXPECT_EQ(w->dw_1->getItemNumber(owing, QStringLiteral("bcfkje")).toString(2), QStringLiteral("100.00"));
    // The refund opens its window; the receipt books offer nothing to activate.
    responder.onWindow(QStringLiteral("w_cw_tf"), [](ui::Window *p) { p->closeWithReturn(QString()); });
    ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
    processEvents();
    const int before = int(responder.messageTexts().size());
    responder.answer(1);
    ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    EXPECT_EQ(responder.messageTexts().mid(before), QStringList{QStringLiteral("请先进行收据领用后再启用！")});
}

// A payment the grid cannot take is refused without a word; the cell keeps the cursor and the
// amount stays as it was, until a number is typed over it.
TEST_F(DeskDb, AnAmountPaidThatIsNoNumberIsRefusedWithoutAWordAndKeepsTheCell)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    const int owing = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100001"));
    ASSERT_GT(owing, 0);
    const char *const typed[] = {"abc", "一百"};
    for (const char *t : typed) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), owing, QStringLiteral("bcfkje"), QString::fromUtf8(t)));
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->dw_1->getColumnName(), QStringLiteral("bcfkje"));
        EXPECT_EQ(w->dw_1->getItemNumber(owing, QStringLiteral("bcfkje")).toString(2), QStringLiteral("0.00"));
    }
    const int told = int(responder.messages().size());
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), owing, QStringLiteral("bcfkje"), QStringLiteral("60")));
    EXPECT_EQ(int(responder.messages().size()), told);
    EXPECT_EQ(w->dw_1->getItemNumber(owing, QStringLiteral("bcfkje")).toString(2), QStringLiteral("60.00"));
}

// A reading the grid cannot take is told by value and column and stored nowhere; the cell keeps
// the cursor.
TEST_F(DeskDb, AReadingThatIsNoNumberIsRefusedWithoutAWordAndNothingStored)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    const int metered = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100002"));
    ASSERT_GT(metered, 0);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), metered, QStringLiteral("fds_yf")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    const QString before = stored("select fdn_byds from tb_cw_cbjlb where fds_cbbm = '0012024010100001'");
    const struct {
        const char *column, *typed;
    } cases[] = {{"fdn_byds", "abc"}, {"fdn_byds", "一百五"}, {"fdn_syds", "1o0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString column = QString::fromLatin1(c.column);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, column, QString::fromUtf8(c.typed)));
        processEvents();
        EXPECT_EQ(w->dw_4->getColumnName(), column);
        EXPECT_EQ(cellText(w, QStringLiteral("dw_4"), 1, column), QString::fromUtf8(c.typed));
        w->dw_4->cancelEdit();
    }
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored("select fdn_byds from tb_cw_cbjlb where fds_cbbm = '0012024010100001'"), before);
}

TEST_F(DeskDb, AReadingCorrectedAtTheDeskIsRecomputedAndStoredWithItsReceivable)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    const int metered = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100002"));
    ASSERT_GT(metered, 0);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), metered, QStringLiteral("fds_yf")));
    ASSERT_EQ(w->dw_4->rowCount(), 1);
    EXPECT_EQ(w->dw_4->getItemString(1, QStringLiteral("fds_cbbm")).trimmed(), QStringLiteral("0012024010100001"));
    EXPECT_TRUE(w->dw_4->readOnly());
    EXPECT_FALSE(shot(frame, QStringLiteral("w_cw_skgl_room.png")).isEmpty());

    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    EXPECT_FALSE(w->dw_4->readOnly());
    // A reversed pair is refused and nothing stored; the cashier types the reading back.
    responder.answer(1, QStringLiteral("上月读数不能大于本月读数...!"));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_syds"), QStringLiteral("150")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdn_syds from tb_cw_cbjlb where fds_cbbm = '0012024010100001'").toDouble(), 100.0);
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_syds"), QStringLiteral("100")));
    processEvents();

    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("150")));
    processEvents();
    auto other = secondConnection();
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_ysje from tb_cw_cbjlb where fds_cbbm = '0012024010100001'")))
                  ->toString(2),
              QStringLiteral("270.00"));
    QVariantList row;
    ASSERT_EQ(other->selectInto(QStringLiteral("select fdn_byds, fdn_shl, fdn_sjyl, fdn_dj from tb_cw_cbjlb where fds_cbbm = '0012024010100001'"),
                                {}, row),
              0);
    EXPECT_EQ(Decimal::fromVariant(row.value(0))->toString(2), QStringLiteral("150.00"));
    EXPECT_EQ(Decimal::fromVariant(row.value(1))->toString(2), QStringLiteral("5.00"));
    EXPECT_EQ(Decimal::fromVariant(row.value(2))->toString(2), QStringLiteral("108.00"));
    EXPECT_EQ(Decimal::fromVariant(row.value(3))->toString(4), QStringLiteral("2.5000"));
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100002'")))
                  ->toString(2),
              QStringLiteral("270.00"));
    EXPECT_EQ(w->dw_1->getItemNumber(metered, QStringLiteral("fdn_sqje")).toString(2), QStringLiteral("270.00"));

    // Typed with thousands grouped, as the control takes it: its number, in the checks and the amount
    // (1,050 metered, twice over, 5 % loss, 3 shared, at 2.50).
    const int told = int(responder.messageTexts().size());
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("1,150")));
    processEvents();
    EXPECT_EQ(responder.messageTexts().mid(told), QStringList{});
    row.clear();
    ASSERT_EQ(other->selectInto(QStringLiteral("select fdn_byds, fdn_shl, fdn_sjyl, fdn_ysje from tb_cw_cbjlb where fds_cbbm = '0012024010100001'"),
                                {}, row),
              0);
    QStringList got;
    for (const QVariant &v : row)
        got << Decimal::fromVariant(v)->toString(2);
    EXPECT_EQ(got, (QStringList{QStringLiteral("1150.00"), QStringLiteral("105.00"), QStringLiteral("2208.00"), QStringLiteral("5520.00")}));
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100002'")))
                  ->toString(2),
              QStringLiteral("5520.00"));
}

// The example reading's receivable (217.50) paid 200.00: a correction that would bill less is refused
// with the reading and its receivable as they were (110 read: 20 metered, 1 lost, 3 shared, 24 at
// 2.50 is 60.00); one billing at least what was paid is stored.
TEST_F(DeskDb, ACorrectionNeverBillsAPaidReadingBelowWhatWasPaid)
{
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_ysbm, fdn_mxje) values ('00120240115000201', '0012024010100002', 200)");
    db().commit();
    w_cw_skgl *w = openAtRoom();
    ASSERT_TRUE(w);
    const int metered = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100002"));
    ASSERT_GT(metered, 0);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), metered, QStringLiteral("fds_yf")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    auto other = secondConnection();
    auto stored = [&](const char *sql) { return Decimal::fromVariant(other->selectValue(QString::fromLatin1(sql)))->toString(2); };
    responder.answer(1, QStringLiteral("应收金额不能小于已收金额200.00"));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("110")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdn_byds from tb_cw_cbjlb where fds_cbbm = '0012024010100001'"), QStringLiteral("140.00"));
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_cbjlb where fds_cbbm = '0012024010100001'"), QStringLiteral("217.50"));
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100002'"), QStringLiteral("217.50"));
    EXPECT_EQ(w->dw_4->getItemNumber(1, QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("217.50"));
    // 135 read: 70 metered, 3.50 lost, 3 shared, 76.50 at 2.50 is 191.25, still below; 150 gives 270.00.
    responder.answer(1, QStringLiteral("应收金额不能小于已收金额200.00"));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("135")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("150")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100002'"), QStringLiteral("270.00"));
    EXPECT_EQ(stored("select fdn_sqje from v_cw_qkmxb where fds_ysbm = '0012024010100002'"), QStringLiteral("70.00"));
}

// Nothing paid when 110 is typed (60.00 billed), but another cashier collects 200.00 before the
// correction is stored: the save reads the payment again and refuses, the reading and its
// receivable left at 140 and 217.50, and the page shows them so. A payment meanwhile that stays
// within the new amount lets the save through.
TEST_F(DeskDb, APaymentBetweenTheCorrectionAndItsSaveCountsInTheSave)
{
    w_cw_skgl *w = openAtRoom();
    ASSERT_TRUE(w);
    const int metered = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100002"));
    ASSERT_GT(metered, 0);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), metered, QStringLiteral("fds_yf")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    auto other = secondConnection();
    auto stored = [&](const char *sql) { return Decimal::fromVariant(other->selectValue(QString::fromLatin1(sql)))->toString(2); };
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("110")));
    // The row is recomputed as the cell is left; its save waits for the event queue.
    key(w, QString(), Qt::Key_Tab);
    EXPECT_EQ(w->dw_4->getItemNumber(1, QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("60.00"));
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_ysbm, fdn_mxje) values "
                                            "('00120240115000201', '0012024010100002', 200)")),
              0);
    responder.answer(1, QStringLiteral("应收金额不能小于已收金额200.00"));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdn_byds from tb_cw_cbjlb where fds_cbbm = '0012024010100001'"), QStringLiteral("140.00"));
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_cbjlb where fds_cbbm = '0012024010100001'"), QStringLiteral("217.50"));
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100002'"), QStringLiteral("217.50"));
    EXPECT_EQ(w->dw_4->getItemNumber(1, QStringLiteral("fdn_byds")).toString(2), QStringLiteral("140.00"));
    EXPECT_EQ(w->dw_4->getItemNumber(1, QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("217.50"));

    // 150 typed (270.00) and 50.00 more collected before its save: 250.00 paid stays below, so it is
    // stored, and the list shows what is paid now, 20.00 owed.
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("150")));
    key(w, QString(), Qt::Key_Tab);
    ASSERT_EQ(other->execute(QStringLiteral("insert into tb_cw_skmx (fds_skmxbm, fds_ysbm, fdn_mxje) values "
                                            "('00120240115000202', '0012024010100002', 50)")),
              0);
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(stored("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100002'"), QStringLiteral("270.00"));
    EXPECT_EQ(w->dw_1->getItemNumber(metered, QStringLiteral("fdn_yfje")).toString(2), QStringLiteral("250.00"));
    EXPECT_EQ(w->dw_1->getItemNumber(metered, QStringLiteral("fdn_sqje")).toString(2), QStringLiteral("20.00"));
}

// Water charged by rule text: the usage corrected at the desk is charged what the rule gives for it
// (108 billed units at 3), and a rule naming a usage this charge is not given is refused loudly
// with the reading and its receivable as they were, never charged 0.
TEST_F(DeskDb, AReadingChargedByRuleTextIsChargedItsUsage)
{
    waterByRule(QStringLiteral("00100200101"));
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    const int metered = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100002"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), metered, QStringLiteral("fds_yf")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    auto other = secondConnection();
    auto amounts = [&] {
        QStringList out;
        for (const char *sql : {"select fdn_ysje from tb_cw_cbjlb where fds_cbbm = '0012024010100001'",
                                "select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100002'"})
            out << Decimal::fromVariant(other->selectValue(QString::fromLatin1(sql))).value_or(Decimal(-1)).toString();
        return out;
    };
    // 50 read twice over, 5 % loss, 3 shared: 108 units above 5, at 3.
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("150")));
    processEvents();
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(amounts(), (QStringList{QStringLiteral("324.00"), QStringLiteral("324.00")}));
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_dj from tb_cw_cbjlb where fds_cbbm = '0012024010100001'")))
                  .value_or(Decimal(-1)).toString(),
              QStringLiteral("3.0000"));

    // Power's usage is nothing a water charge is given.
    waterByRule(QStringLiteral("00100200101"), QStringLiteral("如果 用量 > 0 金额 = 电用量 * 3"));
    responder.answer(1, QStringLiteral("计算费用失败!"));
    enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("160"));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(amounts(), (QStringList{QStringLiteral("324.00"), QStringLiteral("324.00")}));
    EXPECT_EQ(w->dw_4->getItemNumber(1, QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("324.00"));
    // The rule mended, the reading typed back is charged as before.
    waterByRule(QStringLiteral("00100200101"));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("150")));
    processEvents();
    EXPECT_EQ(amounts(), (QStringList{QStringLiteral("324.00"), QStringLiteral("324.00")}));
}

// The desk reckons a reading as the reading grid does: a reading without a ratio reads 1 (50 read,
// 5 % loss, 3 shared: 55.5 at 2.50), its amount stored with its receivable.
TEST_F(DeskDb, AReadingWithoutARatioIsReckonedAsTheReadingGridReckonsIt)
{
    execute("update tb_cw_cbjlb set fdn_bb = null where fds_cbbm = '0012024010100001'");
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100002")),
                         QStringLiteral("fds_yf")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("150")));
    processEvents();
    auto other = secondConnection();
    QVariantList row;
    ASSERT_EQ(other->selectInto(QStringLiteral("select fdn_shl, fdn_sjyl, fdn_ysje, fdn_dj from tb_cw_cbjlb "
                                               "where fds_cbbm = '0012024010100001'"),
                                {}, row),
              0);
    QStringList got;
    for (const QVariant &v : row)
        got << (v.isNull() ? QStringLiteral("null") : Decimal::fromVariant(v).value_or(Decimal(-1)).toString());
    EXPECT_EQ(got, (QStringList{QStringLiteral("2.50"), QStringLiteral("55.50"), QStringLiteral("138.75"), QStringLiteral("2.5000")}));
    EXPECT_EQ(w->dw_4->getItemNumber(1, QStringLiteral("fdn_byyl")).toString(2), QStringLiteral("50.00"));
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100002'")))
                  .value_or(Decimal(-1)).toString(),
              QStringLiteral("138.75"));
}

// A correction whose usage sums below zero is refused with the row as it was, and nothing stored.
TEST_F(DeskDb, ARefusedSumLeavesTheReadingAsItWas)
{
    // A loss rate of -200 %: 100 units less 200 plus 3 shared.
    execute("update tb_zl_fybzb set fdn_shl = -2 where fds_fybzbm = '00100200101'");
    db().commit();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    const int metered = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100002"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), metered, QStringLiteral("fds_yf")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    auto shown = [w] {
        QStringList out;
        for (const char *c : {"fdn_byds", "fdn_byyl", "fdn_shl", "fdn_sjyl", "fdn_ysje", "fdn_dj"})
            out << w->dw_4->getItemNumber(1, QString::fromLatin1(c)).normalized().toString();
        return out;
    };
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("140"), QStringLiteral("40"), QStringLiteral("4"), QStringLiteral("87"),
                                    QStringLiteral("217.5"), QStringLiteral("2.5")}));
    responder.answer(1, QStringLiteral("用量、损耗量、公摊量之和不能小于零!"));
    enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("150"));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("140"), QStringLiteral("40"), QStringLiteral("4"), QStringLiteral("87"),
                                    QStringLiteral("217.5"), QStringLiteral("2.5")}));
    EXPECT_EQ(w->dw_4->dataStore()->modifiedCount(), 0);
    auto other = secondConnection();
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_shl from tb_cw_cbjlb where fds_cbbm = '0012024010100001'")))
                  ->toString(2),
              QStringLiteral("4.00"));
    // The standard mended, the reading typed back is stored as it was.
    ASSERT_EQ(other->execute(QStringLiteral("update tb_zl_fybzb set fdn_shl = 0.05 where fds_fybzbm = '00100200101'")), 0);
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("140")));
    processEvents();
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_shl from tb_cw_cbjlb where fds_cbbm = '0012024010100001'")))
                  ->toString(2),
              QStringLiteral("4.00"));
}

TEST_F(DeskDb, TheOtherFeesPageHandsOnThePaidRowsLastFirst)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("bcfkje"), QStringLiteral("10")));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 2, QStringLiteral("bcfkje"), QStringLiteral("20")));
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_EQ(w->ii_tab, 2);
    EXPECT_TRUE(w->cb_3->isEnabled());
    EXPECT_FALSE(w->cb_6->isEnabled());
    // The paid rows are on the hand-over list by the time the fee picker opens.
    QStringList handed;
    responder.onWindow(QStringLiteral("w_cw_ysfy"), [&](ui::Window *p) {
        for (int r = 1; r <= w->dw_6->rowCount(); ++r)
            handed << w->dw_6->getItemNumber(r, QStringLiteral("bcfkje")).toString(2);
        ASSERT_TRUE(click(p, QStringLiteral("cb_2")));
    });
    EXPECT_TRUE(collect(w).isEmpty());
    responder.clear();
    EXPECT_EQ(handed, (QStringList{QStringLiteral("20.00"), QStringLiteral("10.00")}));
    // Deposits: nothing happens; the query page: the collect button is off.
    w->tab_1->selectTab(3);
    processEvents();
    EXPECT_FALSE(w->cb_3->isEnabled());
    // A room without a payer on page 2.
    w->tab_1->selectTab(2);
    room(w, QStringLiteral("1-103"));
    EXPECT_EQ(collect(w), QStringList{QStringLiteral("该房间没有入住客户，请检查！")});
    EXPECT_EQ(w->dw_6->rowCount(), 0);
}

TEST_F(DeskDb, ReceiptBooksAreNotSetUpForTypedReceiptNumbers)
{
    execute("update tb_gy_xtcsb set fds_sjdy = '0'");
    db().commit();
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    responder.answer(1);
    ASSERT_TRUE(click(w, QStringLiteral("cb_4")));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("手工输入收据号不能进行收据设置！")});
}

TEST_F(DeskDb, IncomeRecordsAreNumberedInTheSavesTransactionAndStoredWholeThroughTheirLayout)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    const QString prefix = gs_ywdbm + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    CodesUsedUp usedUp;
    QString code;
    ASSERT_EQ(saveRetrying(sqlca(), [&] { return !(code = w->wf_getsrbm(sqlca(), usedUp)).isNull(); }), 0);
    EXPECT_EQ(code, prefix + QStringLiteral("00001"));
    execute("insert into tb_cw_srjlb (fds_srbm) values (?)", {prefix + QStringLiteral("00041")});
    db().commit();

    dw::DataStore ds(QStringLiteral("d_cw_srjl"));
    ds.setTransObject(&sqlca());
    const int r = ds.insertRow(0);
    const QList<std::pair<const char *, QVariant>> values = {
        {"fds_ysbm", QStringLiteral("0012024010100001")}, {"fds_ejfybm", QStringLiteral("001001004")},
        {"fds_srlx", QStringLiteral("减免")}, {"fdn_srje", QVariant::fromValue(Decimal::fromString(QStringLiteral("12.34")))},
        {"fds_ysyf", QStringLiteral("202312")}, {"fds_yf", w->wf_getyf()}, {"fds_zhbm", QStringLiteral("00100001")},
        {"fds_fcbm", w->is_fds_fcbm}, {"fdd_srrq", f_getsysdate()}, {"fds_czybm", gs_czybm}, {"fds_ywdbm", gs_ywdbm}};
    for (const auto &[column, v] : values)
        ASSERT_EQ(ds.setItem(r, QString::fromLatin1(column), v), 1) << column;
    ASSERT_EQ(saveRetrying(sqlca(), [&] {
                  code = w->wf_getsrbm(sqlca(), usedUp);
                  return !code.isNull() && ds.setItem(r, QStringLiteral("fds_srbm"), code) == 1 && ds.update(true, false) == 1;
              }),
              0);
    ds.resetUpdate();
    EXPECT_EQ(code, prefix + QStringLiteral("00042"));
    auto other = secondConnection();
    QVariantList row;
    ASSERT_EQ(other->selectInto(QStringLiteral("select fds_srlx, fdn_srje, fds_ysyf, fds_yf, fds_zhbm, fds_fcbm, fds_czybm, fds_ywdbm, fds_ysbm "
                                               "from tb_cw_srjlb where fds_srbm = ?"),
                                {code}, row),
              0);
    QStringList got;
    for (const QVariant &v : row)
        got << v.toString().trimmed();
    got[1] = Decimal::fromVariant(row.value(1))->toString(2);
    EXPECT_EQ(got, (QStringList{QStringLiteral("减免"), QStringLiteral("12.34"), QStringLiteral("202312"), QStringLiteral("202401"),
                                QStringLiteral("00100001"), kRoom, gs_czybm, gs_ywdbm, QStringLiteral("0012024010100001")}));
}

TEST_F(DeskDb, AReadingThatCannotBeStoredIsToldAndReadAgain)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    w->dw_5->setItem(1, QStringLiteral("fds_zhbm"), QStringLiteral("00100001"));
    w->tabChanged(0, 1);
    const int metered = rowOf(w->dw_1, QStringLiteral("fds_ysbm"), QStringLiteral("0012024010100002"));
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), metered, QStringLiteral("fds_yf")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    processEvents();
    // Another workstation removes the reading meanwhile.
    auto other = secondConnection();
    ASSERT_EQ(other->execute(QStringLiteral("delete from tb_cw_cbjlb where fds_cbbm = '0012024010100001'")), 0);
    responder.answer(1, QStringLiteral("修改失败！"));
    ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_4"), 1, QStringLiteral("fdn_byds"), QStringLiteral("150")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messageTexts().contains(QStringLiteral("修改失败！")));
    // Read again: the placeholder stands; the receivable and the list keep their amount.
    ASSERT_EQ(w->dw_4->rowCount(), 1);
    EXPECT_TRUE(w->dw_4->isItemNull(1, QStringLiteral("fds_cbbm")));
    EXPECT_EQ(Decimal::fromVariant(other->selectValue(QStringLiteral("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012024010100002'")))
                  ->toString(2),
              QStringLiteral("217.50"));
    EXPECT_EQ(w->dw_1->getItemNumber(metered, QStringLiteral("fdn_ysje")).toString(2), QStringLiteral("217.50"));
}

} // namespace

// The super user looks up one room after another in the room search: Ctrl+A takes the number
// typed before, so the next one replaces it, even though the sheet's menu has Ctrl+A live.
TEST_F(DeskDb, CtrlAInTheRoomSearchSelectsTheNumberSoTheNextReplacesIt)
{
    addSuperUser(QStringLiteral("PW0"));
    execute("insert into tb_gy_xmsqb (fds_bm, fds_czybm, fds_ywdbm, fds_xmbm) values ('00000000001001', '00000000', '001', '001001')");
    db().commit();
    frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("pw0"));
    ASSERT_TRUE(frame);
    w_cw_skgl *w = reach();
    ASSERT_TRUE(w);
    // The frame is the window in front, so that its menu's keys are live as on the desktop.
    w->frame()->activateWindow();
    QApplication::setActiveWindow(w->frame());
    processEvents();
    for (const char *number : {"1-101", "1-102"}) {
        SCOPED_TRACE(number);
        QTest::mouseClick(w->sle_1, Qt::LeftButton, {}, QPoint(w->sle_1->width() - 4, w->sle_1->height() / 2));
        processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w->sle_1);
        QTest::keyClick(w->sle_1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->sle_1, QString::fromLatin1(number));
        EXPECT_EQ(w->sle_1->text(), QString::fromLatin1(number));
        QTest::keyClick(w->sle_1, Qt::Key_Return);
        processEvents();
    }
    EXPECT_EQ(w->is_fds_fcbm, QStringLiteral("001001001002"));
}

// A larger desk (maximized in a large frame) shows more rows: the pages and their grids take what the window gains, the
// room tree grows down, and the buttons and readings keep their place above the window's bottom.
TEST_F(DeskDb, ALargerDeskGrowsItsGridsAndItsButtonsFollowTheBottom)
{
    w_cw_skgl *w = openDesk();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->subWindow());
    const QSize designed = w->size();
    const QRect grid = w->dw_1->geometry(), query = w->dw_7->geometry(), tree = w->tv_1->geometry();
    const int belowButtons = designed.height() - w->cb_3->geometry().top();
    const int belowReadings = designed.height() - w->gb_1->geometry().top();
    const int readings = w->dw_4->width();
    w->subWindow()->resize(w->subWindow()->size() + QSize(400, 300));
    ASSERT_TRUE(waitFor([&] { return w->size() != designed; }));
    const QSize gained = w->size() - designed;
    ASSERT_GT(gained.width(), 0);
    ASSERT_GT(gained.height(), 0);
    EXPECT_EQ(w->dw_1->geometry(), QRect(grid.topLeft(), grid.size() + gained));
    EXPECT_EQ(w->dw_7->geometry(), QRect(query.topLeft(), query.size() + gained));
    EXPECT_EQ(w->tv_1->geometry(), QRect(tree.topLeft(), tree.size() + QSize(0, gained.height())));
    EXPECT_EQ(w->height() - w->cb_3->geometry().top(), belowButtons);
    EXPECT_EQ(w->height() - w->gb_1->geometry().top(), belowReadings);
    EXPECT_EQ(w->dw_4->width(), readings + gained.width());
}

// In the frame at its own size (963×700), as it opens where the window system does not maximize
// it, every button of the desk shows whole inside the sheet.
TEST_F(DeskDb, EveryButtonShowsWholeAtTheFramesOwnSize)
{
    ASSERT_TRUE(login(kAll));
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(ui::units::toPixels(QSize(4400, 2800)));
    processEvents();
    w_cw_skgl *w = reach();
    ASSERT_TRUE(w);
    processEvents();
    QWidget *view = frame->mdiArea()->viewport();
    const QRect sheet = QRect(w->mapTo(view, QPoint(0, 0)), w->size()) & view->rect();
    for (ui::CommandButton *b : {w->cb_3, w->cb_1, w->cb_6, w->cb_2, w->cb_4, w->cb_7}) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_TRUE(b->isVisible());
        const QRect at(b->mapTo(view, QPoint(0, 0)), b->size());
        EXPECT_TRUE(sheet.contains(at)) << "sheet " << sheet.x() << "," << sheet.y() << " " << sheet.width() << "x" << sheet.height()
                                        << ", button " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
        // The caption fits its button.
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove(u'&')) + 8, b->width());
    }
    const QList<QWidget *> row = {w->cbx_2, w->cb_3, w->cb_1, w->cb_6, w->cb_2, w->cb_4, w->cb_7};
    for (int i = 1; i < row.size(); ++i)
        EXPECT_LT(row[i - 1]->geometry().right(), row[i]->geometry().left()) << row[i]->objectName().toStdString();
    EXPECT_FALSE(shot(frame, QStringLiteral("w_cw_skgl_default_size.png")).isEmpty());
}
