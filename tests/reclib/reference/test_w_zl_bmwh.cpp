// The department window, opened from the main menu by an operator holding the module: departments
// saved with codes drawn at save and shown as a tree, the delete refusals, the receipt-number
// check, and the posts saved under their department.
#include "rentlib/RefDataFixture.h"

#include "fun/globals.h"
#include "main/kit/uo_datawindow.h"
#include "reclib/reference/w_zl_bmwh.h"
#include "runtime/core/Message.h"
#include "runtime/dw/DataStore.h"
#include "runtime/ui/Menu.h"
#include "support/OtherWorkstation.h"

using namespace vq;
using namespace vq::test;

namespace {

const QStringList kRights = {QStringLiteral("04_03_01"), QStringLiteral("04_03_02"), QStringLiteral("04_03_03"),
                             QStringLiteral("04_03_05")};

class DepartmentsDb : public RefDataDb {
protected:
    w_zl_bmwh *openWindow(const QStringList &rights = kRights)
    {
        frame = loginHolding(rights);
        if (!frame)
            return nullptr;
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_机构部门维护")));
        processEvents();
        EXPECT_EQ(gs_mk_id, QStringLiteral("04_03"));
        return dynamic_cast<w_zl_bmwh *>(frame->activeSheet());
    }
    // The tree's labels, indented by level, in tree order.
    static QStringList tree(w_zl_bmwh *w)
    {
        QStringList out;
        for (long h = w->tv_1->findItem(ui::TreeNavigation::RootTreeItem); h > 0;) {
            ui::TreeViewItem it;
            w->tv_1->getItem(h, it);
            out << QString(2 * (it.level - 1), QLatin1Char(' ')) + it.label;
            long next = w->tv_1->findItem(ui::TreeNavigation::ChildTreeItem, h);
            if (next <= 0) {
                for (long up = h; up > 0 && next <= 0; up = w->tv_1->findItem(ui::TreeNavigation::ParentTreeItem, up))
                    next = w->tv_1->findItem(ui::TreeNavigation::NextTreeItem, up);
            }
            h = next;
        }
        return out;
    }
    long itemOf(w_zl_bmwh *w, const QString &code)
    {
        for (long h = 1; h < 10000; ++h) {
            ui::TreeViewItem it;
            if (w->tv_1->getItem(h, it) == 1 && it.data.toString() == code)
                return h;
        }
        return 0;
    }
    // A new department under the selected tree item, typed and saved through the sheet menu.
    void addDepartment(w_zl_bmwh *w, const QString &name, const QString &number)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_master, 1, QStringLiteral("fds_bmmc"), name);
        typeCell(w->dw_master, 1, QStringLiteral("fds_bmbh"), number);
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        processEvents();
    }
    QString stored(const QString &sql, const QVariantList &params = {})
    {
        return reader().selectValue(sql, params).toString();
    }
    // On the posts page, a new line given the first post of the shared editor (经理, 138002).
    void pickPost(w_zl_bmwh *w)
    {
        w->tab_1->selectTab(2);
        processEvents();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        responder.onWindow(QStringLiteral("w_zl_zdjswh"), [](ui::Window *editor) {
            control<ui::DwControl>(editor, QStringLiteral("dw_1"))->setRow(1);
            click(editor, QStringLiteral("cb_5"));
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        ASSERT_EQ(w->dw_gw->dataStore()->getItemString(1, QStringLiteral("fds_gwbm")), QStringLiteral("138002"));
    }
    ui::Frame *frame = nullptr;
};

TEST_F(DepartmentsDb, SavedDepartmentsTakeDrawnCodesAndStandAsATree)
{
    // A deleted department of this business point and one of another point.
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fdb_scbs, fds_ywdbm) "
            "values ('001A0004', '旧部门', '09', '', 1, '001')");
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fdb_scbs, fds_ywdbm) "
            "values ('002A0007', '分部', '01', '', 0, '002')");
    w_zl_bmwh *w = openWindow();
    ASSERT_TRUE(w);
    // The guards' department ships with the schema.
    EXPECT_EQ(tree(w), (QStringList{QStringLiteral("部门"), QStringLiteral("  分部"), QStringLiteral("  保安部")}));
    EXPECT_EQ(w->is_handle, QStringLiteral("根结点"));
    // The empty form of the opening saves nothing and says nothing.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select count(*) from tb_gy_bmb"), QStringLiteral("3"));
    EXPECT_EQ(responder.messageTexts(), QStringList{});

    addDepartment(w, QStringLiteral("财务部"), QStringLiteral("01"));
    EXPECT_EQ(stored("select fds_bmbm from tb_gy_bmb where fds_bmmc = '财务部'"), QStringLiteral("001A0005"));
    EXPECT_EQ(stored("select fds_sjbm from tb_gy_bmb where fds_bmmc = '财务部'"), QStringLiteral(""));
    EXPECT_FALSE(w->dw_master->ib_need_save);

    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0005")));
    processEvents();
    EXPECT_EQ(w->is_bmbm, QStringLiteral("001A0005"));
    addDepartment(w, QStringLiteral("收费组"), QStringLiteral("02"));
    EXPECT_EQ(stored("select fds_sjbm from tb_gy_bmb where fds_bmmc = '收费组'"), QStringLiteral("001A0005"));
    EXPECT_EQ(stored("select fds_bmbm from tb_gy_bmb where fds_bmmc = '收费组'"), QStringLiteral("001A0006"));
    EXPECT_EQ(tree(w), (QStringList{QStringLiteral("部门"), QStringLiteral("  财务部"), QStringLiteral("    收费组"),
                                    QStringLiteral("  分部"), QStringLiteral("  保安部")}));
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0006")));
    processEvents();
    EXPECT_FALSE(shot(frame, QStringLiteral("w_zl_bmwh.png")).isEmpty());

    // The same number or name at this business point is refused; the form keeps what was typed.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    typeCell(w->dw_master, 1, QStringLiteral("fds_bmmc"), QStringLiteral("工程部"));
    typeCell(w->dw_master, 1, QStringLiteral("fds_bmbh"), QStringLiteral("02"));
    responder.answer(1, QStringLiteral("部门编号重复!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(message().ReturnValue.toInt(), 1);
    EXPECT_EQ(stored("select count(*) from tb_gy_bmb where fds_bmmc = '工程部'"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

// A new department nobody typed into (the form the window opens on, or the one 增加记录 fills with
// its parent and marks) saved through each way the window saves stores nothing and says nothing.
TEST_F(DepartmentsDb, AnUntouchedNewDepartmentStoresNothingWhicheverWayItIsSaved)
{
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '01', '', '001')");
    const QString count = QStringLiteral("select count(*) from tb_gy_bmb");
    const QString before = stored(count);
    struct Way { const char *name; std::function<void(w_zl_bmwh *)> save; };
    const Way ways[] = {
        {"数据存盘", [](w_zl_bmwh *w) { ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save"))); }},
        {"Ctrl+S", [](w_zl_bmwh *w) { shortcut(w, QKeySequence(Qt::CTRL | Qt::Key_S)); }},
        {"another department chosen", [this](w_zl_bmwh *w) { w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001"))); }},
    };
    frame = loginHolding(kRights);
    ASSERT_TRUE(frame);
    for (const bool added : {false, true})
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(added ? "增加记录, " : "as opened, ") + way.name);
            ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_机构部门维护")));
            processEvents();
            auto *w = dynamic_cast<w_zl_bmwh *>(frame->activeSheet());
            ASSERT_TRUE(w);
            if (added)
                ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
            else
                ASSERT_EQ(w->dw_master->dataStore()->getItemStatus(w->dw_master->getRow(), 0), dw::ItemStatus::New);
            responder.clear();
            way.save(w);
            processEvents();
            EXPECT_EQ(responder.messageTexts(), QStringList{});
            EXPECT_EQ(stored(count), before);
            w->forceClose();
            processEvents();
        }
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DepartmentsDb, ACodeAnotherWorkstationTookMeanwhileIsDrawnAgain)
{
    // SQLite's save holds the write lock from its first statement: no other writer can come between.
    if (testDbms() != Dbms::PostgreSQL)
        GTEST_SKIP() << "the race needs a server that lets two writers in";
    w_zl_bmwh *w = openWindow();
    ASSERT_TRUE(w);
    auto other = secondConnection();
    int inserts = 0;
    // Just before this save's insert, another workstation stores the code this save drew.
    w->dw_master->on(QStringLiteral("sqlpreview"), [&](const QVariantList &a) {
        if (a.value(1).toInt() == int(dw::SqlKind::Insert) && ++inserts == 1) {
            EXPECT_EQ(other->execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_ywdbm) "
                                     "values ('001A0001', '别处', '99', '', '001')"),
                      0)
                << other->SQLErrText.toStdString();
        }
        return 0;
    });
    addDepartment(w, QStringLiteral("财务部"), QStringLiteral("01"));
    EXPECT_EQ(inserts, 2);
    EXPECT_EQ(stored("select fds_bmbm from tb_gy_bmb where fds_bmmc = '财务部'"), QStringLiteral("001A0002"));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("保存成功!")});
}

TEST_F(DepartmentsDb, DeleteRefusesWhatMayNotGoAndMarksTheRest)
{
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fdb_csbs, fds_ywdbm) values ('001A0001', '总经理室', '', 1, '001')");
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0002', '客服部', '', '001')");
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0003', '前台', '001A0002', '001')");
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0004', '保安部', '', '001')");
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0005', '绿化组', '', '001')");
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fdb_scbs, fds_ywdbm) values ('001A0006', '撤销组', '001A0005', 1, '001')");
    addOperator(QStringLiteral("00000011"), QStringLiteral("C11"), QStringLiteral("王五"), QStringLiteral("X"));
    execute("update tb_gy_czyb set fds_bmbm = '001A0004' where fds_czybm = '00000011'");
    w_zl_bmwh *w = openWindow();
    ASSERT_TRUE(w);

    struct Case { const char *name; const char *code; QString message; };
    const Case refusals[] = {
        {"initial data", "001A0001", QStringLiteral("初始数据,不能删除!")},
        {"the root item", nullptr, QStringLiteral("不能删除部门名称！")},
        {"a live operator", "001A0004", QStringLiteral("该部门还有人员不能删除！")},
        {"a live sub-department", "001A0002", QStringLiteral("你不能删除该部门，请先删除下级部门！")},
    };
    for (const Case &c : refusals) {
        SCOPED_TRACE(c.name);
        const long h = c.code ? itemOf(w, QString::fromLatin1(c.code)) : w->tv_1->findItem(ui::TreeNavigation::RootTreeItem);
        w->tv_1->selectItem(h);
        processEvents();
        responder.clear();
        responder.answer(1, c.message);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
        EXPECT_EQ(responder.messageTexts(), QStringList{c.message});
    }
    EXPECT_EQ(stored("select count(*) from tb_gy_bmb where fdb_scbs = 1"), QStringLiteral("1"));

    // Only deleted sub-departments: asked, marked, gone from the tree; a No first changes nothing.
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0005")));
    processEvents();
    responder.clear();
    responder.answer(2, QStringLiteral("你确实要删除该部门吗？"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select fdb_scbs from tb_gy_bmb where fds_bmbm = '001A0005'"), QStringLiteral("0"));
    responder.answer(1, QStringLiteral("你确实要删除该部门吗？")).answer(1, QStringLiteral("删除成功!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(stored("select fdb_scbs from tb_gy_bmb where fds_bmbm = '001A0005'"), QStringLiteral("1"));
    EXPECT_EQ(itemOf(w, QStringLiteral("001A0005")), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DepartmentsDb, AnOperatorAddedMeanwhileRefusesTheDeleteAfterTheRollback)
{
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '', '001')");
    addOperator(QStringLiteral("00000011"), QStringLiteral("C11"), QStringLiteral("王五"), QStringLiteral("X"));
    w_zl_bmwh *w = openWindow();
    ASSERT_TRUE(w);
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
    processEvents();
    // Another workstation puts an operator in the department while the question stands; the
    // refusal is told with no transaction open (the responder fails a box inside one).
    responder.answer(1, QStringLiteral("你确实要删除该部门吗？"),
                     [&] { execute("update tb_gy_czyb set fds_bmbm = '001A0001' where fds_czybm = '00000011'"); })
        .answer(1, QStringLiteral("该部门还有人员不能删除！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(sqlca().inTransaction());
    EXPECT_EQ(stored("select fdb_scbs from tb_gy_bmb where fds_bmbm = '001A0001'"), QStringLiteral("0"));
    EXPECT_GT(itemOf(w, QStringLiteral("001A0001")), 0);
}

TEST_F(DepartmentsDb, TheWindowKeepsItsOwnModulesRightsAfterAnotherModuleWasOpened)
{
    execute("insert into tb_zl_xmb (fds_xmbm, fds_xmdm, fds_xmmc, fds_sssj, fdb_scbs, fds_ywdbm) values ('001001', 'A', '花园', '', 0, '001')");
    // The window's rights, and the room module on the menu without one of its own; no estate granted.
    responder.answer(1, QStringLiteral("未进行项目授权,你将无法查询出某些数据！"));
    w_zl_bmwh *w = openWindow(kRights + QStringList{QStringLiteral("01_02_99")});
    ASSERT_TRUE(w);
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_房产资料")));
    processEvents();
    ASSERT_EQ(gs_mk_id, QStringLiteral("01_02"));
    frame->activateSheet(w);
    processEvents();
    w->tv_1->selectItem(w->tv_1->findItem(ui::TreeNavigation::RootTreeItem));
    processEvents();
    addDepartment(w, QStringLiteral("客服部"), QStringLiteral("K1"));
    EXPECT_EQ(stored("select count(*) from tb_gy_bmb where fds_bmmc = '客服部'"), QStringLiteral("1"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DepartmentsDb, ACheckThatCannotBeReadRefusesTheDelete)
{
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '', '001')");
    w_zl_bmwh *w = openWindow();
    ASSERT_TRUE(w);
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
    processEvents();
    // The operators' table out of reach: the count fails instead of reading 0.
    execute("alter table tb_gy_czyb rename to tb_gy_czyb_away");
    responder.answer(1, QStringLiteral("删除失败!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    execute("alter table tb_gy_czyb_away rename to tb_gy_czyb");
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("删除失败!")});
    EXPECT_EQ(stored("select fdb_scbs from tb_gy_bmb where fds_bmbm = '001A0001'"), QStringLiteral("0"));
}

TEST_F(DepartmentsDb, ARefusedReceiptRangeKeepsTheRecordUnsavedSoClosingAsks)
{
    w_zl_bmwh *w = openWindow();
    ASSERT_TRUE(w);
    struct Case { const char *name; QString current, end; bool accepted; };
    const Case cases[] = {
        {"current 9, end 10: compared as text", QStringLiteral("9"), QStringLiteral("10"), false},
        {"equal numbers", QStringLiteral("0010"), QStringLiteral("0010"), false},
        {"no end number", QStringLiteral("100"), QStringLiteral(""), false},
        {"current 0009, end 0010", QStringLiteral("0009"), QStringLiteral("0010"), true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The record refused before is still typed: the new one asks first, and No drops it.
        if (n > 0)
            responder.answer(2, QStringLiteral("数据已经改变要保存吗?是/否?"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_master, 1, QStringLiteral("fds_bmmc"), QStringLiteral("部门%1").arg(++n));
        typeCell(w->dw_master, 1, QStringLiteral("fds_bmbh"), QString::number(n));
        typeCell(w->dw_master, 1, QStringLiteral("fds_dqph"), c.current);
        typeCell(w->dw_master, 1, QStringLiteral("fds_jsph"), c.end);
        responder.clear();
        responder.answer(1);
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(responder.messageTexts(),
                  QStringList{c.accepted ? QStringLiteral("保存成功!") : QStringLiteral("当前收据号必须小于结束收据号!")});
        EXPECT_EQ(w->dw_master->ib_need_save, !c.accepted);
        if (!c.accepted) {
            // Closing asks; Cancel keeps the window.
            responder.answer(3, QStringLiteral("有数据未存盘, 退出前是否存盘 ?"));
            EXPECT_FALSE(w->close());
            processEvents();
            EXPECT_TRUE(w->isOpen());
        }
    }
    EXPECT_EQ(stored("select count(*) from tb_gy_bmb where fds_bmbm <> 'ccc00000'"), QStringLiteral("1"));
    // Nothing unsaved: it closes without a question.
    responder.clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(responder.messageTexts().isEmpty());
}

TEST_F(DepartmentsDb, PostsAreSavedWithTheirDepartmentAndClosingAsksAboutThem)
{
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '', '001')");
    execute("insert into tb_gy_bmgwb (fds_bm, fds_bmbm, fds_gwbm, fds_ywdbm, fds_czybm) values ('001A0001004', '001A0001', '138003', '001', '00000001')");
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('138002', '038', '经理', 0, 0)");
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('138003', '038', '客服专员', 0, 0)");
    w_zl_bmwh *w = openWindow();
    ASSERT_TRUE(w);
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
    processEvents();
    EXPECT_TRUE(w->cb_2->isEnabled());
    EXPECT_EQ(w->dw_gw->rowCount(), 1);

    w->tab_1->selectTab(2);
    processEvents();
    EXPECT_EQ(w->idw_tab, w->dw_gw);
    EXPECT_FALSE(w->im_work->find(QStringLiteral("m_move_next"))->enabled());
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    ASSERT_EQ(w->dw_gw->rowCount(), 2);
    w->dw_gw->setRow(2);
    // The post picked in the shared editor goes into the current row.
    responder.onWindow(QStringLiteral("w_zl_zdjswh"), [](ui::Window *editor) {
        auto *list = control<ui::DwControl>(editor, QStringLiteral("dw_1"));
        ASSERT_EQ(list->rowCount(), 2);
        list->setRow(1);
        click(editor, QStringLiteral("cb_5"));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_TRUE(w->ib_need_save);
    EXPECT_EQ(w->dw_gw->dataStore()->getItemString(2, QStringLiteral("fds_gwbm")), QStringLiteral("138002"));

    // Unsaved posts: closing asks as well; Cancel stays.
    responder.answer(3, QStringLiteral("有数据未存盘, 退出前是否存盘 ?"));
    EXPECT_FALSE(w->close());
    processEvents();
    ASSERT_TRUE(w->isOpen());

    responder.answer(1, QStringLiteral("保存成功！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    // Its key follows the highest in use by its position in the list.
    EXPECT_EQ(stored("select fds_bmbm || '|' || fds_gwbm || '|' || fds_ywdbm || '|' || fds_czybm from tb_gy_bmgwb "
                     "where fds_bm = '001A0001006'"),
              QStringLiteral("001A0001|138002|001|00000009"));
    EXPECT_FALSE(w->ib_need_save);
    EXPECT_TRUE(w->dw_gw->readOnly());
    EXPECT_FALSE(shot(frame, QStringLiteral("w_zl_bmwh_posts.png")).isEmpty());
    // The list filled again marks its first post as the current one.
    EXPECT_EQ(w->dw_gw->getRow(), 1);

    // The same post twice in the list is refused.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
    w->dw_gw->dataStore()->setItem(3, QStringLiteral("fds_gwbm"), QStringLiteral("138002"));
    responder.answer(1, QStringLiteral("重复,存盘失败!"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select count(*) from tb_gy_bmgwb"), QStringLiteral("2"));
    EXPECT_EQ(responder.pending(), 0);
    w->forceClose();
}

// A post saved while another workstation deletes its department, the delete committed before the
// save or open while it runs: the department's text once, nothing stored, the new post still there.
class DepartmentPostTieDb : public DepartmentsDb {
protected:
    void tie(bool committedFirst)
    {
        execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '', '001')");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('138002', '038', '经理', 0, 0)");
        w_zl_bmwh *w = openWindow();
        ASSERT_TRUE(w);
        w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
        processEvents();
        w->tab_1->selectTab(2);
        processEvents();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        ASSERT_EQ(w->dw_gw->rowCount(), 1);
        w->dw_gw->dataStore()->setItem(1, QStringLiteral("fds_gwbm"), QStringLiteral("138002"));

        auto other = secondConnection();
        OtherWorkstation theirs(
            *other, [](Transaction &t) { return t.execute(QStringLiteral("update tb_gy_bmb set fdb_scbs = 1 where fds_bmbm = '001A0001'")) == 0; },
            std::chrono::milliseconds(700));
        if (committedFirst) {
            ASSERT_EQ(theirs.finish(), 0);
        }
        responder.answer(1, QStringLiteral("该部门已被其他操作员删除（或修改），不能保存！"));
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
        EXPECT_EQ(theirs.finish(), 0);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(stored("select count(*) from tb_gy_bmgwb"), QStringLiteral("0"));
        ASSERT_EQ(w->dw_gw->rowCount(), 1);
        EXPECT_EQ(w->dw_gw->dataStore()->getItemString(1, QStringLiteral("fds_gwbm")), QStringLiteral("138002"));
        EXPECT_TRUE(w->ib_need_save);
        EXPECT_FALSE(sqlca().inTransaction());
        w->forceClose();
    }
};

TEST_F(DepartmentPostTieDb, APostUnderADepartmentDeletedBeforeIsRefusedAndKeptOnScreen) { tie(true); }
TEST_F(DepartmentPostTieDb, APostWhileItsDepartmentsDeleteIsOpenIsRefusedAndKeptOnScreen) { tie(false); }

TEST_F(DepartmentsDb, AReadOnlyPostListOnlyLetsTheEditorShowTheEntries)
{
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '', '001')");
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('138002', '038', '经理', 0, 0)");
    w_zl_bmwh *w = openWindow();
    ASSERT_TRUE(w);
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
    w->tab_1->selectTab(2);
    processEvents();
    QStringList disabled;
    responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&disabled](ui::Window *editor) {
        for (const char *b : {"cb_1", "cb_2", "cb_3", "cb_5", "cb_4"})
            if (!control(editor, QString::fromLatin1(b))->isEnabled())
                disabled << QString::fromLatin1(b);
        click(editor, QStringLiteral("cb_4"));
    });
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_EQ(disabled, (QStringList{QStringLiteral("cb_1"), QStringLiteral("cb_2"), QStringLiteral("cb_3"),
                                     QStringLiteral("cb_5")}));
    EXPECT_FALSE(w->ib_need_save);
}

} // namespace

namespace {

TEST_F(DepartmentsDb, LeavingAChangedRecordAsksAndNoDropsTheChange)
{
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '01', '', '001')");
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_ywdbm) values ('001A0002', '工程部', '02', '', '001')");
    // Without the delete right the delete item stays off after a department is selected.
    w_zl_bmwh *w = openWindow({QStringLiteral("04_03_01"), QStringLiteral("04_03_02"), QStringLiteral("04_03_03")});
    ASSERT_TRUE(w);
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
    processEvents();
    EXPECT_TRUE(w->im_work->find(QStringLiteral("m_operation_modify"))->isEffectivelyEnabled());
    EXPECT_FALSE(w->im_work->find(QStringLiteral("m_operation_del"))->isEffectivelyEnabled());

    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    typeCell(w->dw_master, 1, QStringLiteral("fds_bmdh"), QStringLiteral("88001"));
    responder.answer(2, QStringLiteral("数据已经改变要保存吗?是/否?"));
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0002")));
    processEvents();
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("数据已经改变要保存吗?是/否?")});
    EXPECT_EQ(w->dw_master->dataStore()->getItemString(1, QStringLiteral("fds_bmmc")), QStringLiteral("工程部"));
    EXPECT_FALSE(w->dw_master->ib_need_save);
    EXPECT_TRUE(reader().selectValue("select fds_bmdh from tb_gy_bmb where fds_bmbm = '001A0001'").isNull());
}

// Yes to leaving a department renamed to another's name runs both saves: each tells its own outcome,
// and the posts' save, with no post typed, tells nothing.
class DuplicateNameDb : public DepartmentsDb {
protected:
    void leaveRenamed(bool withPost)
    {
        execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '01', '', '001')");
        execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_ywdbm) values ('001A0002', '工程部', '02', '', '001')");
        execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_ywdbm) values ('001A0003', '财务部', '03', '', '001')");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('138002', '038', '经理', 0, 0)");
        w_zl_bmwh *w = openWindow();
        ASSERT_TRUE(w);
        w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
        processEvents();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        typeCell(w->dw_master, 1, QStringLiteral("fds_bmmc"), QStringLiteral("工程部"));
        w->dw_master->acceptText();
        if (withPost)
            pickPost(w);
        QStringList told{QStringLiteral("数据已经改变要保存吗?是/否?")};
        if (withPost)
            told << QStringLiteral("保存成功！");
        told << QStringLiteral("部门名称重复!");
        responder.clear();
        for (const QString &text : told)
            responder.answer(1, text);
        w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0003")));
        processEvents();
        EXPECT_EQ(responder.messageTexts(), told);
        EXPECT_EQ(responder.pending(), 0);
        EXPECT_EQ(stored("select count(*) from tb_gy_bmgwb where fds_bmbm = '001A0001' and fds_gwbm = '138002'").toInt(),
                  withPost ? 1 : 0);
        EXPECT_EQ(stored("select count(*) from tb_gy_bmb where fds_bmmc = '工程部'").toInt(), 1);
        // The refused rename keeps the window on the department, whatever the posts' save did.
        EXPECT_EQ(w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem), itemOf(w, QStringLiteral("001A0001")));
        EXPECT_EQ(w->dw_master->dataStore()->getItemString(1, QStringLiteral("fds_bmmc")), QStringLiteral("工程部"));
        EXPECT_TRUE(w->dw_master->hasPendingChanges());
    }
};

TEST_F(DuplicateNameDb, LeavingADuplicateNameTellsOnlyTheRefusal) { leaveRenamed(false); }
TEST_F(DuplicateNameDb, LeavingADuplicateNameWithAPostTypedTellsThePostsSaveAndThenTheRefusal) { leaveRenamed(true); }

// No on leaving a department with a post picked: one question, the selection moves on, nothing is
// stored; the next department's record and posts replace the edits and nothing asks again.
TEST_F(DepartmentsDb, NoWithAPostPickedMovesOnAndStoresNothing)
{
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '01', '', '001')");
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_bmbh, fds_sjbm, fds_ywdbm) values ('001A0002', '工程部', '02', '', '001')");
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('138002', '038', '经理', 0, 0)");
    w_zl_bmwh *w = openWindow();
    ASSERT_TRUE(w);
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
    processEvents();
    pickPost(w);
    responder.clear();
    responder.answer(2, QStringLiteral("数据已经改变要保存吗?是/否?"));
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0002")));
    processEvents();
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("数据已经改变要保存吗?是/否?")});
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(w->tv_1->findItem(ui::TreeNavigation::CurrentTreeItem), itemOf(w, QStringLiteral("001A0002")));
    EXPECT_EQ(w->dw_master->dataStore()->getItemString(1, QStringLiteral("fds_bmmc")), QStringLiteral("工程部"));
    EXPECT_EQ(w->dw_gw->rowCount(), 0);
    EXPECT_EQ(stored("select count(*) from tb_gy_bmgwb"), QStringLiteral("0"));
    responder.clear();
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
    processEvents();
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(w->dw_gw->rowCount(), 0);
}

TEST_F(DepartmentsDb, PostsDeletedAndEntriesKeptInTheSharedEditor)
{
    execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '', '001')");
    execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('138002', '038', '经理', 0, 0)");
    execute("insert into tb_gy_bmgwb (fds_bm, fds_bmbm, fds_gwbm, fds_ywdbm, fds_czybm) values ('001A0001001', '001A0001', '138002', '001', '00000001')");
    w_zl_bmwh *w = openWindow();
    ASSERT_TRUE(w);
    w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
    processEvents();
    w->tab_1->selectTab(2);
    processEvents();
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
    w->dw_gw->setRow(1);

    // In the shared editor: a new entry saved with a drawn code, then the caller's entry deleted.
    responder.onWindow(QStringLiteral("w_zl_zdjswh"), [](ui::Window *editor) {
        auto *list = control<ui::DwControl>(editor, QStringLiteral("dw_1"));
        click(editor, QStringLiteral("cb_1"));
        typeCell(list, 2, QStringLiteral("fds_sjmc"), QStringLiteral("保洁员"));
        click(editor, QStringLiteral("cb_3"));
        list->setRow(1);
        click(editor, QStringLiteral("cb_2"));
        click(editor, QStringLiteral("cb_4"));
    });
    responder.answer(1, QStringLiteral("保存成功!")).answer(1, QStringLiteral("你确实要删除吗?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    // The shared editor numbers under the type code.
    EXPECT_EQ(reader().selectValue("select fds_zdbm from tb_gy_xtzdwh where fds_sjmc = '保洁员'").toString(), QStringLiteral("038002"));
    EXPECT_EQ(reader().selectValue("select fdb_scbs from tb_gy_xtzdwh where fds_zdbm = '138002'").toInt(), 1);
    // The deleted entry is no longer offered, so the row's post was emptied.
    EXPECT_EQ(w->dw_gw->dataStore()->getItemString(1, QStringLiteral("fds_gwbm")), QStringLiteral(""));

    // Deleting every post and saving removes the rows.
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_del")));
    EXPECT_TRUE(w->ib_need_save);
    responder.answer(1, QStringLiteral("保存成功！"));
    ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_save")));
    EXPECT_EQ(stored("select count(*) from tb_gy_bmgwb"), QStringLiteral("0"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

namespace {

// The department window on a connection without AutoCommit, where every statement waits for a
// commit: what a step leaves uncommitted is lost to the next rollback.
class DepartmentsManualCommitDb : public DepartmentsDb {
protected:
    bool programAutoCommit() const override { return false; }
    // A trigger refusing `what` ("insert", "update") on the dictionary entries.
    void refuse(const char *what)
    {
        const QString w = QString::fromLatin1(what);
        if (db().dbms() == Dbms::PostgreSQL) {
            execute("create function test_refuse_" + w + "() returns trigger language plpgsql as $$ begin raise exception 'refused'; end $$");
            execute("create trigger test_refuse_" + w + " before " + w + " on tb_gy_xtzdwh for each row execute function test_refuse_" + w + "()");
        } else {
            execute("create trigger test_refuse_" + w + " before " + w + " on tb_gy_xtzdwh begin select raise(abort, 'refused'); end");
        }
    }
    // The department 客服部 with one post, the post page in edit mode, its row current.
    w_zl_bmwh *openPosts()
    {
        execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '', '001')");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('038002', '038', '经理', 0, 0)");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('038003', '038', '保安', 0, 0)");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('008099', '008', '大学', 0, 0)");
        execute("insert into tb_gy_bmgwb (fds_bm, fds_bmbm, fds_gwbm, fds_ywdbm, fds_czybm) values ('001A0001001', '001A0001', '038002', '001', '00000001')");
        w_zl_bmwh *w = openWindow();
        if (!w)
            return nullptr;
        w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
        processEvents();
        w->tab_1->selectTab(2);
        processEvents();
        EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_operation_modify")));
        w->dw_gw->setRow(1);
        return w;
    }
    // Codes the post drop-down of the department window offers.
    static QStringList offered(w_zl_bmwh *w)
    {
        dw::DataStore *child = nullptr;
        QStringList out;
        if (w->dw_gw->dataStore()->getChild(QStringLiteral("fds_gwbm"), child) == 1 && child)
            for (int r = 1; r <= child->rowCount(); ++r)
                out << child->getItemString(r, QStringLiteral("fds_zdbm"));
        return out;
    }
};

TEST_F(DepartmentsManualCommitDb, AnEntryDeletedInTheSharedEditorStaysDeletedWhenALaterSaveFails)
{
    w_zl_bmwh *w = openPosts();
    ASSERT_TRUE(w);
    refuse("insert");
    QStringList offeredAfterDelete;
    responder.onWindow(QStringLiteral("w_zl_zdjswh"), [&](ui::Window *editor) {
        auto *list = control<ui::DwControl>(editor, QStringLiteral("dw_1"));
        list->setRow(1);
        click(editor, QStringLiteral("cb_2"));
        // Another workstation sees the mark at once.
        EXPECT_EQ(reader().selectValue("select fdb_scbs from tb_gy_xtzdwh where fds_zdbm = '038002'").toInt(), 1);
        // The caller's drop-down is read again for the type only.
        offeredAfterDelete = offered(w);
        click(editor, QStringLiteral("cb_1"));
        typeCell(list, list->rowCount(), QStringLiteral("fds_sjmc"), QStringLiteral("保洁员"));
        click(editor, QStringLiteral("cb_3"));
        click(editor, QStringLiteral("cb_4"));
    });
    // The close over the entry its failed save left typed asks; No drops it.
    responder.answer(1, QStringLiteral("删除系统字典的数据可能影响其它数据的完整性\r\n你确实要删除吗?"))
        .answer(1, QStringLiteral("保存失败!"))
        .answer(2, QStringLiteral("有数据未存盘, 是否存盘 ?"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_EQ(offeredAfterDelete, QStringList{QStringLiteral("038003")});
    EXPECT_EQ(reader().selectValue("select fdb_scbs from tb_gy_xtzdwh where fds_zdbm = '038002'").toInt(), 1);
    EXPECT_EQ(reader().selectValue("select count(*) from tb_gy_xtzdwh where fds_sjmc = '保洁员'").toInt(), 0);
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(DepartmentsManualCommitDb, ADeleteTheDatabaseRefusesIsRolledBackAndTheNextSaveStores)
{
    w_zl_bmwh *w = openPosts();
    ASSERT_TRUE(w);
    refuse("update");
    responder.onWindow(QStringLiteral("w_zl_zdjswh"), [](ui::Window *editor) {
        auto *list = control<ui::DwControl>(editor, QStringLiteral("dw_1"));
        list->setRow(1);
        click(editor, QStringLiteral("cb_2"));
        EXPECT_EQ(list->rowCount(), 2);
        EXPECT_FALSE(control<QWidget>(editor, QStringLiteral("st_1"))->isVisible());
        click(editor, QStringLiteral("cb_1"));
        typeCell(list, 3, QStringLiteral("fds_sjmc"), QStringLiteral("保洁员"));
        click(editor, QStringLiteral("cb_3"));
        click(editor, QStringLiteral("cb_4"));
    });
    responder.answer(1, QStringLiteral("删除系统字典的数据可能影响其它数据的完整性\r\n你确实要删除吗?"))
        .answer(1, QStringLiteral("删除数据失败...!"))
        .answer(1, QStringLiteral("保存成功!"));
    ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
    EXPECT_EQ(reader().selectValue("select fdb_scbs from tb_gy_xtzdwh where fds_zdbm = '038002'").toInt(), 0);
    EXPECT_EQ(reader().selectValue("select fds_zdbm from tb_gy_xtzdwh where fds_sjmc = '保洁员'").toString(), QStringLiteral("038004"));
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace

// The operator holding every right of the window but its save: a department typed, or posts added,
// the close's Yes is refused where the save writes, the typing kept; the right granted meanwhile at
// another workstation, the same Yes stores it once.
namespace {

class DepartmentSaveRightDb;

struct DepartmentDoor {
    const char *name;
    std::function<void(DepartmentSaveRightDb &, w_zl_bmwh *)> type;
    const char *count;   // what the save stores, counted
    const char *saved;   // the save's own word
};

void PrintTo(const DepartmentDoor &d, std::ostream *os) { *os << d.name; }

class DepartmentSaveRightDb : public DepartmentsDb, public testing::WithParamInterface<DepartmentDoor> {
public:
    void SetUp() override
    {
        DepartmentsDb::SetUp();
        execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fds_ywdbm) values ('001A0001', '客服部', '', '001')");
        execute("insert into tb_gy_xtzdwh (fds_zdbm, fds_bm, fds_sjmc, fdb_csbs, fdb_scbs) values ('138002', '038', '经理', 0, 0)");
    }
    void typeDepartment(w_zl_bmwh *w)
    {
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        typeCell(w->dw_master, 1, QStringLiteral("fds_bmmc"), QStringLiteral("财务部"));
        typeCell(w->dw_master, 1, QStringLiteral("fds_bmbh"), QStringLiteral("01"));
    }
    void addPost(w_zl_bmwh *w)
    {
        w->tv_1->selectItem(itemOf(w, QStringLiteral("001A0001")));
        processEvents();
        w->tab_1->selectTab(2);
        processEvents();
        ASSERT_TRUE(chooseMenu(w, QStringLiteral("m_operation_add")));
        w->dw_gw->setRow(1);
        responder.onWindow(QStringLiteral("w_zl_zdjswh"), [](ui::Window *editor) {
            control<ui::DwControl>(editor, QStringLiteral("dw_1"))->setRow(1);
            click(editor, QStringLiteral("cb_5"));
        });
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        ASSERT_TRUE(w->ib_need_save);
    }
};

const DepartmentDoor kDepartmentDoors[] = {
    {"a department typed", [](DepartmentSaveRightDb &t, w_zl_bmwh *w) { t.typeDepartment(w); },
     "select count(*) from tb_gy_bmb where fds_bmmc = '财务部'", "保存成功!"},
    {"a post added", [](DepartmentSaveRightDb &t, w_zl_bmwh *w) { t.addPost(w); },
     "select count(*) from tb_gy_bmgwb where fds_bmbm = '001A0001' and fds_gwbm = '138002'", "保存成功！"},
};

} // namespace

TEST_P(DepartmentSaveRightDb, TheClosesYesWithoutTheSaveRightStoresNothing)
{
    const DepartmentDoor &door = GetParam();
    QStringList rights = kRights;
    rights.removeAll(QStringLiteral("04_03_02"));
    w_zl_bmwh *w = openWindow(rights);
    ASSERT_TRUE(w);
    door.type(*this, w);
    const QString question = QStringLiteral("有数据未存盘, 退出前是否存盘 ?");
    const QString noRight = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    responder.clear();
    responder.answer(1, question).answer(1, noRight);
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(responder.messageTexts(), (QStringList{question, noRight}));
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(stored(QString::fromUtf8(door.count)), QStringLiteral("0"));
    EXPECT_TRUE(w->dw_master->ib_need_save || w->ib_need_save);

    grantMeanwhile(QStringLiteral("04_03_02"));
    responder.clear();
    responder.answer(1, question).answer(1, QString::fromUtf8(door.saved));
    w->close();
    processEvents();
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_FALSE(responder.messageTexts().contains(noRight));
    EXPECT_FALSE(w->isOpen());
    EXPECT_EQ(stored(QString::fromUtf8(door.count)), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Doors, DepartmentSaveRightDb, testing::ValuesIn(kDepartmentDoors));
