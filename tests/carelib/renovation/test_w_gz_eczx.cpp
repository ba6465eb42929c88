// The renovation sheet opened from the main menu: the list and the form of the selected
// application, the pages it opens, a new application checked and numbered, the deletes and their
// refusals, and the save question before another application is selected.
#include "carelib/RenovationFixture.h"
#include "support/DeclaredSaves.h"

#include "carelib/renovation/w_zx_zxdw.h"
#include "main/kit/uo_datawindow.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"

#include <QApplication>
#include <QMouseEvent>

using namespace vq;
using namespace vq::test;

namespace {

class RenovationSheetDb : public RenovationDb {};

TEST_F(RenovationSheetDb, TheListShowsEveryApplicationAndTheFormTheSelectedOne)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("002000005"), QStringLiteral("换窗"));
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->dw_sq->rowCount(), 2);
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zxfwnr")), QStringLiteral("刷墙"));
    EXPECT_TRUE(w->tabpage_1->isEnabled());
    EXPECT_FALSE(w->tab_1->isPageVisible(w->tabpage_4));
    for (const char *n : {"m_operation_addcopy", "m_operation_reselectrow", "m_operation_print"})
        EXPECT_FALSE(item(w, n)->visible()) << n;
    // The fee set-up button stands on the charges page only.
    struct Case { int page; bool button; };
    for (const Case &c : {Case{3, true}, Case{2, false}, Case{3, true}, Case{1, false}}) {
        w->tab_1->selectTab(c.page);
        processEvents();
        EXPECT_EQ(w->cb_2->isVisible(), c.button) << c.page;
    }
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zxfwnr")), QStringLiteral("换窗"));
    EXPECT_FALSE(shot(frame, QStringLiteral("w_gz_eczx.png")).isEmpty());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationSheetDb, ANewApplicationIsCheckedThenTakesTheNextCodeOfItsBusinessPoint)
{
    addApplication(QStringLiteral("001000041"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("002000077"), QStringLiteral("换窗"));
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    dw::DataStore *ds = w->dw_2->dataStore();
    ASSERT_EQ(ds->rowCount(), 1);
    EXPECT_FALSE(ds->getItem(1, QStringLiteral("fdd_sqrq")).isNull());
    EXPECT_FALSE(ds->getItem(1, QStringLiteral("fdd_zxqsrq")).isNull());
    EXPECT_TRUE(ds->getItem(1, QStringLiteral("fdd_zxjsrq")).isNull());
    EXPECT_FALSE(w->tabpage_1->isEnabled());

    // Each check stops the save in turn, nothing stored.
    struct Step { const char *column; const char *text; const char *message; };
    const Step steps[] = {
        {"fds_bz", "急", "装修范围及内容 为空值"},
        {"fds_zxfwnr", "厨房改造", nullptr},
        {"fdd_sqrq", "1900-01-01", "请输入申请日期!"},
        {"fdd_sqrq", "1900-01-02", "请输入申请客户!"},
        {"fds_xmbm", "花园", nullptr},
        {"fds_dlbm", "A座", nullptr},
        {"fds_fcbm", "1-101", nullptr},
        {"fds_khbm", "王五", "请输入装修单位!"},
    };
    for (const Step &s : steps) {
        if (s.column)
            typeCell(w->dw_2, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        if (!s.message)
            continue;
        responder.answer(1, QString::fromUtf8(s.message));
        message().DoubleParm = 0;
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(int(message().DoubleParm), 3) << s.message;
        EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb"), QStringLiteral("2"));
    }
    EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_khbm")), QStringLiteral("KH00100001"));
    // The contractor brings its licence; the licence can be typed over.
    typeCell(w->dw_2, 1, QStringLiteral("fds_dwbm"), QStringLiteral("好家装饰"));
    EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_zzhm")), QStringLiteral("LIC-1"));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zzhm"), QStringLiteral("LIC-9"));
    typeCell(w->dw_2, 1, QStringLiteral("fdn_gczj"), QStringLiteral("1234.5"));
    message().DoubleParm = 3;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 0);
    EXPECT_EQ(stored("select fds_sqbm from tb_zx_zxsqb where fds_zxfwnr = '厨房改造'"), QStringLiteral("001000042"));
    EXPECT_EQ(stored("select fds_czybm || '/' || fds_ywdbm || '/' || fds_zzhm || '/' || fds_khbm from tb_zx_zxsqb "
                     "where fds_sqbm = '001000042'"),
              QStringLiteral("00000009/001/LIC-9/KH00100001"));
    const auto cost = Decimal::fromVariant(reader().selectValue(QStringLiteral("select fdn_gczj from tb_zx_zxsqb where fds_sqbm = '001000042'")));
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->toString(2), QStringLiteral("1234.50"));
    // The list ends with it, and it is the selected application.
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(w->dw_1->getRow(), 3);
    EXPECT_EQ(w->dw_1->dataStore()->getItemString(3, QStringLiteral("fds_sqbm")), QStringLiteral("001000042"));
    EXPECT_TRUE(w->tabpage_1->isEnabled());
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationSheetDb, AUsedUpSequenceRefusesTheNewApplicationAndClosingAsksFirst)
{
    addApplication(QStringLiteral("001999999"), QStringLiteral("刷墙"));
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    dw::DataStore *ds = w->dw_2->dataStore();
    typeCell(w->dw_2, 1, QStringLiteral("fds_zxfwnr"), QStringLiteral("厨房改造"));
    // Choosing another project empties building, room and owner again.
    struct Step { const char *column; const char *text; const char *owner; const char *building; };
    for (const Step &s : {Step{"fds_xmbm", "花园", "", ""}, Step{"fds_dlbm", "A座", "", "001001001"},
                          Step{"fds_fcbm", "1-101", "", "001001001"}, Step{"fds_khbm", "王五", "KH00100001", "001001001"},
                          Step{"fds_xmbm", "花园", "", ""}}) {
        if (QLatin1String(s.column) == QLatin1String("fds_xmbm"))
            ds->setItem(1, QStringLiteral("fds_xmbm"), QStringLiteral(""));
        typeCell(w->dw_2, 1, QString::fromLatin1(s.column), QString::fromUtf8(s.text));
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_khbm")), QString::fromLatin1(s.owner)) << s.column;
        EXPECT_EQ(ds->getItemString(1, QStringLiteral("fds_dlbm")), QString::fromLatin1(s.building)) << s.column;
    }
    ds->setItem(1, QStringLiteral("fds_khbm"), QStringLiteral("KH00100001"));
    ds->setItem(1, QStringLiteral("fds_dwbm"), QStringLiteral("001001"));
    responder.answer(1, QStringLiteral("装修申请编码已用完，不能再增加申请单！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb"), QStringLiteral("1"));
    // Closing: Yes with the failing save keeps the sheet, Cancel keeps it, No closes.
    for (int answer : {1, 3}) {
        if (answer == 1)
            responder.answer(1, QStringLiteral("数据已更改,是否保存?")).answer(1, QStringLiteral("编码已用完"));
        else
            responder.answer(3, QStringLiteral("数据已更改,是否保存?"));
        w->close();
        processEvents();
        EXPECT_TRUE(w->isOpen()) << answer;
    }
    responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
    w->close();
    processEvents();
    EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

// Nothing listed: a refresh answered No leaves the new application behind, the form empty and closed.
TEST_F(RenovationSheetDb, ARefreshWithNothingListedDropsTheNewApplicationAnsweredNo)
{
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zxfwnr"), QStringLiteral("厨房改造"));
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_refrash")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    ASSERT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zxfwnr")), QString());
    EXPECT_FALSE(w->dw_2->hasPendingChanges());
    for (const char *n : {"m_operation_modify", "m_operation_del", "m_operation_save"})
        EXPECT_FALSE(item(w, n)->enabled()) << n;
    EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb"), QStringLiteral("0"));
}

TEST_F(RenovationSheetDb, AnItemTheOperatorHoldsNoRightToStaysOffWhateverTheFormAsks)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    // Modify and add, but neither save nor delete.
    w_gz_eczx *w = openSheet({QStringLiteral("06_10_01"), QStringLiteral("06_10_03")});
    ASSERT_TRUE(w);
    EXPECT_TRUE(item(w, "m_operation_modify")->enabled());
    EXPECT_FALSE(item(w, "m_operation_del")->enabled());
    EXPECT_FALSE(item(w, "m_operation_reselectrow")->visible());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_bz"), QStringLiteral("改过"));
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());
    responder.answer(2, QStringLiteral("数据已更改,是否保存"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationSheetDb, TheSheetKeepsItsOwnModulesRightsAfterAnotherModuleWasOpened)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    // The sheet's rights, and the fixed-asset module on the menu without one of its own.
    w_gz_eczx *w = openSheet(allRights() + QStringList{QStringLiteral("06_12_99")});
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_固定资产")));
    processEvents();
    ASSERT_EQ(gs_mk_id, QStringLiteral("06_12"));
    ASSERT_NE(frame->activeSheet(), w);
    frame->activateSheet(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_bz"), QStringLiteral("改过"));
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select fds_bz from tb_zx_zxsqb where fds_sqbm = '001000001'"), QStringLiteral("改过"));
    EXPECT_TRUE(item(w, "m_operation_del")->enabled());
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationSheetDb, AChargeAnotherWorkstationAddsBeforeTheDeleteIsWrittenIsToldAfterTheRollback)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    // The refusals are told with no transaction open (the responder fails a box inside one).
    struct Case { const char *meanwhile; const char *refusal; };
    for (const Case &c : {Case{"insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx) values ('001000010', '001000001', '03')",
                               "该申请单有收费记录,不能删除!"},
                          Case{"insert into tb_zx_zxbzb (fds_blbm, fds_sqbm) values ('001000001', '001000001')",
                               "该申请单有办证记录,不能删除!"}}) {
        SCOPED_TRACE(c.refusal);
        execute("delete from tb_zx_zxsfb");
        responder.answer(1, QStringLiteral("真的要删除吗?"), [&] { execute(QString::fromUtf8(c.meanwhile)); })
            .answer(1, QString::fromUtf8(c.refusal));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb"), QStringLiteral("1"));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_FALSE(sqlca().inTransaction());
    }
}

TEST_F(RenovationSheetDb, ADeleteIsRefusedByARenovationChargeOrAPermitAndOtherwiseConfirmed)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    execute("insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx) values ('001000009', '001000001', '09')");
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    struct Case { const char *setup; const char *message; int answer; const char *left; };
    const Case cases[] = {
        {"insert into tb_zx_zxsfb (fds_mxbm, fds_wjbm, fds_lx) values ('001000010', '001000001', '03')",
         "该申请单有收费记录,不能删除!", 0, "2"},
        {"delete from tb_zx_zxsfb where fds_lx = '03'", nullptr, 0, "2"},
        {"insert into tb_zx_zxbzb (fds_blbm, fds_sqbm) values ('001000001', '001000001')", "该申请单有办证记录,不能删除!", 0, "2"},
        {"delete from tb_zx_zxbzb", "真的要删除吗?", 2, "2"},
        {nullptr, "真的要删除吗?", 1, "1"},
    };
    for (const Case &c : cases) {
        if (c.setup)
            execute(QString::fromUtf8(c.setup));
        if (!c.message)
            continue;
        if (c.answer)
            responder.answer(c.answer, QString::fromUtf8(c.message));
        else
            responder.answer(1, QString::fromUtf8(c.message));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb"), QString::fromLatin1(c.left)) << c.message;
    }
    // The '09' row stayed and did not block; the list and form moved to the other application.
    EXPECT_EQ(stored("select fds_sqbm from tb_zx_zxsqb"), QStringLiteral("001000002"));
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_sqbm")), QStringLiteral("001000002"));

    // The last of the list leaves an empty form and closed pages.
    responder.answer(1, QStringLiteral("真的要删除吗?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select count(*) from tb_zx_zxsqb"), QStringLiteral("0"));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_FALSE(w->tabpage_1->isEnabled());
    EXPECT_EQ(w->tab_1->selectedTab(), 1);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationSheetDb, AMoveWithChangesAsksOnceAndCancelKeepsTheList)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_bz"), QStringLiteral("改过"));

    struct Case { int answer; int row; const char *remark; };
    // Cancel stays, and the next move asks again; Yes saves and moves; back on row 1, No moves on.
    for (const Case &c : {Case{3, 1, ""}, Case{3, 1, ""}, Case{1, 2, "改过"}}) {
        responder.answer(c.answer, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
        EXPECT_EQ(w->dw_1->getRow(), c.row);
        EXPECT_EQ(stored("select coalesce(fds_bz, '') from tb_zx_zxsqb where fds_sqbm = '001000001'"), QString::fromUtf8(c.remark));
    }
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_first")));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_bz"), QStringLiteral("不要"));
    responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_last")));
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_EQ(stored("select fds_bz from tb_zx_zxsqb where fds_sqbm = '001000001'"), QStringLiteral("改过"));
    EXPECT_EQ(responder.pending(), 0);
}

// After Cancel on a move, no change of the list's row slips through unasked: each kind of change
// asks again and Cancel keeps the row and the text still being typed.
TEST_F(RenovationSheetDb, EveryRowChangeAfterACancelAsksAgain)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    ASSERT_TRUE(typeInCell(w, QStringLiteral("dw_2"), 1, QStringLiteral("fds_bz"), QStringLiteral("改过")));
    const QString ask = QStringLiteral("数据已更改,是否保存?");
    // The mouse on a row of the list, whether or not the list then moves.
    const auto clickListRow = [w](int row) {
        QWidget *rows = w->dw_1->viewport();
        const QPointF at(w->dw_1->cellRect(row, QStringLiteral("fds_zxfwnr")).center());
        QMouseEvent press(QEvent::MouseButtonPress, at, rows->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rows, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, rows->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(rows, &release);
    };

    struct Case { const char *name; std::function<void()> move; };
    const Case moves[] = {
        {"m_move_next", [&] { ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next"))); }},
        {"click on row 2", [&] { clickListRow(2); }},
        {"arrow down", [&] { key(w, QStringLiteral("dw_1"), Qt::Key_Down); }},
        {"m_move_last", [&] { ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_last"))); }},
        {"toolbar next", [&] { ASSERT_TRUE(clickToolbar(frame, QStringLiteral("m_move_next"))); }},
    };
    for (const Case &c : moves) {
        SCOPED_TRACE(c.name);
        responder.clear();
        responder.answer(3, ask);
        c.move();
        processEvents();
        EXPECT_EQ(responder.messageTexts(), QStringList{ask});
        EXPECT_EQ(w->dw_1->getRow(), 1);
        w->dw_2->acceptText();
        EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_bz")), QStringLiteral("改过"));
        EXPECT_EQ(stored("select coalesce(fds_bz, '') from tb_zx_zxsqb where fds_sqbm = '001000001'"), QString());
    }
    // The answer the last one is given holds: Yes stores the remark once and moves on.
    responder.clear();
    responder.answer(1, ask);
    clickListRow(2);
    processEvents();
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_EQ(stored("select fds_bz from tb_zx_zxsqb where fds_sqbm = '001000001'"), QStringLiteral("改过"));
    EXPECT_EQ(w->dw_2->dataStore()->getItemString(1, QStringLiteral("fds_zxfwnr")), QStringLiteral("换窗"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationSheetDb, TheListAndTheGridKeepEveryOwnersNameWhileTheFormNarrowsItsOwn)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    addApplication(QStringLiteral("001000002"), QStringLiteral("换窗"));
    execute("update tb_zx_zxsqb set fds_khbm = 'KH00100002', fds_fcbm = '001001001002' where fds_sqbm = '001000002'");
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    const auto owner = [](ui::DwControl *dw, int row) {
        dw::DataStore *ds = dw->dataStore();
        return ds->lookupDisplay(ds->columnNumber(QStringLiteral("fds_khbm")), row);
    };
    const auto owners = [](ui::DwControl *dw) {
        dw::DataStore *child = nullptr;
        return dw->dataStore()->getChild(QStringLiteral("fds_khbm"), child) == 1 && child ? child->rowCount() : -1;
    };
    EXPECT_EQ(owners(w->dw_2), 2);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    // The room 1-102 has no live tenant: the form's applicants narrow to none.
    typeCell(w->dw_2, 1, QStringLiteral("fds_fcbm"), QStringLiteral("1-102"));
    EXPECT_EQ(owners(w->dw_2), 0);
    for (ui::DwControl *dw : {static_cast<ui::DwControl *>(w->dw_1), static_cast<ui::DwControl *>(w->dw_sq)}) {
        EXPECT_EQ(owners(dw), 2) << dw->objectName().toStdString();
        EXPECT_EQ(owner(dw, 1), QStringLiteral("王五")) << dw->objectName().toStdString();
        EXPECT_EQ(owner(dw, 2), QStringLiteral("赵六")) << dw->objectName().toStdString();
    }
    responder.answer(2, QStringLiteral("数据已更改,是否保存?"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_move_next")));
    EXPECT_EQ(owner(w->dw_1, 1), QStringLiteral("王五"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationSheetDb, ACodeAnotherWorkstationTookMeanwhileIsDrawnAgain)
{
    if (testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "the race needs a server that lets two writers in";
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    int inserts = 0;
    w->dw_2->on(QStringLiteral("sqlpreview"), [&](const QVariantList &a) {
        if (a.value(1).toInt() == int(dw::SqlKind::Insert) && ++inserts == 1) {
            EXPECT_EQ(other->execute("insert into tb_zx_zxsqb (fds_sqbm, fds_ywdbm) values ('001000001', '001')"), 0);
        }
        return 0;
    });
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    dw::DataStore *ds = w->dw_2->dataStore();
    typeCell(w->dw_2, 1, QStringLiteral("fds_zxfwnr"), QStringLiteral("厨房改造"));
    ds->setItem(1, QStringLiteral("fds_khbm"), QStringLiteral("KH00100001"));
    ds->setItem(1, QStringLiteral("fds_dwbm"), QStringLiteral("001001"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(inserts, 2);
    EXPECT_EQ(stored("select fds_sqbm from tb_zx_zxsqb where fds_zxfwnr = '厨房改造'"), QStringLiteral("001000002"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationSheetDb, TheApprovalAndAcceptancePagesSaveTheFormsRow)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    // A change typed on the form is pending on the approval page, which opens editable.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_bz"), QStringLiteral("先审"));
    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_TRUE(item(w, "m_operation_save")->enabled());
    EXPECT_TRUE(item(w, "m_operation_modify")->checked());
    EXPECT_FALSE(item(w, "m_operation_add")->enabled());
    typeCell(w->dw_sp, 1, QStringLiteral("fds_csr"), QStringLiteral("张三"));
    // Month 13 is refused without a message; the date stays empty.
    typeCell(w->dw_sp, 1, QStringLiteral("fdd_csrq"), QStringLiteral("2024-13-01"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select fds_bz || '/' || fds_csr from tb_zx_zxsqb"), QStringLiteral("先审/张三"));
    EXPECT_TRUE(reader().selectValue(QStringLiteral("select fdd_csrq from tb_zx_zxsqb")).isNull());
    EXPECT_EQ(w->dw_2->dataStore()->modifiedCount(), 0);
    EXPECT_FALSE(item(w, "m_operation_save")->enabled());

    // The refused month still in its field would keep the page: Escape takes it back first.
    w->dw_sp->cancelEdit();
    w->tab_1->selectTab(6);
    processEvents();
    EXPECT_FALSE(item(w, "m_operation_modify")->checked());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_ys, 1, QStringLiteral("fdn_kcje"), QStringLiteral("1234.5"));
    EXPECT_EQ(w->dw_ys->describe(QStringLiteral("Evaluate('string(fdn_kcje, \"###,##0.00\")', 1)")), QStringLiteral("1,234.50"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    const auto cut = Decimal::fromVariant(reader().selectValue(QStringLiteral("select fdn_kcje from tb_zx_zxsqb")));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->toString(2), QStringLiteral("1234.50"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationSheetDb, ARowAnotherWorkstationChangedMeanwhileIsNotOverwritten)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_2, 1, QStringLiteral("fds_zxfwnr"), QStringLiteral("刷墙加吊顶"));
    execute("update tb_zx_zxsqb set fds_zxfwnr = '别处改的'");
    responder.answer(1, QStringLiteral("保存数据失败!"));
    message().DoubleParm = 0;
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(int(message().DoubleParm), 3);
    EXPECT_EQ(stored("select fds_zxfwnr from tb_zx_zxsqb"), QStringLiteral("别处改的"));
    EXPECT_GT(w->dw_2->dataStore()->modifiedCount(), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(RenovationSheetDb, TheContractorRegisterNumbersRefusesAndRefreshesTheFormsDropDown)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    execute("insert into tb_zx_zxdwb (fds_dwbm, fds_dwmc, fds_ywdbm) values ('001007', '七号队', '001'), ('002009', '外点队', '002')");
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    const auto rowOf = [](ui::DwControl *dw, const QString &name) {
        for (int r = 1; r <= dw->rowCount(); ++r)
            if (dw->dataStore()->getItemString(r, QStringLiteral("fds_dwmc")) == name)
                return r;
        return 0;
    };
    bool seen = false;
    responder.onWindow(QStringLiteral("w_zx_zxdw"), [&](ui::Window *c) {
        auto *r = dynamic_cast<w_zx_zxdw *>(c);
        ASSERT_TRUE(r);
        seen = true;
        ASSERT_EQ(r->dw_1->rowCount(), 4);
        // Two new rows take 008 and 009 in row order; other business points do not count.
        for (const char *name : {"新一", "新二"}) {
            ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
            typeCell(r->dw_2, r->dw_2->rowCount(), QStringLiteral("fds_dwmc"), QString::fromUtf8(name));
        }
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        EXPECT_EQ(stored("select fds_dwbm from tb_zx_zxdwb where fds_dwmc = '新一'"), QStringLiteral("001008"));
        EXPECT_EQ(stored("select fds_dwbm from tb_zx_zxdwb where fds_dwmc = '新二'"), QStringLiteral("001009"));
        // An empty name blocks the save.
        ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
        responder.answer(1, QStringLiteral("请输入单位名称!"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        EXPECT_EQ(stored("select count(*) from tb_zx_zxdwb"), QStringLiteral("6"));
        typeCell(r->dw_2, r->dw_2->rowCount(), QStringLiteral("fds_dwmc"), QStringLiteral("新三"));
        // A contractor an application names is kept; one no application names goes after Yes.
        struct Case { const char *name; const char *message; int answer; const char *left; };
        for (const Case &k : {Case{"好家装饰", "该单位有装修记录,不能删除!", 1, "6"}, Case{"七号队", "真的要删除吗?", 2, "6"},
                              Case{"七号队", "真的要删除吗?", 1, "5"}}) {
            r->dw_1->setRow(rowOf(r->dw_1, QString::fromUtf8(k.name)));
            responder.answer(k.answer, QString::fromUtf8(k.message));
            ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
            EXPECT_EQ(stored("select count(*) from tb_zx_zxdwb"), QString::fromLatin1(k.left)) << k.name;
        }
        EXPECT_EQ(rowOf(r->dw_1, QStringLiteral("七号队")), 0);
        EXPECT_FALSE(shot(c, QStringLiteral("w_zx_zxdw.png")).isEmpty());
        // Closing with the pending row: Cancel stays, Yes saves and closes.
        responder.answer(3, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_4")));
        EXPECT_TRUE(r->isOpen());
        responder.answer(1, QStringLiteral("数据已更改,是否保存?"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_4")));
    });
    EXPECT_EQ(w->dw_2->pressButton(QStringLiteral("b_zxdw"), 1), 1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(stored("select fds_dwbm from tb_zx_zxdwb where fds_dwmc = '新三'"), QStringLiteral("001010"));
    dw::DataStore *child = nullptr;
    ASSERT_EQ(w->dw_2->dataStore()->getChild(QStringLiteral("fds_dwbm"), child), 1);
    ASSERT_TRUE(child);
    EXPECT_GT(child->find(QStringLiteral("fds_dwmc = '新三'"), 1, child->rowCount()), 0);
    EXPECT_EQ(responder.pending(), 0);
}

// The register's delete is written under the right its save reads (the sheet's 数据存盘): taken away
// from another workstation while the register stands, the delete is refused in the kit's words and
// the contractor stays; granted again, the same delete removes it.
TEST_F(RenovationSheetDb, TheContractorDeleteReadsTheSaveRightAtTheWrite)
{
    addApplication(QStringLiteral("001000001"), QStringLiteral("刷墙"));
    execute("insert into tb_zx_zxdwb (fds_dwbm, fds_dwmc, fds_ywdbm) values ('001007', '七号队', '001')");
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    const QString ask = QStringLiteral("真的要删除吗?");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    auto kept = [this] { return stored("select count(*) from tb_zx_zxdwb where fds_dwbm = '001007'"); };
    bool seen = false;
    responder.onWindow(QStringLiteral("w_zx_zxdw"), [&](ui::Window *c) {
        auto *r = dynamic_cast<w_zx_zxdw *>(c);
        ASSERT_TRUE(r);
        seen = true;
        revokeMeanwhile(QStringLiteral("06_10_02"));
        const int row = r->dw_1->find(QStringLiteral("fds_dwbm = '001007'"), 1, r->dw_1->rowCount());
        ASSERT_GT(row, 0);
        r->dw_1->setRow(row);
        responder.clear();
        responder.answer(1, ask).answer(1, noRight);
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(responder.messageTexts(), (QStringList{ask, noRight}));
        EXPECT_EQ(kept(), QStringLiteral("1"));

        grantMeanwhile(QStringLiteral("06_10_02"));
        responder.clear();
        r->dw_1->setRow(row);
        responder.answer(1, ask);
        ASSERT_TRUE(click(r, QStringLiteral("cb_2")));
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_FALSE(responder.messageTexts().contains(noRight));
        EXPECT_EQ(kept(), QStringLiteral("0"));
        r->close();
    });
    EXPECT_EQ(w->dw_2->pressButton(QStringLiteral("b_zxdw"), 1), 1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(responder.pending(), 0);
}

// An empty register opens on one blank row; 新增 adds a second under it, and the name check covers
// the blank row too: until it is named or the register closed, nothing is saved.
TEST_F(RenovationSheetDb, OnAnEmptyRegisterTheBlankRowNeedsItsNameToo)
{
    execute("delete from tb_zx_zxdwb");
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    bool seen = false;
    responder.onWindow(QStringLiteral("w_zx_zxdw"), [&](ui::Window *c) {
        auto *r = dynamic_cast<w_zx_zxdw *>(c);
        ASSERT_TRUE(r);
        seen = true;
        ASSERT_EQ(r->dw_2->rowCount(), 1);
        ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
        ASSERT_EQ(r->dw_2->rowCount(), 2);
        EXPECT_EQ(r->dw_1->getRow(), 2);
        typeCell(r->dw_2, 2, QStringLiteral("fds_dwmc"), QStringLiteral("宏达装饰"));
        responder.answer(1, QStringLiteral("请输入单位名称!"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        EXPECT_EQ(r->dw_2->getRow(), 1);
        EXPECT_EQ(r->dw_2->getColumnName(), QStringLiteral("fds_dwmc"));
        EXPECT_EQ(stored("select count(*) from tb_zx_zxdwb"), QStringLiteral("0"));
        // Named, both are stored in row order.
        typeCell(r->dw_2, 1, QStringLiteral("fds_dwmc"), QStringLiteral("永安装修"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_3")));
        EXPECT_EQ(stored("select fds_dwbm from tb_zx_zxdwb where fds_dwmc = '永安装修'"), QStringLiteral("001001"));
        EXPECT_EQ(stored("select fds_dwbm from tb_zx_zxdwb where fds_dwmc = '宏达装饰'"), QStringLiteral("001002"));
        ASSERT_TRUE(click(r, QStringLiteral("cb_4")));
    });
    EXPECT_EQ(w->dw_2->pressButton(QStringLiteral("b_zxdw"), 1), 1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("请输入单位名称!")});
    EXPECT_EQ(responder.pending(), 0);
}

// The register's save reads the renovation sheet's 数据存盘 right; its close asks its own question.
TEST_F(RenovationSheetDb, DeclaredSave_w_zx_zxdw)
{
    w_gz_eczx *w = openSheet();
    ASSERT_TRUE(w);
    processEvents();
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_zx_zxdw"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_zx_zxdw"), inside);
                               EXPECT_EQ(w->dw_2->pressButton(QStringLiteral("b_zxdw"), 1), 1);
                           },
                       .type =
                           [](ui::Window *d) {
                               auto *r = static_cast<w_zx_zxdw *>(d);
                               ASSERT_TRUE(click(r, QStringLiteral("cb_1")));
                               typeCell(r->dw_2, r->dw_2->rowCount(), QStringLiteral("fds_dwmc"), QStringLiteral("宏达装饰"));
                           },
                       .stored =
                           [this] {
                               return stored("select count(*) || '|' || max(fds_dwbm) || '|' || "
                                             "count(case when fds_dwmc = '宏达装饰' then 1 end) from tb_zx_zxdwb");
                           },
                       .before = QStringLiteral("2|001002|0"),
                       .after = QStringLiteral("3|001003|1"),
                       .closeButton = QStringLiteral("cb_4"),
                       .saveRight = QStringLiteral("06_10_02"),
                       .question = QStringLiteral("数据已更改,是否保存?")});
}

} // namespace
