// The works-plan sheet opened from the main menu: its two fund pages with the first layouts, the
// record commands going to the current page's form, the moves, the lists' remembered row, the
// states of a page as it becomes current again, and the save item between plan and expenditures.
#include "carelib/FundsFixture.h"

#include "runtime/core/Message.h"

using namespace vq;
using namespace vq::test;

namespace {

class FundSheetDb : public FundsDb {
protected:
    void SetUp() override
    {
        FundsDb::SetUp();
        if (HasFatalFailure())
            return;
        addPlan(QStringLiteral("001001"), QStringLiteral("1"), QStringLiteral("P-1"), QStringLiteral("外墙"), QStringLiteral("001001"), QString(), QStringLiteral("1000"));
        addPlan(QStringLiteral("001002"), QStringLiteral("1"), QStringLiteral("P-2"), QStringLiteral("屋顶"), QStringLiteral("001002"), QString(), QStringLiteral("2000"));
        addPlan(QStringLiteral("001003"), QStringLiteral("1"), QStringLiteral("P-3"), QStringLiteral("西苑路面"), QStringLiteral("001003"), QString(), QStringLiteral("10"));
        addPlan(QStringLiteral("001004"), QStringLiteral("0"), QStringLiteral("B-1"), QStringLiteral("A座电梯"), QStringLiteral("001001"), QStringLiteral("001001001"), QStringLiteral("500"));
        addExpenditure(QStringLiteral("00100001"), QStringLiteral("001001"), QStringLiteral("300"));
        addExpenditure(QStringLiteral("00100002"), QStringLiteral("001004"), QStringLiteral("40"));
    }
};

TEST_F(FundSheetDb, OpensOnThePublicFundListedForTheOperatorsEstatesWithEachPagesFirstLayout)
{
    w_gz_fcdzx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    EXPECT_EQ(w->title(), QStringLiteral("房产大中修"));
    EXPECT_EQ(w->idw, w->dw_2);
    for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"}) {
        EXPECT_FALSE(item(w, n)->visible()) << n;
        EXPECT_FALSE(item(w, n)->toolbarItemVisible()) << n;
    }
    // 西苑 is not the operator's, nor is the building-fund plan on this page.
    ASSERT_EQ(w->dw_3->rowCount(), 2);
    EXPECT_EQ(w->dw_3->getItemString(2, QStringLiteral("fds_jhdh")), QStringLiteral("P-2"));
    EXPECT_EQ(planShown(w->dw_2), QStringLiteral("001001"));
    ASSERT_EQ(w->dw_dj->rowCount(), 1);
    EXPECT_EQ(w->dw_dj->getItemString(1, QStringLiteral("fds_bm")), QStringLiteral("00100001"));
    EXPECT_EQ(items(w), QStringLiteral("110/off"));
    EXPECT_TRUE(w->dw_2->readOnly());
    EXPECT_TRUE(w->dw_dj->readOnly());
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("fds_xmbm.width")), QStringLiteral("1029"));
    EXPECT_EQ(w->dw_2->describe(QStringLiteral("fds_dlbm.tabsequence")), QStringLiteral("0"));
    struct Column { const char *name; const char *publicFund; const char *buildingFund; };
    const Column columns[] = {{"dldh", "0", "1"}, {"fds_dlbm", "0", "1"}, {"fdn_bkje", "1", "0"}, {"ye", "1", "0"}, {"fdn_zcje", "1", "1"}};
    for (const Column &c : columns)
        EXPECT_EQ(w->dw_dj->describe(QString::fromLatin1(c.name) + QStringLiteral(".visible")), QLatin1String(c.publicFund)) << c.name;
    // The columns right of the hidden ones close up.
    auto follows = [](ui::DwControl *grid, const char *before, const char *after) {
        const QString b = QString::fromLatin1(before);
        return grid->describe(QString::fromLatin1(after) + QStringLiteral(".x")).toInt()
               == grid->describe(b + QStringLiteral(".x")).toInt() + grid->describe(b + QStringLiteral(".width")).toInt() + 9;
    };
    EXPECT_TRUE(follows(w->dw_dj, "fdd_syrq", "fdn_bkje"));
    EXPECT_TRUE(follows(w->dw_dj, "fdd_syrq", "fdn_bkje_t"));

    // Page 2 the first time: the empty row, read-only, nothing listed until its refresh.
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_EQ(w->idw, w->dw_1);
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(planShown(w->dw_1), QString());
    EXPECT_EQ(w->dw_4->rowCount(), 0);
    EXPECT_EQ(items(w), QStringLiteral("000/off"));
    EXPECT_TRUE(w->dw_1->readOnly() && w->dw_4->readOnly() && w->dw_5->readOnly());
    for (const Column &c : columns)
        EXPECT_EQ(w->dw_5->describe(QString::fromLatin1(c.name) + QStringLiteral(".visible")), QLatin1String(c.buildingFund)) << c.name;
    EXPECT_TRUE(follows(w->dw_5, "fds_dlbm", "fds_gcnr"));
    EXPECT_TRUE(follows(w->dw_5, "fdn_zcje", "fds_sqbh"));
    EXPECT_EQ(w->dw_1->describe(QStringLiteral("fds_dlbm.tabsequence")), QStringLiteral("40"));
    choose(w, "m_operation_refrash");
    ASSERT_EQ(w->dw_4->rowCount(), 1);
    EXPECT_EQ(planShown(w->dw_1), QStringLiteral("001004"));
    ASSERT_EQ(w->dw_5->rowCount(), 1);
    EXPECT_EQ(w->dw_5->getItemString(1, QStringLiteral("dldh")), QStringLiteral("1"));

    // "增加记录" goes to the current page's form.
    choose(w, "m_operation_add");
    EXPECT_EQ(w->dw_1->getItemString(1, QStringLiteral("fds_lx")), QStringLiteral("0"));
    EXPECT_EQ(w->dw_5->rowCount(), 0);
    w->tab_1->selectTab(1);
    processEvents();
    choose(w, "m_operation_add");
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_lx")), QStringLiteral("1"));
    EXPECT_EQ(w->dw_3->rowCount(), 2);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FundSheetDb, TheSheetKeepsItsOwnModulesRightsAfterAnotherModuleWasOpened)
{
    // The sheet's rights, and the renovation module on the menu without one of its own.
    frame = loginHolding(allRights() + QStringList{QStringLiteral("06_10_99")});
    w_gz_fcdzx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_二次装修")));
    processEvents();
    ASSERT_EQ(gs_mk_id, QStringLiteral("06_10"));
    ASSERT_NE(frame->activeSheet(), w);
    frame->activateSheet(w);
    processEvents();
    choose(w, "m_operation_modify");
    typeCell(w->dw_2, 1, QStringLiteral("fds_jhmc"), QStringLiteral("改过"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    choose(w, "m_operation_save");
    EXPECT_EQ(stored("select fds_jhmc from tb_zx_fcdzx where fds_jhbm = ?", {w->dw_3->getItemString(1, QStringLiteral("fds_jhbm"))}),
              QStringLiteral("改过"));
    EXPECT_EQ(items(w), QStringLiteral("110/off"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FundSheetDb, TheSuperUserKeepsEveryItemButTheThreeHiddenOnes)
{
    addSuperUser(QStringLiteral("PW0"));
    frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("pw0"));
    ASSERT_TRUE(frame);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_房产大中修")));
    processEvents();
    auto *w = dynamic_cast<w_gz_fcdzx *>(frame->activeSheet());
    ASSERT_TRUE(w);
    for (const char *n : {"m_operation_add", "m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_TRUE(item(w, n)->visible()) << n;
    for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"})
        EXPECT_FALSE(item(w, n)->visible() || item(w, n)->toolbarItemVisible()) << n;
}

TEST_F(FundSheetDb, MovesFollowTheSelectedPagesListAndAnEditIsAskedAboutFirst)
{
    for (int i = 5; i <= 14; ++i)
        addPlan(QStringLiteral("001%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("1"), QStringLiteral("P-%1").arg(i),
                QStringLiteral("计划%1").arg(i), QStringLiteral("001001"), QString(), QStringLiteral("1"));
    w_gz_fcdzx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_EQ(w->dw_3->rowCount(), 12);
    struct Step { const char *move; int row; };
    const Step steps[] = {{"m_move_last", 12}, {"m_move_next", 12}, {"m_move_prior", 11}, {"m_move_first", 1}, {"m_move_prior", 1}};
    for (const Step &s : steps) {
        choose(w, s.move);
        EXPECT_EQ(w->dw_3->getRow(), s.row) << s.move;
        EXPECT_EQ(planShown(w->dw_2), w->dw_3->getItemString(s.row, QStringLiteral("fds_jhbm"))) << s.move;
    }
    // An edit is asked about before the next plan is read over it: Cancel keeps the row and the
    // edit, No drops it, Yes saves it.
    const QString first = w->dw_3->getItemString(1, QStringLiteral("fds_jhbm"));
    const QString name = stored("select fds_jhmc from tb_zx_fcdzx where fds_jhbm = ?", {first});
    struct Case { int answer; int row; const char *shown; const char *stored; };
    for (const Case &c : {Case{3, 1, "改过", nullptr}, Case{2, 2, nullptr, nullptr}, Case{1, 2, nullptr, "改过"}}) {
        SCOPED_TRACE(c.answer);
        if (w->dw_3->getRow() != 1)
            choose(w, "m_move_first");
        if (w->dw_2->modifiedCount() == 0) {
            EXPECT_FALSE(item(w, "m_operation_modify")->checked());
            choose(w, "m_operation_modify");
            typeCell(w->dw_2, 1, QStringLiteral("fds_jhmc"), QStringLiteral("改过"));
        }
        EXPECT_TRUE(item(w, "m_operation_save")->enabled());
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存"));
        choose(w, "m_move_next");
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(w->dw_3->getRow(), c.row);
        EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_jhmc")),
                  c.shown ? QString::fromUtf8(c.shown) : w->dw_3->getItemString(2, QStringLiteral("fds_jhmc")));
        EXPECT_EQ(stored("select fds_jhmc from tb_zx_fcdzx where fds_jhbm = ?", {first}), c.stored ? QString::fromUtf8(c.stored) : name);
    }
    EXPECT_EQ(w->dw_2->modifiedCount(), 0);
    // The building list does not move with page 1's commands.
    w->tab_1->selectTab(2);
    processEvents();
    choose(w, "m_operation_refrash");
    choose(w, "m_move_next");
    EXPECT_EQ(w->dw_4->getRow(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FundSheetDb, EachListRemembersItsRowAsARetrievalStartsAndAnEmptiedListLeavesTheForm)
{
    w_gz_fcdzx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    // A click outside the rows changes nothing.
    w->dw_3->setRow(2);
    EXPECT_EQ(w->dw_3->trigger(QStringLiteral("clicked"), {0, 0, 0, QString()}).toInt(), 0);
    EXPECT_EQ(w->dw_3->getRow(), 2);
    EXPECT_EQ(w->dw_3->trigger(QStringLiteral("clicked"), {0, 0, 1, QString()}).toInt(), 1);
    EXPECT_EQ(w->dw_3->getRow(), 1);
    w->dw_3->setRow(2);
    QString atStart;
    w->dw_3->on(QStringLiteral("retrieveend"), [&] { atStart = w->dw_3->property("tag").toString(); });
    choose(w, "m_operation_refrash");
    EXPECT_EQ(atStart, QStringLiteral("2"));
    w->tab_1->selectTab(2);
    processEvents();
    w->dw_4->on(QStringLiteral("retrievestart"), [&] { atStart = w->dw_4->property("tag").toString(); });
    choose(w, "m_operation_refrash");
    EXPECT_EQ(atStart, QStringLiteral("0"));
    EXPECT_EQ(w->dw_4->property("tag").toString(), QString());

    // A plan another workstation deleted: the form shows its empty row, nothing to modify or delete.
    w->tab_1->selectTab(1);
    processEvents();
    choose(w, "m_move_first");
    execute("delete from tb_zx_fcdzx where fds_jhbm = '001002'");
    choose(w, "m_move_next");
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(planShown(w->dw_2), QString());
    EXPECT_EQ(items(w), QStringLiteral("000/off"));
    EXPECT_TRUE(w->dw_2->readOnly());
    // Another workstation deletes every plan: the list empties, the form keeps what it showed.
    choose(w, "m_move_first");
    execute("delete from tb_zx_zcjl");
    execute("delete from tb_zx_fcdzx");
    choose(w, "m_operation_refrash");
    EXPECT_EQ(w->dw_3->rowCount(), 0);
    EXPECT_EQ(planShown(w->dw_2), QStringLiteral("001001"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FundSheetDb, APageBecomingCurrentAgainSetsItsStateFromWhatItsFormHolds)
{
    w_gz_fcdzx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    w->tab_1->selectTab(2);
    processEvents();
    choose(w, "m_operation_refrash");
    w->tab_1->selectTab(1);
    processEvents();
    struct Case {
        const char *name;
        std::function<void()> before;   // on page 1, before it is left
        const char *state;              // modify/del/save and the edit mode once it is current again
        bool editable;
    };
    const Case cases[] = {
        {"browsing", [] {}, "110/off", false},
        {"changed and kept",
         [&] {
             choose(w, "m_operation_modify");
             typeCell(w->dw_2, 1, QStringLiteral("fds_jhmc"), QStringLiteral("外墙翻新"));
         },
         "111/on", true},
        {"a new plan typed",
         [&] {
             responder.answer(2, QStringLiteral("数据已更改,是否保存"));
             choose(w, "m_operation_add");
             typeCell(w->dw_2, 1, QStringLiteral("fds_jhmc"), QStringLiteral("新计划"));
         },
         "000/off", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Page 2 shows a saved plan without changes: the edit mode closes there.
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_EQ(items(w), QStringLiteral("110/off"));
        w->tab_1->selectTab(1);
        processEvents();
        EXPECT_EQ(items(w), QLatin1String(c.state));
        EXPECT_EQ(w->dw_2->readOnly(), !c.editable);
    }
    EXPECT_EQ(w->dw_2->getItemString(1, QStringLiteral("fds_jhmc")), QStringLiteral("新计划"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(FundSheetDb, TheSaveItemSavesThePlanWhenItChangedAndOtherwiseTheExpenditures)
{
    w_gz_fcdzx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    // Typing in the grid offers the save, which is the expenditures' while the plan has no change.
    choose(w, "m_operation_modify");
    EXPECT_FALSE(w->dw_dj->readOnly());
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    typeCell(w->dw_dj, 1, QStringLiteral("fds_gcnr"), QStringLiteral("未存"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    // A change of the plan still in the edit box saves the plan alone.
    w->dw_2->setFocus();
    w->dw_2->setRow(1);
    w->dw_2->setColumn(QStringLiteral("fds_jhmc"));
    w->dw_2->setText(QStringLiteral("外墙翻新"));
    choose(w, "m_operation_save");
    EXPECT_EQ(stored("select fds_jhmc from tb_zx_fcdzx where fds_jhbm = '001001'"), QStringLiteral("外墙翻新"));
    EXPECT_EQ(stored("select fds_gcnr from tb_zx_zcjl where fds_bm = '00100001'"), QStringLiteral("防水"));
    EXPECT_EQ(items(w), QStringLiteral("110/off"));
    EXPECT_TRUE(w->dw_2->readOnly());
    EXPECT_EQ(w->dw_3->getItemString(1, QStringLiteral("fds_jhmc")), QStringLiteral("外墙翻新"));
    // The expenditure edit waits for a save of its own.
    choose(w, "m_operation_modify");
    typeCell(w->dw_dj, 1, QStringLiteral("fds_gcnr"), QStringLiteral("再改"));
    choose(w, "m_operation_save");
    EXPECT_EQ(stored("select fds_gcnr from tb_zx_zcjl where fds_bm = '00100001'"), QStringLiteral("再改"));
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
