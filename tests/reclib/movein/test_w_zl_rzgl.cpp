// The move-in console "客户资料" from the main menu: the tree chooses a room and the pages follow
// it; the registration list and the lease page open the registration dialog for the room, the lease
// page deletes a lease and keeps its deposits; the customer page changes the head of household;
// the history page finds the former customers; the rights show pages and enable buttons.

#include "reclib/ConsoleFixture.h"
#include "reclib/FormSight.h"

#include "reclib/movein/w_zl_rzgl_dj.h"
#include "runtime/core/Decimal.h"
#include "support/TieOrders.h"

#include <QScrollBar>
#include <functional>

using namespace vq;
using namespace vq::test;

TEST_F(ConsoleDb, TheMainMenuOpensTheConsoleWithItsPagesInOrderAndTheTreeChoosesTheRoom)
{
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("客户资料"));
    ASSERT_EQ(w->tab_1->pageCount(), 5);
    EXPECT_EQ(w->tab_1->page(1), w->tabpage_1);
    EXPECT_EQ(w->tab_1->page(2), w->tabpage_2);
    EXPECT_EQ(w->tab_1->page(3), w->tabpage_3);
    EXPECT_EQ(w->tab_1->page(4), w->tabpage_5);
    EXPECT_EQ(w->tab_1->page(5), w->tabpage_4);
    EXPECT_EQ(w->tabpage_3->text(), QStringLiteral("租赁管理  "));
    EXPECT_FALSE(w->im_work->find(QStringLiteral("m_operation_del"))->visible());

    room(w, QStringLiteral("1-101"));
    EXPECT_EQ(w->is_fcbm, kRoom);
    EXPECT_EQ(w->is_dlbm, QStringLiteral("001001001"));
    EXPECT_EQ(w->is_xmbm, QStringLiteral("001001"));
    EXPECT_EQ(w->idw_main, w->dw_1);

    // A building empties the room and refuses a new registration.
    choose(w->tv_1, choose(w->tv_1, project(w), QStringLiteral("住宅")), QStringLiteral("A座"));
    EXPECT_TRUE(w->is_fcbm.isEmpty());
    EXPECT_FALSE(menuOn(w, "m_operation_add"));
    responder.answer(1, QStringLiteral("请选择房间...!"));
    w->trigger(QStringLiteral("ue_action_new"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(ConsoleDb, ANewRegistrationIsRefusedWithoutAreaOrWhileATenantLivesThereAndOtherwiseOpensTheDialog)
{
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0)");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-102"));
    responder.answer(1, QStringLiteral("该房间尚未输入建筑面积"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    room(w, QStringLiteral("1-101"));
    // The registration form of the room, its customer in the panel over the form's gap.
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->dataObject(), QStringLiteral("d_zl_rzdj"));
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_djbh")).trimmed(), QStringLiteral("001202612010001"));
    EXPECT_EQ(w->uo_rz->idw_kh->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("王五"));
    EXPECT_TRUE(w->uo_rz->idw_kh->readOnly());
    EXPECT_FALSE(grab(w, QStringLiteral("w_zl_rzgl_registration.png")).isEmpty());
    responder.answer(1, QStringLiteral("该房间有租户尚未迁出,不能入住..."));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.pending(), 0);

    // Once the tenant has left, the dialog opens for the room.
    execute("update tb_zl_rzdjb set fdb_scbs = 1");
    gstru_cs seen;
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), [&seen](ui::Window *d) {
        seen = dynamic_cast<w_zl_rzgl_dj &>(*d).is_cs;
        d->closeWithReturn(QString());
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(seen.s.value(1), QStringLiteral("rz"));
    EXPECT_EQ(seen.s.value(2), QStringLiteral("add") + kRoom);
    EXPECT_EQ(seen.dw.value(1), w->dw_1);
}

TEST_F(ConsoleDb, TheLeasePageShowsTheRoomsLeaseAndDeletingItMarksLeaseAndLoneCustomerDeleted)
{
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_3);
    EXPECT_EQ(w->idw_main, w->dw_2);
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_TRUE(w->dw_2->getItemString(1, QStringLiteral("fds_zlbm")).isEmpty());
    EXPECT_EQ(text(w->dw_2, "t_jzmj"), QStringLiteral("0.00"));
    EXPECT_FALSE(w->cb_8->isEnabled());

    room(w, QStringLiteral("1-101"));
    ASSERT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_zlbm")).trimmed(), kLease);
    EXPECT_EQ(text(w->dw_2, "t_fjh"), QStringLiteral("1-101"));
    EXPECT_EQ(text(w->dw_2, "t_jzmj"), QStringLiteral("88.50"));
    EXPECT_EQ(text(w->dw_2, "t_tnmj"), QStringLiteral("0.50"));
    // The form's spare texts beyond its right edge are no reason to scroll sideways.
    EXPECT_FALSE(w->dw_2->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(w->cb_8->isEnabled());
    for (QWidget *b : std::initializer_list<QWidget *>{w->cb_7, w->cb_xzyj, w->cb_xgyj, w->cb_scyj})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(menuOn(w, "m_operation_add"));
    EXPECT_TRUE(menuOn(w, "m_operation_modify"));
    EXPECT_TRUE(menuOn(w, "m_operation_del"));
    // The tenant, read-only, under the lessee's label.
    EXPECT_EQ(w->uo_kh->idw_kh->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("王五"));
    EXPECT_EQ(text(w->uo_kh->idw_kh, "fds_khmc_t"), QStringLiteral("承租人"));
    EXPECT_TRUE(w->uo_kh->idw_kh->readOnly());
    EXPECT_FALSE(grab(w, QStringLiteral("w_zl_rzgl_lease.png")).isEmpty());
    for (const QString &shown : formSight(w->dw_2).inSight + formSight(w->dw_2).cut)
        EXPECT_FALSE(shown.startsWith(QStringLiteral("t_14"))) << "the lease form's spare text stays beyond its edge";

    responder.answer(2, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(value("select fdb_scbs from tb_zl_zljlb where fds_zlbm = ?", {kLease}), QStringLiteral("0"));
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(value("select fdb_scbs from tb_zl_zljlb where fds_zlbm = ?", {kLease}), QStringLiteral("1"));
    EXPECT_EQ(value("select fdb_scbs from tb_zl_khdab where fds_khbm = ?", {kTenant}), QStringLiteral("1"));
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_TRUE(w->dw_2->getItemString(1, QStringLiteral("fds_zlbm")).isEmpty());
    EXPECT_EQ(responder.beeps(), 1);
    // Without a lease the room still shows its own number and areas, ready for the next lease.
    EXPECT_EQ(text(w->dw_2, "t_fjh"), QStringLiteral("1-101"));
    EXPECT_EQ(text(w->dw_2, "t_jzmj"), QStringLiteral("88.50"));
    EXPECT_EQ(text(w->dw_2, "t_tnmj"), QStringLiteral("0.50"));
    room(w, QStringLiteral("1-102"));
    EXPECT_EQ(text(w->dw_2, "t_fjh"), QStringLiteral("1-102"));
    EXPECT_EQ(text(w->dw_2, "t_jzmj"), QStringLiteral("0.00"));
    EXPECT_EQ(text(w->dw_2, "t_tnmj"), QStringLiteral("60.00"));
}

// The lease page's delete and a move-in under the lease on two workstations, in the three orders:
// never a resident under a deleted lease, each refusal the console's own text.
class ConsoleLeaseTiesDb : public ConsoleDb {
protected:
    void tie(TieOrder order)
    {
        w_zl_rzgl *w = openConsole();
        ASSERT_TRUE(w);
        page(w, w->tabpage_3);
        room(w, QStringLiteral("1-101"));
        ASSERT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_zlbm")).trimmed(), kLease);
        std::unique_ptr<Transaction> other = secondConnection();
        const ParentRow lease{QStringLiteral("tb_zl_zljlb"), QStringLiteral("fds_zlbm = ?"), {kLease}};
        // The other workstation's move-in writes the lease as the console's does.
        const TieSide moveIn{[&] {
                                 responder.answer(1, QStringLiteral("该租赁合同已被其他操作员删除（或修改），不能保存！"));
                                 ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
                             },
                             savingUnder(lease,
                                         {QStringLiteral("update tb_zl_zljlb set fdb_zhbs = 1 where fds_zlbm = ? and fdb_scbs = 0"),
                                          QStringLiteral("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_zlbm, fdb_zhbs, fdb_hzbs, "
                                                         "fds_rzlx, fdb_scbs) values ('0012026120199', 'KH00100001', '001001001001', ?, 1, 1, '1', 0)")},
                                         {kLease})};
        const TieSide remove{[&] {
                                 expectDeleteRefused(responder, [&] { ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del"))); },
                                                     QStringLiteral("该客户已经入住，只能办理退房手续!"));
                             },
                             deletingGuarded(lease, QStringLiteral("select count(*) from tb_zl_rzdjb where fds_zlbm = ? and fdb_scbs = 0"),
                                             {QStringLiteral("update tb_zl_zljlb set fdb_scbs = 1 where fds_zlbm = ?")}, {kLease})};
        EXPECT_EQ(runTie(order, *other, moveIn, remove), 0);
        const QString state = value("select fdb_scbs from tb_zl_zljlb where fds_zlbm = ?", {kLease});
        const QString residents = value("select count(*) from tb_zl_rzdjb where fds_zlbm = ? and fdb_scbs = 0", {kLease});
        EXPECT_EQ(state + residents, tieSaveWins(order) ? QStringLiteral("01") : QStringLiteral("10"));
        EXPECT_EQ(value("select count(*) from tb_zl_rzdjb r where r.fdb_scbs = 0 and not exists "
                        "(select 1 from tb_zl_zljlb l where l.fds_zlbm = r.fds_zlbm and l.fdb_scbs = 0)"),
                  QStringLiteral("0"));
        EXPECT_FALSE(sqlca().inTransaction());
        EXPECT_EQ(responder.pending(), 0);
    }
};

TEST_F(ConsoleLeaseTiesDb, AMoveInBeingSavedRefusesTheLeasesDelete) { tie(TieOrder::SaveOpenWhileDeleting); }
TEST_F(ConsoleLeaseTiesDb, AMoveInUnderALeaseDeletedBeforeIsRefused) { tie(TieOrder::DeleteCommittedFirst); }
TEST_F(ConsoleLeaseTiesDb, AMoveInWhileTheLeasesDeleteIsOpenIsRefused) { tie(TieOrder::DeleteOpenWhileSaving); }

// 入住抄表 from the registration page while another workstation moves the resident out and deletes
// the room: a start reading saved after the delete, or while it is open, is refused with the room's
// text once, nothing is stored and the typed row stays. The reading saved first is kept as the
// room's history.
class ConsoleStartReadingTieDb : public ConsoleDb {
protected:
    void tie(TieOrder order)
    {
        execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
                "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0)");
        w_zl_rzgl *w = openConsole();
        ASSERT_TRUE(w);
        room(w, QStringLiteral("1-101"));
        ASSERT_EQ(w->dw_1->rowCount(), 1);
        std::unique_ptr<Transaction> other = secondConnection();
        const auto removeRoom = [](Transaction &t) {
            return t.execute(QStringLiteral("update tb_zl_rzdjb set fdb_scbs = 1 where fds_fcbm = ?"), {kRoom}) == 0
                   && t.execute(QStringLiteral("update tb_zl_fczlb set fdb_scbs = 1 where fds_fcbm = ?"), {kRoom}) == 0;
        };
        const QString gone = QStringLiteral("该房间已被其他操作员删除（或修改），不能保存！");
        bool ran = false;
        responder.onWindow(QStringLiteral("w_zl_rzgl_cb"), [&](ui::Window *cb) {
            ran = true;
            ASSERT_TRUE(click(cb, QStringLiteral("cb_4")));
            ASSERT_TRUE(enterInCell(cb, QStringLiteral("dw_1"), 1, QStringLiteral("fds_ejfybm"), QStringLiteral("水")));
            ASSERT_TRUE(enterInCell(cb, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_csds"), QStringLiteral("12.5")));
            std::unique_ptr<OtherWorkstation> theirs;
            if (order == TieOrder::SaveOpenWhileDeleting) {
                ASSERT_TRUE(click(cb, QStringLiteral("cb_1")));
                EXPECT_EQ(saveRetrying(*other, [&] { return removeRoom(*other); }), 0);
            } else {
                theirs = std::make_unique<OtherWorkstation>(*other, removeRoom, std::chrono::milliseconds(700));
                if (order == TieOrder::DeleteCommittedFirst) {
                    ASSERT_EQ(theirs->finish(), 0);
                }
                responder.answer(1, gone);
                ASSERT_TRUE(click(cb, QStringLiteral("cb_1")));
                EXPECT_EQ(theirs->finish(), 0);
                EXPECT_EQ(cellText(cb, QStringLiteral("dw_1"), 1, QStringLiteral("fdn_csds")), QStringLiteral("12.50"));
            }
            EXPECT_EQ(responder.pending(), 0);
            cb->forceClose();
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_TRUE(ran);
        EXPECT_EQ(value("select fdb_scbs from tb_zl_fczlb where fds_fcbm = ?", {kRoom}), QStringLiteral("1"));
        QStringList readings;
        auto c = reader().open(QStringLiteral("select fds_fcbm, fds_ejfybm, fdn_csds, fds_khbm from tb_zl_cbdsb"));
        while (c->fetch() == 0)
            readings << QStringList{c->value(0).toString(), c->value(1).toString(), c->value(2).toString(), c->value(3).toString()}
                            .join(QLatin1Char('|'));
        EXPECT_EQ(readings, tieSaveWins(order) ? QStringList{"001001001001|001002001|12.50|KH00100001"} : QStringList{});
        EXPECT_FALSE(sqlca().inTransaction());
    }
};

TEST_F(ConsoleStartReadingTieDb, AReadingSavedBeforeTheRoomsDeleteIsKept) { tie(TieOrder::SaveOpenWhileDeleting); }
TEST_F(ConsoleStartReadingTieDb, AReadingUnderARoomDeletedBeforeIsRefused) { tie(TieOrder::DeleteCommittedFirst); }
TEST_F(ConsoleStartReadingTieDb, AReadingWhileTheRoomsDeleteIsOpenIsRefused) { tie(TieOrder::DeleteOpenWhileSaving); }

struct RightsCase {
    const char *name;
    QStringList rights;
    bool lease, history, moveOut, moveIn;
};

class ConsoleRightsDb : public ConsoleDb, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(ConsoleRightsDb, ShowThePagesAndKeepTheButtonsOffThatTheOperatorLacks)
{
    const RightsCase &c = GetParam();
    w_zl_rzgl *w = openConsole(c.rights);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tab_1->isPageVisible(w->tabpage_3), c.lease);
    EXPECT_EQ(w->tab_1->isPageVisible(w->tabpage_4), c.history);
    EXPECT_EQ(w->tab_1->isPageVisible(w->tabpage_5), c.moveOut);
    room(w, QStringLiteral("1-101"));
    w->tab_1->selectTab(3);
    processEvents();
    // The lease's tenant has not moved in: the move-in button by its right, the others off.
    EXPECT_EQ(w->cb_8->isEnabled(), c.moveIn);
    for (QWidget *b : std::initializer_list<QWidget *>{w->cb_7, w->cb_xzyj, w->cb_xgyj, w->cb_scyj})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rights, ConsoleRightsDb,
    ::testing::Values(RightsCase{"all", kAllRights, true, true, true, true},
                      RightsCase{"none", {QStringLiteral("01_03_01")}, false, false, false, false},
                      RightsCase{"leasePageWithoutItsButtons", {QStringLiteral("01_03_16"), QStringLiteral("01_03_23")}, true,
                                 false, true, false}),
    [](const ::testing::TestParamInfo<RightsCase> &i) { return std::string(i.param.name); });

// Buttons the moved-in tenant's lease switches on stay off for an operator without their rights,
// after the move-in and when the list is read again.
TEST_F(ConsoleDb, ATenantsMoveInSwitchesOnOnlyTheButtonsTheOperatorHolds)
{
    w_zl_rzgl *w = openConsole({QStringLiteral("01_03_01"), QStringLiteral("01_03_16"), QStringLiteral("01_03_17"),
                                QStringLiteral("01_03_18")});
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    page(w, w->tabpage_3);
    ASSERT_TRUE(w->cb_8->isEnabled());
    const auto heldOnly = [&](const char *when) {
        EXPECT_FALSE(w->cb_8->isEnabled()) << when;
        EXPECT_TRUE(w->cb_7->isEnabled()) << when;
        for (QWidget *b : std::initializer_list<QWidget *>{w->cb_xzyj, w->cb_xgyj, w->cb_scyj})
            EXPECT_FALSE(b->isEnabled()) << when << ' ' << b->objectName().toStdString();
    };
    responder.answer(1, QStringLiteral("入住成功...!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_8")));
    EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(QLatin1Char('\n')).toStdString();
    heldOnly("after the move-in");
    room(w, QStringLiteral("1-102"));
    room(w, QStringLiteral("1-101"));
    heldOnly("read again");
}

TEST_F(ConsoleDb, TheHistoryPageFindsTheFormerCustomersOfTheChosenLevel)
{
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_qcyy) values "
            "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 1, '到期')");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    project(w);
    page(w, w->tabpage_4);
    EXPECT_EQ(w->idw_main, w->dw_5);
    EXPECT_FALSE(menuOn(w, "m_operation_add"));
    ASSERT_EQ(w->dw_5->rowCount(), 1);
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("fds_khmc")).trimmed(), QStringLiteral("王五"));
    EXPECT_EQ(w->dw_5->getItemText(1, QStringLiteral("fds_khxb")).trimmed(), QStringLiteral("女"));
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("tb_zl_rzdjb_fds_qcyy")).trimmed(), QStringLiteral("到期"));
    EXPECT_EQ(w->st_7->text(), QStringLiteral("管理区域："));
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("花园"));
    EXPECT_EQ(w->sle_3->text(), QStringLiteral("001001"));
    room(w, QStringLiteral("1-102"));
    EXPECT_EQ(w->dw_5->rowCount(), 0);
    EXPECT_EQ(w->st_7->text(), QStringLiteral("房间编号："));
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("1-102"));
}

TEST_F(ConsoleDb, ALeaseDepositIsDeletedOnlyWhileUnpaidAndOnlyWhenItIsADepositOfTheLease)
{
    // The tenant lives in the room; the lease carries two deposits, one part paid, and a rent.
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs, fds_zlbm) values "
            "('001202612010001', 'KH00100001', '001001001001', '1', 1, 1, 0, '001202612010001')");
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_zlbm) values "
            "('0012026120100001', '00100001', '001001001001', '202612', '001003001', 500, '2026-12-01', '001202612010001'), "
            "('0012026120100002', '00100001', '001001001001', '202612', '001003001', 300, '2026-12-01', '001202612010001'), "
            "('0012026120100003', '00100001', '001001001001', '202612', '001001005', 1500, '2026-12-01', '001202612010001')");
    execute("insert into tb_cw_skzd (fds_sklsh, fds_sjh, fds_zhbm, fds_fcbm, fds_sjzt) values ('001202612010001', 'S0001', '00100001', "
            "'001001001001', '0')");
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values "
            "('00120261201000011', '001202612010001', '001003001', 100, '0012026120100002')");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_3);
    room(w, QStringLiteral("1-101"));
    EXPECT_FALSE(w->cb_8->isEnabled()) << "moved in";
    ASSERT_EQ(w->dw_yj->rowCount(), 3);
    EXPECT_EQ(w->dw_yj->describe(QStringLiteral("fdn_sqje.width")), QStringLiteral("331"));
    const auto rowOf = [w](const char *ysbm) {
        for (int r = 1; r <= w->dw_yj->rowCount(); ++r)
            if (w->dw_yj->getItemString(r, QStringLiteral("fds_ysbm")).trimmed() == QLatin1String(ysbm))
                return r;
        return 0;
    };
    const auto pick = [&](const char *ysbm) {
        ASSERT_GT(rowOf(ysbm), 0) << ysbm;
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_yj"), rowOf(ysbm), QStringLiteral("fdn_ysje")));
        processEvents();
    };
    const auto stored = [this](const char *ysbm) {
        return value("select count(*) from tb_cw_ysmxb where fds_ysbm = ?", {QString::fromLatin1(ysbm)}) == u"1";
    };

    pick("0012026120100002");
    EXPECT_FALSE(w->cb_scyj->isEnabled()) << "a deposit with a payment";
    pick("0012026120100001");
    EXPECT_TRUE(w->cb_scyj->isEnabled());

    // Paid since the list was read: the delete reads the payments again.
    execute("insert into tb_cw_skmx (fds_skmxbm, fds_sklsh, fds_ejfybm, fdn_mxje, fds_ysbm) values "
            "('00120261201000012', '001202612010001', '001003001', 50, '0012026120100001')");
    responder.answer(1, QStringLiteral("真的要删除该项押金吗?")).answer(1, QStringLiteral("该项押金已经付款，不能删除"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_scyj")));
    EXPECT_TRUE(stored("0012026120100001"));
    execute("delete from tb_cw_skmx where fds_skmxbm = '00120261201000012'");

    responder.answer(2, QStringLiteral("真的要删除该项押金吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_scyj")));
    EXPECT_TRUE(stored("0012026120100001"));
    responder.answer(1, QStringLiteral("真的要删除该项押金吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_scyj")));
    EXPECT_FALSE(stored("0012026120100001"));
    EXPECT_EQ(w->dw_yj->rowCount(), 2);
    EXPECT_EQ(rowOf("0012026120100001"), 0);

    // The rent carries the lease code but is no deposit: it stays, and the operator is told.
    pick("0012026120100003");
    responder.answer(1, QStringLiteral("真的要删除该项押金吗?")).answer(1, QStringLiteral("删除失败...!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_scyj")));
    EXPECT_TRUE(stored("0012026120100003"));
    EXPECT_EQ(w->dw_yj->rowCount(), 2);
    EXPECT_EQ(responder.pending(), 0);

    // No month-end yet for the project: no deposit can be raised.
    responder.answer(1, QStringLiteral("尚未进行‘初始月结’"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_xzyj")));
    EXPECT_EQ(responder.pending(), 0);
}

// 入住 and 删除押金 read their rights when clicked: taken away on a second workstation while the lease
// page stands, each refuses with the text once, before its question, and changes nothing; granted
// again, the same click moves the tenant in or deletes the unpaid 500.00 deposit.
TEST_F(ConsoleDb, MoveInAndTheDepositsDeleteReadTheirRightsAtTheClick)
{
    execute("insert into tb_cw_ysmxb (fds_ysbm, fds_zhbm, fds_fcbm, fds_yf, fds_ejfybm, fdn_ysje, fdd_ysrq, fds_zlbm) values "
            "('0012026120100001', '00100001', '001001001001', '202612', '001003001', 500, '2026-12-01', ?)",
            {kLease});
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_3);
    room(w, QStringLiteral("1-101"));
    const QStringList refused = {QStringLiteral("你没有此项操作权限，请与系统管理员联系！")};
    auto other = secondConnection();
    const auto grant = [&](const char *right, bool on) {
        ASSERT_EQ(other->execute(on ? QStringLiteral("insert into user_power (user_id, gn_mk_id, mk_id) values (?, ?, '01_03')")
                                    : QStringLiteral("delete from user_power where user_id = ? and gn_mk_id = ?"),
                                 {gs_czybm, QString::fromLatin1(right)}),
                  0);
        other->commit();
    };
    const auto livesThere = [this] {
        return value("select count(*) from tb_zl_rzdjb where fds_fcbm = '001001001001' and fdb_zhbs = 1 and fdb_scbs = 0");
    };
    const auto deposit = [this] { return value("select fdn_ysje from tb_cw_ysmxb where fds_ysbm = '0012026120100001'"); };
    struct Case {
        const char *button;
        const char *right;
        const char *question;   // asked once the right is held
        std::function<void()> before;
        std::function<bool()> unchanged;
    };
    // The move-in first: a deposit is deleted while its tenant lives there.
    const Case cases[] = {
        {"cb_8", "01_03_17", "入住成功...!", [] {}, [&] { return livesThere() == u"0"; }},
        {"cb_scyj", "01_03_21", "真的要删除该项押金吗?",
         [&] {
             ASSERT_TRUE(clickRow(w, QStringLiteral("dw_yj"), 1, QStringLiteral("fdn_ysje")));
             processEvents();
         },
         [&] { return Decimal::parse(deposit()) == Decimal::parse(QStringLiteral("500.00")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        c.before();
        ASSERT_TRUE(w->findChild<QWidget *>(QString::fromLatin1(c.button))->isEnabled());
        grant(c.right, false);
        responder.clear();
        responder.answer(1, refused.first());
        ASSERT_TRUE(click(w, QString::fromLatin1(c.button)));
        processEvents();
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), refused);
        EXPECT_TRUE(c.unchanged());
        grant(c.right, true);
        responder.clear();
        responder.answer(1, QString::fromUtf8(c.question));
        ASSERT_TRUE(click(w, QString::fromLatin1(c.button)));
        processEvents();
        EXPECT_EQ(responder.pending(), 0) << responder.messageTexts().join(u'|').toStdString();
        EXPECT_FALSE(c.unchanged());
    }
    EXPECT_EQ(livesThere(), QStringLiteral("1"));
    EXPECT_TRUE(deposit().isEmpty());
}

TEST_F(ConsoleDb, TheCustomerPageMakesTheChosenCustomerHeadOfTheRoomOnly)
{
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_yhzgx, fdb_scbs) values "
            "('KH00100002', '钱七', '0', '配偶', 0)");
    // 钱七 heads another room; that stays so.
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202612010001', 'KH00100001', '001001001001', '0', 1, 1, 0), "
            "('001202612010002', 'KH00100002', '001001001001', '2', 1, 0, 0), "
            "('001202612010003', 'KH00100002', '001001001002', '0', 1, 0, 0)");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_2);
    room(w, QStringLiteral("1-101"));
    EXPECT_EQ(w->idw_main, w->dw_4);
    ASSERT_EQ(w->dw_4->rowCount(), 2);
    int row = 0;
    for (int r = 1; r <= 2; ++r)
        if (w->dw_4->getItemString(r, QStringLiteral("tb_zl_khdab_fds_khbm")).trimmed() == u"KH00100002")
            row = r;
    ASSERT_TRUE(clickRow(w, QStringLiteral("dw_4"), row, QStringLiteral("tb_zl_khdab_fds_khmc")));
    ASSERT_TRUE(click(w, QStringLiteral("cb_6")));
    EXPECT_EQ(value("select fds_djbh from tb_zl_rzdjb where fdb_hzbs = 1 order by fds_djbh"), QStringLiteral("001202612010002"));
    EXPECT_EQ(value("select count(*) from tb_zl_rzdjb where fdb_hzbs = 1"), QStringLiteral("1"));
    EXPECT_EQ(value("select fds_yhzgx from tb_zl_khdab where fds_khbm = 'KH00100002'"), QStringLiteral("户主"));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

TEST_F(ConsoleDb, TheCustomerPageListsTheRoomsLiveFinalOccupantsOnly)
{
    execute("insert into tb_zl_khdab (fds_khbm, fds_khmc, fds_khlx, fds_yhzgx, fdb_scbs) values "
            "('KH00100002', '钱七', '0', '配偶', 0), ('KH00100003', '孙八', '0', '子女', 0), ('KH00100004', '周九', '0', '', 1)");
    // 孙八 is no final occupant; 周九's customer record is deleted.
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202612010001', 'KH00100001', '001001001001', '0', 1, 1, 0), "
            "('001202612010002', 'KH00100002', '001001001001', '2', 1, 0, 0), "
            "('001202612010003', 'KH00100003', '001001001001', '2', 0, 0, 0), "
            "('001202612010004', 'KH00100004', '001001001001', '2', 1, 0, 0)");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_2);
    room(w, QStringLiteral("1-101"));
    QStringList shown;
    for (int r = 1; r <= w->dw_4->rowCount(); ++r)
        shown << w->dw_4->getItemString(r, QStringLiteral("tb_zl_khdab_fds_khmc")).trimmed();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("王五"), QStringLiteral("钱七")}));
    EXPECT_FALSE(grab(w, QStringLiteral("w_zl_rzgl_customers.png")).isEmpty());
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

TEST_F(ConsoleDb, AnArrowKeyHeldInTheTreeReadsThePageOnceWhenReleased)
{
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202612010001', 'KH00100001', '001001001002', '0', 1, 1, 0)");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    int retrieved = 0;
    w->dw_1->on(QStringLiteral("retrieveend"), [&retrieved] { ++retrieved; });
    w->tv_1->setFocus();
    QTest::keyPress(w->tv_1, Qt::Key_Down);
    EXPECT_EQ(w->is_fcbm, QStringLiteral("001001001002"));
    EXPECT_EQ(retrieved, 0);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    QTest::keyRelease(w->tv_1, Qt::Key_Down);
    EXPECT_EQ(retrieved, 1);
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_djbh")).trimmed(), QStringLiteral("001202612010001"));
}

TEST_F(ConsoleDb, OpeningTheLeaseHandsTheDialogItsCodeAndTheSheetLeavesEditing)
{
    QStringList opened;
    const auto script = [&opened](ui::Window *d) {
        const gstru_cs &p = dynamic_cast<w_zl_rzgl_dj &>(*d).is_cs;
        opened << p.s.value(1) + QLatin1Char('|') + p.s.value(2);
        d->closeWithReturn(QString());
    };
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    page(w, w->tabpage_3);
    room(w, QStringLiteral("1-101"));
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), script);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("cz|") + kLease});
    EXPECT_FALSE(w->im_work->find(QStringLiteral("m_operation_modify"))->checked());

    // A room without a lease: a new one is added for it.
    execute("update tb_zl_zljlb set fdb_scbs = 1");
    room(w, QStringLiteral("1-101"));
    EXPECT_TRUE(menuOn(w, "m_operation_add"));
    EXPECT_FALSE(menuOn(w, "m_operation_modify"));
    responder.onWindow(QStringLiteral("w_zl_rzgl_dj"), script);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(opened.value(1), QStringLiteral("cz|add") + kRoom);
}

TEST_F(ConsoleDb, TheQueryCommandFindsARoomInTheConsolesTree)
{
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202612010001', 'KH00100001', '001001001002', '0', 1, 1, 0)");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    bool ran = false;
    responder.onWindow(QStringLiteral("w_zl_tree_fjcx"), [&](ui::Window *f) {
        ran = true;
        for (int i = 0; i < 3 && vq::test::text(f, QStringLiteral("ddlb_1")) != u"花园"; ++i)
            key(f, QStringLiteral("ddlb_1"), Qt::Key_Down);
        ASSERT_TRUE(type(f, QStringLiteral("sle_1"), QStringLiteral("102")));
        EXPECT_TRUE(click(f, QStringLiteral("cb_1")));
        EXPECT_TRUE(click(f, QStringLiteral("cb_2")));
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_query")));
    EXPECT_TRUE(ran);
    EXPECT_EQ(w->is_fcbm, QStringLiteral("001001001002"));
    // The page follows the room found.
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_djbh")).trimmed(), QStringLiteral("001202612010001"));
}

// The registration page shows each field of its form whole or not at all: none is cut by the
// page's edge.
TEST_F(ConsoleDb, TheRegistrationPageCutsNoFieldAtItsEdge)
{
    execute("insert into tb_zl_rzdjb (fds_djbh, fds_khbm, fds_fcbm, fds_rzlx, fdb_zhbs, fdb_hzbs, fdb_scbs) values "
            "('001202612010001', 'KH00100001', '001001001001', '0', 1, 1, 0)");
    w_zl_rzgl *w = openConsole();
    ASSERT_TRUE(w);
    room(w, QStringLiteral("1-101"));
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(formSight(w->dw_1).cut, QStringList());
}
