// The return page's states as the operator moves through it: the list, the return shown, edit mode
// and the menu items and buttons that follow them.
#include "matlib/returns/ReturnsFixture.h"

using namespace vq;
using namespace vq::test;

namespace {

class ReturnPageDb : public ReturnsDb {};

TEST_F(ReturnPageDb, TheStateFollowsTheReturnShownAndEditMode)
{
    storeReturn(QStringLiteral("C00100001"), QStringLiteral("CK-1"), 0, {QStringLiteral("1"), QStringLiteral("2")});
    storeReturn(QStringLiteral("C00100002"), QStringLiteral("CK-2"), 1, {QStringLiteral("1")});
    storeReturn(QStringLiteral("C00100003"), QStringLiteral("CK-3"), 0, {QStringLiteral("1")});
    w_wl_wlgl *w = openReturns();
    ASSERT_TRUE(w);
    auto choose = [&](const char *number) {
        const int row = w->dw_4->find(QStringLiteral("trim(fds_rcdh) = '%1'").arg(QLatin1String(number)), 1, w->dw_4->rowCount());
        ASSERT_GT(row, 0) << number;
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_4"), row, QStringLiteral("fds_rcdh")));
    };
    auto turnBack = [&] {
        w->tab_1->selectTab(6);
        processEvents();
        w->tab_1->selectTab(2);
        processEvents();
    };
    auto modify = [&] { ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify"))); };
    struct Case {
        const char *what;
        std::function<void()> act;
        const char *shown;  // the key in the header
        bool modify, del, save, ticked, readOnly, lineButtons, confirm;
    };
    const Case cases[] = {
        {"first visit", [] {}, "", false, false, false, false, true, false, false},
        {"a saved open return", [&] {
             ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
             choose("CK-1");
         }, "C00100001", true, true, false, false, true, false, false},
        {"edit on", modify, "C00100001", true, true, false, true, false, true, true},
        {"edit off", modify, "C00100001", true, true, false, false, true, false, true},
        {"confirmed", [&] { choose("CK-2"); }, "C00100002", false, false, false, false, true, false, false},
        {"another return while the header's change is pending, not saved", [&] {
             choose("CK-1");
             modify();
             typeCell(w->dw_ck, 1, QStringLiteral("fds_bz"), QStringLiteral("未存"));
             responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
             choose("CK-3");
         }, "C00100003", true, true, false, false, true, false, false},
        {"turned back with a line change, the tick set", [&] {
             modify();
             typeCell(w->dw_ckmx, 1, QStringLiteral("fdn_sl"), QStringLiteral("0.5"));
             turnBack();
         }, "C00100003", true, true, true, true, false, false, false},
        {"turned back with the change, the tick off", [&] {
             modify();
             turnBack();
         }, "C00100003", true, true, true, true, false, true, true},
        {"turned back with nothing pending, the tick set", [&] {
             responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
             choose("CK-1");
             modify();
             turnBack();
         }, "C00100001", true, true, false, false, true, false, false},
        {"a new return", [&] { ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add"))); }, "", false, false, false, false, false,
         true, false},
        // Never stored: typed on as begun, nothing to tick and nothing to confirm yet.
        {"a new return with a line, turned back", [&] {
             setField(w->dw_ck, QStringLiteral("fds_gysbm"), QStringLiteral("0010001"));
             addReturnLine(w, "M01", "R00100001", "1");
             turnBack();
         }, "", false, false, true, false, false, true, false},
        {"a return deleted meanwhile", [&] {
             secondConnection()->execute(QStringLiteral("delete from tb_wl_rckzb where fds_kcbm = 'C00100003'"));
             responder.answer(2, QStringLiteral("数据已更改,是否保存"));
             ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
             // The new return holds only what it was begun with: left without a question.
             choose("CK-3");
         }, nullptr, false, false, false, false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        if (c.shown) {
            ASSERT_EQ(w->dw_ck->rowCount(), 1);
            EXPECT_EQ(shownIn(w->dw_ck, 1, "fds_kcbm"), QLatin1String(c.shown));
        } else {
            EXPECT_EQ(w->dw_ck->rowCount(), 0);
        }
        EXPECT_EQ(item(w, "m_operation_modify")->enabled(), c.modify);
        EXPECT_EQ(item(w, "m_operation_del")->enabled(), c.del);
        EXPECT_EQ(item(w, "m_operation_save")->enabled(), c.save);
        EXPECT_EQ(item(w, "m_operation_modify")->checked(), c.ticked);
        EXPECT_EQ(w->dw_ck->readOnly(), c.readOnly);
        EXPECT_EQ(w->dw_ckmx->readOnly(), c.readOnly);
        EXPECT_TRUE(w->dw_4->readOnly());
        for (ui::CommandButton *b : {w->cb_4, w->cb_5, w->cb_6})
            EXPECT_EQ(b->isEnabled(), c.lineButtons) << b->objectName().toStdString();
        EXPECT_EQ(w->cb_ck->isEnabled(), c.confirm);
        EXPECT_EQ(responder.pending(), 0);
    }
    // The change dropped with CK-1 was never written.
    EXPECT_EQ(stored("select coalesce(fds_bz, '') from tb_wl_rckzb where fds_kcbm = 'C00100001'").trimmed(), QString());
    EXPECT_EQ(responder.messages().size(), 3);
}

} // namespace
