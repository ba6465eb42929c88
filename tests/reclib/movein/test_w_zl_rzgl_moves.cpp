// The tenant's stay through the move-in console: the lease's tenant moves in (registration, lease
// flag and fresh start-reading rows in one transaction), a deposit is raised through the fee
// selection and deleted again, and the move-out page refuses while prepayments or deposits are
// left, then hands the customer to the move-out dialog; the history page finds the former customer.
// The registration dialog saves the lease and the owner that the pages then show.

#include "reclib/ConsoleFixture.h"

#include "fun/transactions/f_getsysdate.h"
#include "reclib/movein/w_zl_rzgl_cb.h"
#include "reclib/movein/w_zl_rzgl_dj.h"
#include "support/DeclaredSaves.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

class ConsoleStayDb : public ConsoleDb {
protected:
    int rowOf(ui::DwControl *dw, const QString &column, const QString &valueText)
    {
        for (int r = 1; r <= dw->rowCount(); ++r)
            if (dw->getItemString(r, column).trimmed() == valueText)
                return r;
        return 0;
    }
};

} // namespace

TEST_F(ConsoleStayDb, TheTenantMovesInOnceAndAReturningTenantMayMoveInAgain)
{
    // He lived here before; that registration has ended. A start-reading row of the last occupant.
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202001010001', 'KH00100001', '001001001001', '1', 1, 1, 1)");
    // An owner still lives here.
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fdb_scbs) values ('KH00100002', '孙八', '0', 0)");
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202001010002', 'KH00100002', '001001001001', '0', 1, 1, 0)");
    execute("insert into tb_zl_cbdsb (fds_cbbm, fds_fcbm, fds_khbm, fds_ejfybm, fdb_cbbs, fdb_scbs) values "
            "('001202001010001', '001001001001', 'KH00100009', '001002001', 1, 0)");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_3);
    room(w, QStringLiteral("1-101"));
    ASSERT_TRUE(w->cb_8->isEnabled()) << "an ended registration is no move-in";
    responder.answer(1, QStringLiteral("该房间有住户尚未迁出,不能入住...!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
    EXPECT_EQ(value("select count(*) from tb_zl_rzdjb"), QStringLiteral("2"));
    EXPECT_EQ(value("select fdb_zhbs from tb_zl_zljlb where fds_zlbm = ?", {kLease}), QStringLiteral("0"));
    // Once the owner has moved out, the tenant moves in.
    execute("update tb_zl_rzdjb set fdd_qcrq = '2026-12-01' where fds_djbh = '001202001010002'");

    responder.answer(1, QStringLiteral("入住成功...!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    const QString prefix = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd"));
    auto c = reader().open(QStringLiteral("select fds_djbh, fds_khbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fds_zlbm, fds_jdr, fdb_scbs "
                                      "from tb_zl_rzdjb where fdb_scbs = 0 and fds_khbm = ?"),
                       {kTenant});
    ASSERT_EQ(c->fetch(), 0);
    EXPECT_EQ(c->value(0).toString(), prefix + QStringLiteral("0001"));
    EXPECT_EQ(c->value(1).toString().trimmed(), kTenant);
    EXPECT_EQ(c->value(2).toString(), QStringLiteral("1"));
    EXPECT_EQ(c->value(3).toInt(), 1);
    EXPECT_EQ(c->value(4).toInt(), 1);
    EXPECT_EQ(c->value(5).toString(), kLease);
    EXPECT_EQ(c->value(6).toString().trimmed(), QStringLiteral("赵六"));
    EXPECT_NE(c->fetch(), 0);
    EXPECT_EQ(value("select fdb_zhbs from tb_zl_zljlb where fds_zlbm = ?", {kLease}), QStringLiteral("1"));
    // The old row ended; one fresh unread row per live metered fee item, for the tenant.
    EXPECT_EQ(value("select fdb_scbs from tb_zl_cbdsb where fds_cbbm = '001202001010001'"), QStringLiteral("1"));
    EXPECT_EQ(value("select count(*) from tb_zl_cbdsb where fdb_scbs = 0 and fds_khbm = ? and fdb_cbbs = 0", {kTenant}),
              value("select count(*) from tb_zl_ejfyb where fds_fylx = '走表类' and fdb_scbs = 0"));
    EXPECT_FALSE(w->cb_8->isEnabled());
    for (QWidget *b : std::initializer_list<QWidget *>{w->cb_7, w->cb_xzyj, w->cb_xgyj, w->cb_scyj})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ConsoleStayDb, ADepositIsRaisedThroughTheFeeSelectionAndDeletedAgain)
{
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_zlbm) values "
            "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0, '001202612010001')");
    execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612')");
    // A deleted deposit item is not offered.
    execute("insert into tb_zl_ejfyb (fds_ejfybm, fds_yjfybm, fds_ejfymc, fds_fylx, fdb_csbs, fdb_scbs) values "
            "('001003002', '001003', '旧押金', '一次性', 0, 1)");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_3);
    room(w, QStringLiteral("1-101"));
    ASSERT_TRUE(w->cb_xzyj->isEnabled());
    EXPECT_EQ(w->dw_yj->rowCount(), 0);

    int offered = -1;
    responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
        auto *dw = control<ui::DwControl>(d, QStringLiteral("dw_1"));
        dw::DataStore *items = nullptr;
        if (dw->dataStore()->getChild(QStringLiteral("fds_ejfybm"), items) == 1)
            offered = items->rowCount();
        EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), QStringLiteral("00100001"));
        setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("001003001"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("800")));
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_xzyj")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(offered, 1);
    ASSERT_EQ(w->dw_yj->rowCount(), 1);
    const QString ysbm = w->dw_yj->getItemString(1, QStringLiteral("fds_ysbm")).trimmed();
    EXPECT_EQ(value("select fds_zlbm from tb_cw_ysmxb where fds_ysbm = ?", {ysbm}), kLease);
    EXPECT_EQ(value("select fds_yf from tb_cw_ysmxb where fds_ysbm = ?", {ysbm}), QStringLiteral("202612"));
    EXPECT_EQ(w->dw_yj->getItemText(1, QStringLiteral("fds_ejfybm")).trimmed(), QStringLiteral("押金"));

    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_yj"), 1, QStringLiteral("fdn_ysje")));
    responder.answer(1, QStringLiteral("真的要删除该项押金吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_scyj")));
    EXPECT_EQ(value("select count(*) from tb_cw_ysmxb"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_yj->rowCount(), 0);
}

TEST_F(ConsoleStayDb, AMoveOutWaitsForPrepaymentsAndDepositsAndTheRoomKeepsAHead)
{
    // The tenant, and a household member who heads the household.
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_khxb, fdb_scbs) values ('KH00100002', '孙八', '0', '男', 0)");
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_zlbm) values "
            "('001202612010001', 'KH00100001', '001001001001', '1', 1, 0, 0, '001202612010001'), "
            "('001202612010002', 'KH00100002', '001001001001', '2', 1, 1, 0, null)");
    // The tenant has two months paid in advance and a paid deposit.
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_sjzt) values "
            "('001202612010001', 'S0001', '00100001', '001001001001', '0'), "
            "('001202612010002', 'S0002', '00100001', '001001001001', '0')");
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fdd_ksrq, fdd_jsrq) values "
            "('00120261201000011', '001202612010001', '001001004', 200, null, '2027-01-01 00:00:00', '2027-02-01 00:00:00'), "
            "('00120261201000021', '001202612010002', '001003001', 500, '0012026120100001', null, null)");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_5);
    room(w, QStringLiteral("1-101"));
    EXPECT_EQ(w->idw_main, w->dw_qc);
    ASSERT_EQ(w->dw_qc->rowCount(), 2);
    const auto pick = [&](const QString &khbm) {
        const int r = rowOf(w->dw_qc, QStringLiteral("tb_zl_khdab_fds_khbm"), khbm);
        ASSERT_GT(r, 0);
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_qc"), r, QStringLiteral("tb_zl_khdab_fds_khmc")));
        processEvents();
    };
    int dialogs = 0;
    const auto movesOut = [&](ui::Window *d) {
        ++dialogs;
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
        ASSERT_TRUE(click(d, QStringLiteral("cb_1")));
    };

    // The tenant cannot leave before the member.
    pick(kTenant);
    responder.answer(1, QStringLiteral("该房间有成员尚未迁出，租户不能迁出...!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));

    // The member, the head, leaves; the tenant becomes head.
    pick(QStringLiteral("KH00100002"));
    responder.onWindow(QStringLiteral("w_zl_khqc_lr"), movesOut);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(w->dw_qc->rowCount(), 1);
    EXPECT_EQ(w->dw_qc->getItemNumber(1, QStringLiteral("tb_zl_rzdjb_fdb_hzbs")).toString(), QStringLiteral("1"));
    EXPECT_EQ(value("select fdb_hzbs from tb_zl_rzdjb where fds_djbh = '001202612010001'"), QStringLiteral("1"));

    // The prepayment, then the deposit, keep the tenant; a refunded deposit no longer does.
    pick(kTenant);
    responder.answer(1, QStringLiteral("该客户有预交款未退,不能迁出!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    execute("delete from tb_cw_skmx where fds_skmxbm = '00120261201000011'");
    responder.answer(1, QStringLiteral("该客户有押金未退,不能迁出!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(value("select count(*) from tb_zl_rzdjb where fdb_scbs = 0"), QStringLiteral("1"));
    execute("update tb_cw_skzd set fds_sjzt = '1' where fds_sklsh = '001202612010002'");
    responder.onWindow(QStringLiteral("w_zl_khqc_lr"), movesOut);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_qc->rowCount(), 0);
    EXPECT_FALSE(menuOn(w, "m_operation_add"));

    // The history page lists both former customers of the room.
    page(w, w->tabpage_4);
    ASSERT_EQ(w->dw_5->rowCount(), 2);
    EXPECT_GT(rowOf(w->dw_5, QStringLiteral("fds_khmc"), QStringLiteral("王五")), 0);
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("tb_zl_rzdjb_fds_qcyy")).trimmed(), QStringLiteral("退租"));
}

// The move-out typed and then closed: Cancel keeps the dialog, No closes it storing nothing, and
// Yes stores the move-out as 确定 does: the page reads the room again and the tenant heads it.
TEST_F(ConsoleStayDb, AMoveOutTypedAndClosedAsksAndItsYesReloadsThePageKeepingAHead)
{
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_khxb, fdb_scbs) values ('KH00100002', '孙八', '0', '男', 0)");
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_zlbm) values "
            "('001202612010001', 'KH00100001', '001001001001', '1', 1, 0, 0, null), "
            "('001202612010002', 'KH00100002', '001001001001', '2', 1, 1, 0, null)");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_5);
    room(w, QStringLiteral("1-101"));
    ASSERT_EQ(w->dw_qc->rowCount(), 2);
    const int member = rowOf(w->dw_qc, QStringLiteral("tb_zl_khdab_fds_khbm"), QStringLiteral("KH00100002"));
    ASSERT_GT(member, 0);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_qc"), member, QStringLiteral("tb_zl_khdab_fds_khmc")));
    processEvents();
    const QString pending = QStringLiteral("有数据未存盘");
    const char *const living = "select count(*) from tb_zl_rzdjb where fds_fcbm = '001001001001' and fdb_scbs = 0";

    responder.onWindow(QStringLiteral("w_zl_khqc_lr"), [&](ui::Window *d) {
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
        responder.answer(3, pending);
        ASSERT_TRUE(click(d, QStringLiteral("cb_2")));
        ASSERT_TRUE(d->isOpen());
        EXPECT_EQ(cellText(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy")), QStringLiteral("退租"));
        responder.answer(2, pending);
        closeByFrame(d);
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(value(living), QStringLiteral("2"));
    EXPECT_EQ(w->dw_qc->rowCount(), 2);

    responder.onWindow(QStringLiteral("w_zl_khqc_lr"), [&](ui::Window *d) {
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
        responder.answer(1, pending);
        closeByFrame(d);
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(value(living), QStringLiteral("1"));
    ASSERT_EQ(w->dw_qc->rowCount(), 1);
    EXPECT_EQ(w->dw_qc->getItemNumber(1, QStringLiteral("tb_zl_rzdjb_fdb_hzbs")).toString(), QStringLiteral("1"));
    EXPECT_EQ(value("select fdb_hzbs from tb_zl_rzdjb where fds_djbh = '001202612010001'"), QStringLiteral("1"));
}

// The move-out is the move-out page's 增加记录, written under that right; its Yes answers 确定.
TEST_F(ConsoleStayDb, DeclaredSave_w_zl_khqc_lr)
{
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_khxb, fdb_scbs) values ('KH00100002', '孙八', '0', '男', 0)");
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_zlbm) values "
            "('001202612010001', 'KH00100001', '001001001001', '1', 1, 0, 0, null), "
            "('001202612010002', 'KH00100002', '001001001001', '2', 1, 1, 0, null)");
    w_zl_rzgl *w = openConsole({QStringLiteral("01_03_03"), QStringLiteral("01_03_23")});
    ASSERT_TRUE(w);
    page(w, w->tabpage_5);
    room(w, QStringLiteral("1-101"));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zl_khqc_lr"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               const int member = rowOf(w->dw_qc, QStringLiteral("tb_zl_khdab_fds_khbm"), QStringLiteral("KH00100002"));
                               ASSERT_GT(member, 0);
                               ASSERT_TRUE(clickRow(w, QStringLiteral("dw_qc"), member, QStringLiteral("tb_zl_khdab_fds_khmc")));
                               processEvents();
                               responder.onWindow(QStringLiteral("w_zl_khqc_lr"), inside);
                               ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
                           },
                       .type =
                           [](ui::Window *d) {
                               ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
                           },
                       .stored =
                           [this] {
                               return value("select count(*) || '|' || coalesce(max(fds_khbm), '') || '|' || coalesce(max(fds_qcyy), '') "
                                            "from tb_zl_rzdjb where fds_fcbm = '001001001001' and fdb_scbs = 1");
                           },
                       .before = QStringLiteral("0||"),
                       .after = QStringLiteral("1|KH00100002|退租"),
                       .closeButton = QStringLiteral("cb_2"),
                       .saveRight = QStringLiteral("01_03_03")});
    // The page read the room again: the tenant is left, and heads it.
    ASSERT_EQ(w->dw_qc->rowCount(), 1);
    EXPECT_EQ(value("select fdb_hzbs from tb_zl_rzdjb where fds_djbh = '001202612010001'"), QStringLiteral("1"));
}

TEST_F(ConsoleStayDb, ACustomerWhoOwesOnTheRoomCannotBeMovedOut)
{
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0)");
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values "
            "('0012026120100001', '00100001', '001001001001', '202612', '001001004', 0.01, '2026-12-01'), "
            "('0012026120100002', '00100001', '001001001001', '202611', '001001004', -5, '2026-11-01')");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_5);
    room(w, QStringLiteral("1-101"));
    EXPECT_EQ(w->dw_fy->rowCount(), 2);
    EXPECT_FALSE(menuOn(w, "m_operation_add"));
    EXPECT_FALSE(menuOn(w, "m_operation_modify"));
    // An overpaid month alone does not block.
    execute("delete from tb_cw_ysmxb where fds_ysbm = '0012026120100001'");
    room(w, QStringLiteral("1-101"));
    EXPECT_EQ(w->dw_fy->rowCount(), 1);
    EXPECT_TRUE(menuOn(w, "m_operation_add"));
}

TEST_F(ConsoleStayDb, AMoveOutIsRefusedWhenThePrepaymentsCannotBeRead)
{
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0)");
    execute("drop view v_cw_yjhzb");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_5);
    room(w, QStringLiteral("1-101"));
    ASSERT_TRUE(menuOn(w, "m_operation_add"));
    responder.answer(1, QStringLiteral("该客户有预交款未退,不能迁出!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(value("select fdb_scbs from tb_zl_rzdjb"), QStringLiteral("0"));
}

TEST_F(ConsoleStayDb, AMoveInThatFailsPartWayLeavesNothingWritten)
{
    // The start readings cannot be ended: the registration and the lease flag go back too.
    execute("drop table tb_zl_cbdsb");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_3);
    room(w, QStringLiteral("1-101"));
    responder.answer(1, QStringLiteral("保存数据失败...!3"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(value("select count(*) from tb_zl_rzdjb"), QStringLiteral("0"));
    EXPECT_EQ(value("select fdb_zhbs from tb_zl_zljlb where fds_zlbm = ?", {kLease}), QStringLiteral("0"));
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fdb_zhbs")), QStringLiteral("0")) << "the lease is not shown moved in";
    EXPECT_TRUE(w->cb_8->isEnabled());
    EXPECT_FALSE(w->cb_xzyj->isEnabled());
}

TEST_F(ConsoleStayDb, ALeaseSavedInTheRegistrationDialogIsShownAndItsTenantMovesIn)
{
    execute("update tb_zl_zljlb set fdb_scbs = 1");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_3);
    room(w, QStringLiteral("1-101"));
    ASSERT_TRUE(menuOn(w, "m_operation_add"));
    bool ran = false;
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *d) {
        ran = true;
        auto *dialog = static_cast<w_zl_rzgl_dj *>(d);
        EXPECT_EQ(dialog->title(), QStringLiteral("出租管理"));
        setField(dialog->idw_kh(), QStringLiteral("fds_khmc"), QStringLiteral("周九"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fczq"), QStringLiteral("12")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fzje"), QStringLiteral("3000")));
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
        if (ui::isValid(d) && d->isOpen())
            d->forceClose();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_TRUE(ran);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    const QString lease = QStringLiteral("001") + f_getsysdate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0001");
    // The list narrowed to the saved lease shows it with its tenant; the tenant has not moved in.
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_zlbm")).trimmed(), lease);
    EXPECT_EQ(w->uo_kh->idw_kh->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("周九"));
    ASSERT_TRUE(w->cb_8->isEnabled());

    responder.answer(1, QStringLiteral("入住成功...!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
    EXPECT_EQ(value("select count(*) from tb_zl_rzdjb where fds_zlbm = ? and fds_rzlx = '1' and fdb_scbs = 0", {lease}),
              QStringLiteral("1"));
    EXPECT_EQ(value("select fdb_zhbs from tb_zl_zljlb where fds_zlbm = ?", {lease}), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);

    // Now the start readings are open to him.
    QString readingsFor;
    responder.onWindow(QStringLiteral("w_zl_rzgl_cb"), [&](ui::Window *d) {
        auto *readings = static_cast<w_zl_rzgl_cb *>(d);
        readingsFor = readings->is_fcbm + QLatin1Char('|') + readings->is_khbm;
        d->forceClose();
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_7")));
    EXPECT_TRUE(readingsFor.contains(QStringLiteral("|KH"))) << readingsFor.toStdString();
    EXPECT_EQ(readingsFor, kRoom + QLatin1Char('|') + w->dw_2->getItemString(1, QStringLiteral("fds_khbm")).trimmed());
}

// The rent a unit price gives is kept unrounded for the contract total whichever term is typed
// first, and again when the saved lease is opened from the lease page and its period changed:
// 33.33 a square metre of 95.55 is 3184.6815 a month, 38216.18 for a year (not 12 x 3184.68).
TEST_F(ConsoleStayDb, TheTotalIsWorkedFromTheUnroundedRentOfTheUnitPriceAlsoWhenTheLeaseIsOpenedAgain)
{
    execute("update tb_zl_fczlb set fdn_jzmj = 95.55 where fds_fcbm = '001001001001'");
    execute("update tb_gy_xtcsb set fdn_zd3 = 1");
    execute("update tb_zl_zljlb set fdb_scbs = 1");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_3);
    struct Step {
        const char *column, *text;
    };
    struct Case {
        const char *name;
        std::vector<Step> typed;
        const char *saved;     // fdn_fzje|fdn_czdj|fdn_fczq|fdn_htzj as stored
        const char *period;    // typed when the lease is opened again
        const char *reopened;  // as stored after that
    };
    const Case cases[] = {
        {"the period first", {{"fdn_fczq", "12"}, {"fdn_czdj", "33.33"}}, "3184.68|33.33|12|38216.18", "6",
         "3184.68|33.33|6|19108.09"},
        {"the unit price first", {{"fdn_czdj", "33.33"}, {"fdn_fczq", "6"}}, "3184.68|33.33|6|19108.09", "12",
         "3184.68|33.33|12|38216.18"},
        {"a rent typed over the price's is the rent", {{"fdn_czdj", "33.33"}, {"fdn_fzje", "3184.68"}, {"fdn_fczq", "12"}},
         "3184.68|33.33|12|38216.16", "6", "3184.68|33.33|6|19108.08"},
    };
    const auto stored = [&] {
        return value("select fdn_fzje || '|' || fdn_czdj || '|' || fdn_fczq || '|' || fdn_htzj from tb_zl_zljlb "
                     "where fdb_scbs = 0")
            .toStdString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The lease of the case before is gone: the room comes without a lease.
        execute("update tb_zl_zljlb set fdb_scbs = 1");
        room(w, QStringLiteral("1-102"));
        room(w, QStringLiteral("1-101"));
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *d) {
            ran = true;
            setField(static_cast<w_zl_rzgl_dj *>(d)->idw_kh(), QStringLiteral("fds_khmc"), QStringLiteral("周九"));
            for (const Step &s : c.typed)
                ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QString::fromLatin1(s.column), QString::fromLatin1(s.text)));
            EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
            if (ui::isValid(d) && d->isOpen())
                d->forceClose();
        });
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        EXPECT_TRUE(ran);
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(stored(), c.saved);

        ran = false;
        responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *d) {
            ran = true;
            ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fczq"), QString::fromLatin1(c.period)));
            EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
            if (ui::isValid(d) && d->isOpen())
                d->forceClose();
        });
        ASSERT_EQ(w->dw_2->rowCount(), 1);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        EXPECT_TRUE(ran);
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(stored(), c.reopened);
    }
}

TEST_F(ConsoleStayDb, AnOwnerRegisteredInTheDialogIsTheOnlyRowOfTheRegistrationList)
{
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    bool ran = false;
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *d) {
        ran = true;
        auto *dialog = static_cast<w_zl_rzgl_dj *>(d);
        EXPECT_EQ(dialog->title(), QStringLiteral("入住登记"));
        setField(dialog->idw_kh(), QStringLiteral("fds_khmc"), QStringLiteral("吴十"));
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
        if (ui::isValid(d) && d->isOpen())
            d->forceClose();
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_TRUE(ran);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->uo_rz->idw_kh->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("吴十"));
    EXPECT_EQ(w->dw_1->getItemText(1, QStringLiteral("fds_rzlx")), QStringLiteral("业主"));
    EXPECT_EQ(value("select count(*) from tb_zl_rzdjb where fds_fcbm = ? and fdb_scbs = 0 and fdb_hzbs = 1", {kRoom}),
              QStringLiteral("1"));

    // His start readings, from the registration list.
    QString readingsFor;
    responder.onWindow(QStringLiteral("w_zl_rzgl_cb"), [&](ui::Window *d) {
        auto *readings = static_cast<w_zl_rzgl_cb *>(d);
        readingsFor = readings->is_fcbm + QLatin1Char('|') + readings->is_khbm;
        d->forceClose();
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_TRUE(readingsFor.contains(QStringLiteral("|KH"))) << readingsFor.toStdString();
    EXPECT_EQ(readingsFor, kRoom + QLatin1Char('|') + w->dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed());
}

// The whole stay of one room as the operator walks it from the main menu: the owner is registered,
// the start readings opened show his fresh rows, a lease is signed and its tenant moves in, a
// deposit is raised and deleted, the tenant's move-out waits for prepayments and deposits, and the
// history page then finds the tenant.
TEST_F(ConsoleStayDb, OneRoomFromTheOwnersRegistrationToTheFormerTenantInTheHistory)
{
    execute("update tb_zl_zljlb set fdb_scbs = 1");
    execute("insert into tb_cw_yjb (fds_xmbm, fds_yf) values ('001001', '202612')");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    const auto saveDialog = [&](ui::Window *d) {
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
        if (ui::isValid(d) && d->isOpen()) {
            ADD_FAILURE() << "the dialog stayed open: " << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
            d->forceClose();
        }
    };

    // The owner, who lets the room and does not live there.
    room(w, QStringLiteral("1-101"));
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *d) {
        auto *dialog = static_cast<w_zl_rzgl_dj *>(d);
        setField(dialog->idw_kh(), QStringLiteral("fds_khmc"), QStringLiteral("吴十"));
        EXPECT_TRUE(clickCheckBox(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdb_zhbs")));
        saveDialog(d);
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    const QString owner = w->dw_1->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
    EXPECT_EQ(w->uo_rz->idw_kh->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("吴十"));
    EXPECT_EQ(value("select fdb_zhbs || '/' || fdb_hzbs from tb_zl_rzdjb where fds_khbm = ?", {owner}), QStringLiteral("0/0"));

    // His start readings: one fresh unread row per live metered fee item.
    const QString metered = value("select count(*) from tb_zl_ejfyb where fds_fylx = '走表类' and fdb_scbs = 0");
    ASSERT_NE(metered, QStringLiteral("0"));
    QStringList shown;
    responder.onWindow(QStringLiteral("w_zl_rzgl_cb"), [&](ui::Window *d) {
        auto *grid = control<ui::DwControl>(d, QStringLiteral("dw_1"));
        for (int r = 1; r <= grid->rowCount(); ++r)
            shown << grid->getItemString(r, QStringLiteral("fds_khbm")).trimmed();
        EXPECT_TRUE(click(d, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    EXPECT_EQ(QString::number(shown.size()), metered);
    EXPECT_EQ(shown.count(owner), shown.size());

    // The lease, and the tenant moving in under it.
    page(w, w->tabpage_3);
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&](ui::Window *d) {
        auto *dialog = static_cast<w_zl_rzgl_dj *>(d);
        setField(dialog->idw_kh(), QStringLiteral("fds_khmc"), QStringLiteral("周九"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fczq"), QStringLiteral("12")));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_fzje"), QStringLiteral("3000")));
        saveDialog(d);
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    const QString lease = w->dw_2->getItemString(1, QStringLiteral("fds_zlbm")).trimmed();
    const QString tenant = w->dw_2->getItemString(1, QStringLiteral("fds_khbm")).trimmed();
    ASSERT_FALSE(lease.isEmpty());
    responder.answer(1, QStringLiteral("入住成功...!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(value("select fds_rzlx || '/' || fdb_zhbs || '/' || fdb_hzbs from tb_zl_rzdjb where fds_zlbm = ? and fdb_scbs = 0",
                    {lease}),
              QStringLiteral("1/1/1"));
    EXPECT_EQ(value("select count(*) from tb_zl_cbdsb where fdb_scbs = 0 and fds_khbm = ?", {tenant}), metered);
    EXPECT_EQ(value("select count(*) from tb_zl_cbdsb where fdb_scbs = 0 and fds_khbm = ?", {owner}), QStringLiteral("0"));

    // The lease gave the tenant his payer account; a deposit is raised on the lease and deleted again.
    const QString account = value("select fds_zhbm from tb_zl_khzhb where fds_khbm = ? and fdb_scbs = 0", {tenant});
    EXPECT_EQ(account.size(), 8);
    responder.onWindow(QStringLiteral("w_cw_fyxz"), [&](ui::Window *d) {
        auto *dw = control<ui::DwControl>(d, QStringLiteral("dw_1"));
        EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_zhbm")).trimmed(), account);
        setField(dw, QStringLiteral("fds_ejfybm"), QStringLiteral("001003001"));
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_ysje"), QStringLiteral("800")));
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_xzyj")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->dw_yj->rowCount(), 1);
    EXPECT_EQ(value("select fds_zlbm || '/' || fds_zhbm from tb_cw_ysmxb"), lease + QLatin1Char('/') + account);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_yj"), 1, QStringLiteral("fdn_ysje")));
    responder.answer(1, QStringLiteral("真的要删除该项押金吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_scyj")));
    EXPECT_EQ(value("select count(*) from tb_cw_ysmxb"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_yj->rowCount(), 0);

    // Money paid in advance, then a deposit paid at the desk, keep the tenant until refunded.
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_sjzt) values "
            "('001202612010001', 'S0001', ?, '001001001001', '0'), "
            "('001202612010002', 'S0002', ?, '001001001001', '0')",
            {account, account});
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm, fdd_ksrq, fdd_jsrq) values "
            "('00120261201000011', '001202612010001', '001001004', 200, null, '2027-01-01 00:00:00', '2027-02-01 00:00:00'), "
            "('00120261201000021', '001202612010002', '001003001', 500, '0012026120100001', null, null)");
    page(w, w->tabpage_5);
    ASSERT_EQ(w->dw_qc->rowCount(), 2);
    const int row = rowOf(w->dw_qc, QStringLiteral("tb_zl_khdab_fds_khbm"), tenant);
    ASSERT_GT(row, 0);
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_qc"), row, QStringLiteral("tb_zl_khdab_fds_khmc")));
    processEvents();
    int dialogs = 0;
    responder.answer(1, QStringLiteral("该客户有预交款未退,不能迁出!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    execute("delete from tb_cw_skmx where fds_skmxbm = '00120261201000011'");
    responder.answer(1, QStringLiteral("该客户有押金未退,不能迁出!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(value("select count(*) from tb_zl_rzdjb where fdb_scbs = 0"), QStringLiteral("2"));
    execute("update tb_cw_skzd set fds_sjzt = '1' where fds_sklsh = '001202612010002'");
    responder.onWindow(QStringLiteral("w_zl_khqc_lr"), [&](ui::Window *d) {
        ++dialogs;
        ASSERT_TRUE(enterInCell(d, QStringLiteral("dw_1"), 1, QStringLiteral("fds_qcyy"), QStringLiteral("退租")));
        EXPECT_TRUE(click(d, QStringLiteral("cb_1")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->dw_qc->rowCount(), 1);
    EXPECT_EQ(w->dw_qc->getItemString(1, QStringLiteral("tb_zl_khdab_fds_khbm")).trimmed(), owner);

    // The history page of the room finds the former tenant.
    page(w, w->tabpage_4);
    ASSERT_EQ(w->dw_5->rowCount(), 1);
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("周九"));
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("tb_zl_rzdjb_fds_qcyy")).trimmed(), QStringLiteral("退租"));
}

// A move-out greyed for a debt says what is owed; settled meanwhile at the desk, the page reads it
// again when the operator comes back to the window, and the move-out is offered.
TEST_F(ConsoleStayDb, AGreyedMoveOutSaysWhatIsOwedAndThePageReadsItAgainWhenTheWindowComesBack)
{
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0)");
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq) values "
            "('0012026120100001', '00100001', '001001001001', '202612', '001001004', 12.5, '2026-12-01'), "
            "('0012026120100002', '00100001', '001001001001', '202611', '001001004', 0.75, '2026-11-01'), "
            "('0012026120100003', '00100001', '001001001001', '202610', '001001004', -5, '2026-10-01')");
    db().commit();
    QStringList rights = kAllRights;
    rights << QStringLiteral("02_07_01") << QStringLiteral("02_07_08");
    w_zl_rzgl *w = openConsole(rights);
    ASSERT_TRUE(w);
    page(w, w->tabpage_5);
    room(w, QStringLiteral("1-101"));
    EXPECT_FALSE(menuOn(w, "m_operation_add"));
    // 12.50 + 0.75 owed; the 5.00 paid over does not count against it.
    EXPECT_EQ(w->st_qf->text(), QStringLiteral("尚欠 13.25 元，结清后才能迁出。"));

    ASSERT_TRUE(chooseMenu(w->frame(), QStringLiteral("m_财务收款")));
    processEvents();
    ui::Window *desk = ui::findOpenWindow(QStringLiteral("w_cw_skgl"));
    ASSERT_TRUE(desk);
    // The desk comes up in front of the console, to be typed into at once.
    EXPECT_EQ(w->frame()->activeSheet(), desk);
    const QList<QMdiSubWindow *> stack = w->frame()->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    EXPECT_GT(stack.indexOf(desk->subWindow()), stack.indexOf(w->subWindow()));
    ASSERT_EQ(reader().execute("insert into tb_cw_srjlb (fds_srbm, fds_ysbm, fds_srlx, fdn_srje) values "
                               "('0012026121500001', '0012026120100001', '减免', 12.5), "
                               "('0012026121500002', '0012026120100002', '减免', 0.75)"),
              0);
    reader().commit();
    EXPECT_EQ(w->st_qf->text(), QStringLiteral("尚欠 13.25 元，结清后才能迁出。"));

    // Back to the console with the mouse, on its list of the room's customers.
    QTest::mouseClick(w->dw_qc->viewport(), Qt::LeftButton, {}, QPoint(20, w->dw_qc->viewport()->height() - 5));
    processEvents();
    ASSERT_EQ(w->frame()->activeSheet(), w);
    EXPECT_EQ(w->st_qf->text(), QString());
    EXPECT_TRUE(menuOn(w, "m_operation_add"));
}
