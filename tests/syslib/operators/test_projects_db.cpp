// Project grants as the administrator keeps them in w_xmsq, and the project picker uo_xmxz that
// offers an operator his granted projects with live rooms.
#include "syslib/rights_fixture.h"

#include "fun/globals.h"
#include "syslib/operators/uo_xmxz.h"
#include "runtime/db/Transaction.h"
#include "support/TieOrders.h"

#include <QWidget>

using namespace vq;
using namespace vq::test;

namespace {
const QString kA = QStringLiteral("00000003");
}

class ProjectGrantsDb : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        addOperator(kA, "B01", "王五", "D0");
        addOperator("00000002", "A01", "张三", "D1");
        exec("insert into tb_gy_xtcsb (fds_ywdmc) values ('蓝桥花园')");
        addProject("P1", "东区", "", "01");
        addProject("P11", "东区一期", "P1", "11");
        addProject("P12", "东区二期", "P1", "12");
        addProject("P13", "东区旧址", "P1", "13", 1);
        addProject("P2", "北苑", "", "02");
        addProject("P3", "已撤销", "", "03", 1);
    }
    QSet<QString> granted(const QString &user = kA) { return column("select fds_xmbm from tb_gy_xmsqb where fds_czybm = ?", {user}); }
    // Runs `script` on the window opened for the operator, then closes it.
    void inWindow(const QString &user, const std::function<void(ui::Window *, ui::TreeView *, ui::TreeView *)> &script)
    {
        responder.onWindow(QStringLiteral("w_xmsq"), [&](ui::Window *w) {
            script(w, dynamic_cast<ui::TreeView *>(control(w, "tv_2")), dynamic_cast<ui::TreeView *>(control(w, "tv_1")));
            ASSERT_TRUE(click(w, "cb_5"));
        });
        open(QStringLiteral("w_xmsq"), user);
    }
};

TEST_F(ProjectGrantsDb, GrantingTakesTheParentAndWithdrawingTheLastSubProjectTakesItToo)
{
    inWindow(kA, [&](ui::Window *w, ui::TreeView *left, ui::TreeView *right) {
        EXPECT_EQ(w->title(), QStringLiteral("项目授权"));
        EXPECT_EQ(text(w, "sle_1"), QStringLiteral("王五"));
        EXPECT_EQ(text(w, "sle_2"), QStringLiteral("财务部"));
        EXPECT_EQ(treeLines(left), QStringList{"蓝桥花园"});
        EXPECT_EQ(treeLines(right), (QStringList{"蓝桥花园", "  北苑", "  东区", "    东区二期", "    东区一期"}));
        EXPECT_FALSE(control<QWidget>(w, "cb_7")->isEnabled());

        right->selectItem(treeItem(right, "P11"));
        ASSERT_TRUE(click(w, "cb_7"));
        EXPECT_EQ(granted(), (QSet<QString>{"P1", "P11"}));
        EXPECT_EQ(db().selectValue("select fds_bm from tb_gy_xmsqb where fds_xmbm = 'P11'").toString(), kA + "P11");
        EXPECT_EQ(db().selectValue("select fds_ywdbm from tb_gy_xmsqb where fds_xmbm = 'P11'").toString(), QStringLiteral("001"));
        // A parent with one sub-project granted stands in both trees.
        EXPECT_EQ(treeLines(left), (QStringList{"蓝桥花园", "  东区", "    东区一期"}));
        EXPECT_EQ(treeLines(right), (QStringList{"蓝桥花园", "  北苑", "  东区", "    东区二期"}));

        // The root selected: nothing to move.
        left->selectItem(left->findItem(ui::TreeNavigation::RootTreeItem));
        EXPECT_FALSE(control<QWidget>(w, "cb_6")->isEnabled());
        left->selectItem(treeItem(left, "P11"));
        ASSERT_TRUE(click(w, "cb_6"));
        EXPECT_TRUE(granted().isEmpty());

        // A parent brings its live sub-projects.
        right->selectItem(treeItem(right, "P1"));
        ASSERT_TRUE(click(w, "cb_7"));
        EXPECT_EQ(granted(), (QSet<QString>{"P1", "P11", "P12"}));
        left->selectItem(treeItem(left, "P1"));
        ASSERT_TRUE(click(w, "cb_6"));
        EXPECT_TRUE(granted().isEmpty());

        ASSERT_TRUE(click(w, "cb_3"));
        EXPECT_EQ(granted(), (QSet<QString>{"P1", "P11", "P12", "P2"}));
        EXPECT_EQ(treeLines(right), QStringList{"蓝桥花园"});
        ASSERT_TRUE(click(w, "cb_4"));
        EXPECT_TRUE(granted().isEmpty());
    });
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(ProjectGrantsDb, OnlyAnOperatorHoldingTheRightsModuleMayWrite)
{
    gs_czybm = QStringLiteral("00000002");
    responder.answer(1, QStringLiteral("项目授权的权限"));
    inWindow(kA, [&](ui::Window *w, ui::TreeView *, ui::TreeView *right) {
        right->selectItem(treeItem(right, "P2"));
        ASSERT_TRUE(click(w, "cb_7"));
    });
    EXPECT_TRUE(granted().isEmpty());
    exec("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000002', '05_02', '05', 'T')");
    inWindow(kA, [&](ui::Window *w, ui::TreeView *, ui::TreeView *right) {
        right->selectItem(treeItem(right, "P2"));
        ASSERT_TRUE(click(w, "cb_7"));
    });
    EXPECT_EQ(granted(), QSet<QString>{"P2"});
    EXPECT_EQ(responder.messages().size(), 1);
}

TEST_F(ProjectGrantsDb, ASubProjectsCountThatCannotBeReadKeepsBothGrants)
{
    inWindow(kA, [&](ui::Window *w, ui::TreeView *left, ui::TreeView *right) {
        right->selectItem(treeItem(right, "P11"));
        ASSERT_TRUE(click(w, "cb_7"));
        ASSERT_EQ(granted(), (QSet<QString>{"P1", "P11"}));
        // The sub-projects cannot be read: P1's other grants are unknown, so P1 is not withdrawn.
        left->selectItem(treeItem(left, "P11"));
        exec("alter table tb_zl_xmb rename column fdb_scbs to fdb_scbs_away");
        responder.answer(1, QStringLiteral("删除失败...!"));
        ASSERT_TRUE(click(w, "cb_6"));
        exec("alter table tb_zl_xmb rename column fdb_scbs_away to fdb_scbs");
    });
    EXPECT_EQ(granted(), (QSet<QString>{"P1", "P11"}));
    EXPECT_EQ(responder.messageTexts(), QStringList{"删除失败...!"});
}

// A project granted while another workstation deletes it, the delete committed first or open while
// the grant runs: refused once in the project's words, nothing of it stored.
TEST_F(ProjectGrantsDb, AProjectDeletedMeanwhileIsNotGranted)
{
    for (const TieOrder order : {TieOrder::DeleteCommittedFirst, TieOrder::DeleteOpenWhileSaving}) {
        SCOPED_TRACE(tieOrderName(order));
        inWindow(kA, [&](ui::Window *w, ui::TreeView *, ui::TreeView *right) {
            right->selectItem(treeItem(right, "P2"));
            std::unique_ptr<Transaction> other = secondConnection();
            auto theirs = otherSide(order, *other, {}, [](Transaction &t) {
                return t.execute(QStringLiteral("update tb_zl_xmb set fdb_scbs = 1 where fds_xmbm = 'P2'")) == 0;
            });
            responder.answer(1, QStringLiteral("该项目已被其他操作员删除（或修改），不能保存！"));
            ASSERT_TRUE(click(w, "cb_7"));
            EXPECT_EQ(theirs->finish(), 0) << other->SQLErrText.toStdString();
        });
        EXPECT_TRUE(granted().isEmpty());
        EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("该项目已被其他操作员删除（或修改），不能保存！")});
        EXPECT_EQ(responder.pending(), 0);
        responder.clear();
        exec("update tb_zl_xmb set fdb_scbs = 0 where fds_xmbm = 'P2'");
    }
}

TEST_F(ProjectGrantsDb, AFailedGrantOfEverythingLeavesNoRowOfIt)
{
    // The grants table refuses the rows (a table without their columns stands in for it).
    inWindow(kA, [&](ui::Window *w, ui::TreeView *, ui::TreeView *) {
        exec("alter table tb_gy_xmsqb rename to tb_gy_xmsqb_away");
        exec("create table tb_gy_xmsqb (fds_czybm varchar(8), fds_xmbm varchar(20))");
        responder.answer(1, QStringLiteral("添加失败...!"));
        ASSERT_TRUE(click(w, "cb_3"));
        EXPECT_EQ(db().selectValue("select count(*) from tb_gy_xmsqb").toInt(), 0);
        exec("drop table tb_gy_xmsqb");
        exec("alter table tb_gy_xmsqb_away rename to tb_gy_xmsqb");
    });
    EXPECT_TRUE(granted().isEmpty());
    EXPECT_EQ(responder.messageTexts(), QStringList{"添加失败...!"});
}

TEST_F(ProjectGrantsDb, ThePickerListsGrantedProjectsWithLiveRoomsByName)
{
    addRoom("R1", "P1");
    addRoom("R2", "P12");
    addRoom("R3", "P12");
    addRoom("R4", "P2", 1);
    addRoom("R5", "P11");
    for (const char *p : {"P1", "P12", "P2"})
        grantProject(kA, QString::fromLatin1(p));
    grantProject("00000002", "P1");

    gs_czybm = kA;
    QWidget holder;
    QStringList raised;
    uo_xmxz picker(&holder, [&](const QString &code) { raised << code; });
    QStringList names;
    for (int i = 1; i <= picker.ddlb_1->count(); ++i)
        names << picker.ddlb_1->text(i);
    // In name order (东区二期 before 东区), the granted project without a live room left out.
    EXPECT_EQ(names, (QStringList{"东区", "东区二期"}));
    EXPECT_TRUE(picker.ddlb_1->isEnabled());
    EXPECT_EQ(raised, QStringList{"P1"});
    EXPECT_EQ(picker.is_fds_xmbm, QStringLiteral("P1"));

    EXPECT_EQ(picker.trigger("ue_finditem", {QStringLiteral("东区二期")}).toInt(), 2);
    EXPECT_EQ(picker.is_fds_xmbm, QStringLiteral("P12"));
    EXPECT_EQ(picker.ddlb_1->text(), QStringLiteral("东区二期"));
    EXPECT_EQ(picker.trigger("ue_finditem", {QStringLiteral("北苑")}).toInt(), 0);
    EXPECT_EQ(picker.is_fds_xmbm, QStringLiteral("P12"));
    EXPECT_EQ(raised, QStringList{"P1"});

    // The operator's pick, from the keyboard.
    picker.ddlb_1->selectItem(1);
    key(&holder, "ddlb_1", Qt::Key_Down);
    EXPECT_EQ(raised, (QStringList{"P1", "P12"}));
    EXPECT_EQ(picker.is_fds_xmbm, QStringLiteral("P12"));

    // One project: picked and the list disabled; none: empty, disabled, nothing raised.
    gs_czybm = QStringLiteral("00000002");
    QStringList one;
    uo_xmxz single(&holder, [&](const QString &code) { one << code; });
    EXPECT_EQ(one, QStringList{"P1"});
    EXPECT_FALSE(single.ddlb_1->isEnabled());
    gs_czybm = QStringLiteral("00000009");
    QStringList none;
    uo_xmxz empty(&holder, [&](const QString &code) { none << code; });
    EXPECT_EQ(empty.ddlb_1->count(), 0);
    EXPECT_FALSE(empty.ddlb_1->isEnabled());
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(empty.is_fds_xmbm.isEmpty());
}
