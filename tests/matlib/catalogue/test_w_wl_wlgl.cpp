// The materials sheet opened from 材料管理: the first page, the commands reaching the page in front,
// the hidden items, the record moves at both ends, and edits kept on a page left and selected again.
#include "matlib/MaterialsFixture.h"

#include "main/kit/uo_datawindow.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

using namespace vq;
using namespace vq::test;

namespace {

class MaterialsSheetDb : public MaterialsDb {};

TEST_F(MaterialsSheetDb, OpensOnReceiptsAndSendsTheSheetCommandsToThePageInFront)
{
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("物料管理"));
    // The item keeps its own caption although the frame captions 06_07's items "物料管理".
    EXPECT_EQ(frame->menu()->find(QStringLiteral("m_材料管理"))->text(), QStringLiteral("材料管理"));
    EXPECT_EQ(frame->menu()->find(QStringLiteral("m_物料管理"))->text(), QStringLiteral("物料管理"));
    EXPECT_EQ(w->tab_1->selectedTab(), 1);
    EXPECT_EQ(w->idw_tab, w->dw_rk);
    EXPECT_EQ(w->idw_list, w->dw_3);
    for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"}) {
        EXPECT_FALSE(item(w, n)->visible()) << n;
        EXPECT_FALSE(item(w, n)->toolbarItemVisible()) << n;
    }
    // Each page in turn receives the commands; the state check runs on every selection.
    struct Page { int index; ui::DwControl *tab; ui::DwControl *list; };
    const Page pages[] = {{2, w->dw_ck, w->dw_4}, {3, w->dw_ll, w->dw_5}, {4, w->dw_tl, w->dw_6},
                          {7, w->dw_kc, w->dw_11}, {1, w->dw_rk, w->dw_3}};
    for (const Page &p : pages) {
        QStringList seen;
        for (const char *e : {"ue_ztjc", "ue_action_save", "ue_action_refresh"})
            p.tab->on(QString::fromLatin1(e), [&seen, e] { seen << QString::fromLatin1(e); });
        w->tab_1->selectTab(p.index);
        processEvents();
        EXPECT_EQ(w->idw_tab, p.tab) << p.index;
        EXPECT_EQ(w->idw_list, p.list) << p.index;
        // The save item as typing on the page enables it.
        w->enable("m_operation_save", true);
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
        EXPECT_EQ(seen.join(QLatin1Char(',')).toStdString(), "ue_ztjc,ue_action_save,ue_action_refresh") << p.index;
        for (const char *e : {"ue_ztjc", "ue_action_save", "ue_action_refresh"})
            p.tab->replace(QString::fromLatin1(e), [] {});
    }
    EXPECT_EQ(w->st_4->text(), QStringLiteral("退料明细单"));
    EXPECT_EQ(w->dw_12->windowTitle(), QStringLiteral("库存盘亏使用"));
    EXPECT_EQ(w->dw_13->windowTitle(), QStringLiteral("库存盘盈使用"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_wl_wlgl.png")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(MaterialsSheetDb, TheMovesStopAtBothEndsAndEditsStayWhenThePageIsLeft)
{
    addMaterial(QStringLiteral("00100001"), QStringLiteral("M01"), QStringLiteral("水泥"));
    addMaterial(QStringLiteral("00100002"), QStringLiteral("M02"), QStringLiteral("沙子"));
    addMaterial(QStringLiteral("00100003"), QStringLiteral("M03"), QStringLiteral("石子"));
    w_wl_wlgl *w = openSheet();
    ASSERT_TRUE(w);
    w->tab_1->selectTab(6);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    ASSERT_EQ(w->dw_2->rowCount(), 3);
    struct Move { const char *item; int row; const char *shown; };
    const Move moves[] = {{"m_move_last", 3, "石子"}, {"m_move_next", 3, "石子"}, {"m_move_prior", 2, "沙子"},
                          {"m_move_first", 1, "水泥"}, {"m_move_prior", 1, "水泥"}};
    for (const Move &m : moves) {
        ASSERT_TRUE(chooseMenu(w, QString::fromLatin1(m.item))) << m.item;
        EXPECT_EQ(w->dw_2->getRow(), m.row) << m.item;
        EXPECT_EQ(w->dw_cl->dataStore()->getItemString(1, QStringLiteral("fds_clmc")), QString::fromUtf8(m.shown)) << m.item;
    }
    // 修改数据 only flips the form's read-only property; typing there survives a visit elsewhere.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_FALSE(w->dw_cl->readOnly());
    typeCell(w->dw_cl, 1, QStringLiteral("fds_gg"), QStringLiteral("42.5"));
    w->tab_1->selectTab(5);
    processEvents();
    EXPECT_EQ(w->idw_tab, w->dw_da);
    w->tab_1->selectTab(6);
    processEvents();
    EXPECT_EQ(w->dw_cl->dataStore()->getItemString(1, QStringLiteral("fds_gg")), QStringLiteral("42.5"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    EXPECT_TRUE(w->dw_cl->readOnly());
    EXPECT_EQ(stored("select fds_gg from tb_wl_clsxb where fds_clbm = '00100001'"), QString());
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_TRUE(responder.messages().isEmpty());
}

// An operator holding this module's rights, and of 保安管理 only its reports (so that its menu item
// shows), opens 保安管理, then comes back to the sheet: its items still follow the rights of the
// module it was opened for.
TEST_F(MaterialsSheetDb, TheSheetKeepsItsOwnModulesRightsAfterAnotherModuleWasOpened)
{
    w_wl_wlgl *w = openSheet(allRights() + QStringList{QStringLiteral("06_02_07")});
    ASSERT_TRUE(w);
    w->tab_1->selectTab(5);
    processEvents();
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_保安管理")));
    processEvents();
    ASSERT_EQ(gs_mk_id, QStringLiteral("06_02"));
    ASSERT_NE(frame->activeSheet(), w);
    frame->activateSheet(w);
    processEvents();
    ASSERT_EQ(frame->activeSheet(), w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_da, 1, QStringLiteral("fds_gysbh"), QStringLiteral("S01"));
    typeCell(w->dw_da, 1, QStringLiteral("fds_gysmc"), QStringLiteral("建材行"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    message().DoubleParm = -1;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(stored("select fds_gysbm || '/' || fds_gysmc from tb_wl_gysb where fds_gysbh = 'S01'"), QStringLiteral("0010001/建材行"));
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_add"})
        EXPECT_TRUE(item(w, n)->enabled()) << n;
    // A right the operator does not hold stays off there too: printing, hidden and never enabled.
    w->enable("m_operation_print", true);
    EXPECT_FALSE(item(w, "m_operation_print")->enabled());
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
