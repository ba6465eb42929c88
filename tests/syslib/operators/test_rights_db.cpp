// The rights windows as an administrator uses them: the operators and their group ticks, whole
// groups granted and withdrawn, single modules and functions below them, a failed statement
// leaving the old rights whole.
#include "syslib/rights_fixture.h"

#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "syslib/operators/w_usergl.h"

using namespace vq;
using namespace vq::test;

namespace {

const QString kA = QStringLiteral("00000003");   // B01, the first operator of the list

} // namespace

class UserglDb : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        addOperator("00000000", "GUEST", "超级用户", "");
        addOperator("00000001", "A02", "李四", "D1");
        addOperator("00000002", "A01", "张三", "D1");
        addOperator(kA, "B01", "王五", "D0");
        addOperator("00000004", "A00", "赵六", "D0", 1);
    }
    w_usergl *openUsergl()
    {
        auto *w = qobject_cast<w_usergl *>(open(QStringLiteral("w_usergl")));
        EXPECT_TRUE(w);
        return w;
    }
    int groupRow(w_usergl *w, const char *group) { return rowOf(w, "dw_2", "group_id", QString::fromLatin1(group)); }
};

TEST_F(UserglDb, TheListShowsLiveOperatorsByDepartmentAndTicksTheGroupsTheyHold)
{
    exec("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, '03_01', '03', 'T')", {kA});
    w_usergl *w = openUsergl();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->title(), QStringLiteral("用户权限"));
    ui::DwControl *dw_1 = w->dw_1;
    QStringList numbers;
    for (int r = 1; r <= dw_1->rowCount(); ++r)
        numbers << dw_1->getItemString(r, "fds_czybh");
    EXPECT_EQ(numbers, (QStringList{"B01", "A01", "A02"}));
    EXPECT_EQ(cellText(w, "dw_1", 1, "fds_bmbm"), QStringLiteral("财务部"));
    EXPECT_EQ(w->is_user_id, kA);
    // One module of a group is enough for its tick.
    QStringList expected(8, QStringLiteral("F"));
    expected[groupRow(w, "03") - 1] = QStringLiteral("T");
    EXPECT_EQ(ticks(w, "dw_2", "cbx"), expected);

    // The record items of the sheet menu are gone; refresh and return stay.
    ui::Menu *m = w->menu();
    ASSERT_TRUE(m);
    for (const char *hidden : {"m_operation_save", "m_operation_add", "m_operation_del", "m_move", "m_sp1", "m_rept"})
        EXPECT_FALSE(m->find(QString::fromLatin1(hidden))->visible()) << hidden;
    EXPECT_FALSE(m->find("m_move_first")->toolbarItemVisible());
    EXPECT_TRUE(m->find("m_operation_refrash")->visible());
    EXPECT_TRUE(m->find("m_f")->visible());

    // Another operator: his own ticks.
    ASSERT_TRUE(clickRow(w, "dw_1", 2, "fds_czyxm"));
    EXPECT_EQ(w->is_user_id, QStringLiteral("00000002"));
    EXPECT_EQ(ticks(w, "dw_2", "cbx"), QStringList(8, QStringLiteral("F")));
}

TEST_F(UserglDb, ConfirmGrantsEachTickedGroupInFullAndTakesEverythingOfAnUntickedOne)
{
    exec("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, '03_01', '03', 'T')", {kA});
    w_usergl *w = openUsergl();
    ASSERT_TRUE(w);
    toggle(w, "dw_2", groupRow(w, "05"), "cbx");
    EXPECT_TRUE(w->ib_need_save);
    ASSERT_TRUE(click(w, "cb_2"));
    EXPECT_FALSE(w->ib_need_save);
    // The group left as it was read keeps what it held.
    EXPECT_EQ(modules(kA), catalogueModules({"05"}) + QSet<QString>{"03_01"});
    EXPECT_EQ(functions(kA), catalogueFunctions({"05"}));
    EXPECT_EQ(column("select distinct user_power from mk_power"), QSet<QString>{"T"});
    EXPECT_EQ(db().selectValue("select count(*) from mk_power where substr(mk_id, 1, 2) <> group_id").toInt(), 0);

    // Nothing changed since the save: nothing is written.
    exec("delete from user_power where gn_mk_id = '05_02_01'");
    ASSERT_TRUE(click(w, "cb_2"));
    EXPECT_FALSE(functions(kA).contains("05_02_01"));

    toggle(w, "dw_2", groupRow(w, "03"), "cbx");
    ASSERT_TRUE(click(w, "cb_2"));
    EXPECT_EQ(modules(kA), catalogueModules({"05"}));
    EXPECT_EQ(column("select gn_mk_id from user_power where user_id = ? and substr(gn_mk_id, 1, 2) = '03'", {kA}), QSet<QString>{});

    // 全选 then 复位: every group goes.
    ASSERT_TRUE(click(w, "cb_1"));
    ASSERT_TRUE(click(w, "cb_3"));
    ASSERT_TRUE(click(w, "cb_2"));
    EXPECT_TRUE(modules(kA).isEmpty());
    EXPECT_TRUE(functions(kA).isEmpty());
    EXPECT_TRUE(responder.messages().isEmpty());
}

TEST_F(UserglDb, AWithdrawalInTheModuleWindowIsNotGrantedAgainByTheGroupWindow)
{
    w_usergl *w = openUsergl();
    ASSERT_TRUE(w);
    toggle(w, "dw_2", groupRow(w, "05"), "cbx");
    ASSERT_TRUE(click(w, "cb_2"));

    QString title;
    responder.onWindow(QStringLiteral("w_cent_mk"), [&](ui::Window *m) {
        title = m->title();
        EXPECT_EQ(ticks(m, "dw_1", "mk_power"), QStringList(rowOf(m, "dw_1", "mk_id", "05_11") ? 10 : 0, QStringLiteral("T")));
        // "确定" without a change leaves the window open.
        ASSERT_TRUE(click(m, "cb_ok"));
        EXPECT_TRUE(m->isOpen());
        toggle(m, "dw_1", rowOf(m, "dw_1", "mk_id", "05_06"), "mk_power");
        ASSERT_TRUE(click(m, "cb_ok"));
        EXPECT_FALSE(m->isOpen());
    });
    ASSERT_TRUE(clickRow(w, "dw_2", groupRow(w, "05"), "group_name"));
    ASSERT_TRUE(click(w, "cb_detail"));
    EXPECT_EQ(title, QStringLiteral("模块权限设置-系统管理"));
    EXPECT_FALSE(modules(kA).contains("05_06"));
    EXPECT_TRUE(column("select gn_mk_id from user_power where user_id = ? and mk_id = '05_06'", {kA}).isEmpty());
    // Back in the group window the ticks are the stored rights: "确定" grants nothing again.
    EXPECT_FALSE(w->ib_need_save);
    EXPECT_EQ(control<ui::DwControl>(w, "dw_2")->getItemString(groupRow(w, "05"), "cbx"), QStringLiteral("T"));
    ASSERT_TRUE(click(w, "cb_2"));
    EXPECT_FALSE(modules(kA).contains("05_06"));
    EXPECT_EQ(modules(kA).size(), catalogueModules({"05"}).size() - 1);
    // Nor when another group is ticked and confirmed: only that group is written.
    toggle(w, "dw_2", groupRow(w, "03"), "cbx");
    ASSERT_TRUE(click(w, "cb_2"));
    EXPECT_EQ(modules(kA), (catalogueModules({"03", "05"}) - QSet<QString>{"05_06"}));
    EXPECT_TRUE(column("select gn_mk_id from user_power where user_id = ? and mk_id = '05_06'", {kA}).isEmpty());

    // A group without modules opens nothing.
    ASSERT_TRUE(clickRow(w, "dw_2", groupRow(w, "07"), "group_name"));
    ASSERT_TRUE(click(w, "cb_detail"));
    EXPECT_TRUE(responder.calls().size() == 1);   // the module window of before, and nothing since

    // A function withdrawn below a module stays withdrawn when another module is ticked and confirmed.
    responder.onWindow(QStringLiteral("w_cent_mk"), [&](ui::Window *m) {
        responder.onWindow(QStringLiteral("w_gn_mk"), [&](ui::Window *f) {
            toggle(f, "dw_1", rowOf(f, "dw_1", "gn_mk_id", "05_09_02"), "cbx");
            ASSERT_TRUE(click(f, "cb_ok"));
        });
        ASSERT_TRUE(clickRow(m, "dw_1", rowOf(m, "dw_1", "mk_id", "05_09"), "mk_name"));
        ASSERT_TRUE(click(m, "cb_detail"));
        toggle(m, "dw_1", rowOf(m, "dw_1", "mk_id", "05_06"), "mk_power");
        ASSERT_TRUE(click(m, "cb_ok"));
        EXPECT_FALSE(m->isOpen());
    });
    ASSERT_TRUE(clickRow(w, "dw_2", groupRow(w, "05"), "group_name"));
    ASSERT_TRUE(click(w, "cb_detail"));
    EXPECT_EQ(modules(kA), catalogueModules({"03", "05"}));
    EXPECT_FALSE(functions(kA).contains("05_09_02"));
    EXPECT_TRUE(functions(kA).contains("05_09_03"));
    EXPECT_TRUE(functions(kA).contains("05_06_08"));
}

TEST_F(UserglDb, FunctionsAreGrantedOneByOneAndTheModuleRightFollowsThem)
{
    w_usergl *w = openUsergl();
    ASSERT_TRUE(w);
    QString functionTitle;
    auto inFunctions = [&](std::function<void(ui::Window *)> script) {
        responder.onWindow(QStringLiteral("w_cent_mk"), [&, script](ui::Window *m) {
            responder.onWindow(QStringLiteral("w_gn_mk"), [&, script](ui::Window *f) {
                functionTitle = f->title();
                script(f);
            });
            // A double-click on the module opens its functions, as "详细资料" does.
            const int row = rowOf(m, "dw_1", "mk_id", "05_09");
            ASSERT_TRUE(clickRow(m, "dw_1", row, "mk_name"));
            ASSERT_TRUE(click(m, "cb_detail"));
            ASSERT_TRUE(click(m, "cb_cancel"));
        });
        ASSERT_TRUE(clickRow(w, "dw_2", groupRow(w, "05"), "group_name"));
        ASSERT_TRUE(click(w, "cb_detail"));
    };

    inFunctions([&](ui::Window *f) {
        EXPECT_EQ(ticks(f, "dw_1", "cbx"), QStringList(6, QStringLiteral("F")));
        toggle(f, "dw_1", rowOf(f, "dw_1", "gn_mk_id", "05_09_02"), "cbx");
        toggle(f, "dw_1", rowOf(f, "dw_1", "gn_mk_id", "05_09_03"), "cbx");
        ASSERT_TRUE(click(f, "cb_ok"));
    });
    EXPECT_EQ(functionTitle, QStringLiteral("操作权限设置-套打位置调整"));
    EXPECT_EQ(functions(kA), (QSet<QString>{"05_09_02", "05_09_03"}));
    EXPECT_EQ(modules(kA), QSet<QString>{"05_09"});
    EXPECT_EQ(db().selectValue("select group_id from mk_power where user_id = ?", {kA}).toString(), QStringLiteral("05"));
    // The group now counts as granted.
    EXPECT_EQ(control<ui::DwControl>(w, "dw_2")->getItemString(groupRow(w, "05"), "cbx"), QStringLiteral("T"));

    // Unticking one keeps the module; unticking the last takes it.
    inFunctions([&](ui::Window *f) {
        toggle(f, "dw_1", rowOf(f, "dw_1", "gn_mk_id", "05_09_02"), "cbx");
        ASSERT_TRUE(click(f, "cb_ok"));
    });
    EXPECT_EQ(functions(kA), QSet<QString>{"05_09_03"});
    EXPECT_EQ(modules(kA), QSet<QString>{"05_09"});
    inFunctions([&](ui::Window *f) {
        ASSERT_TRUE(click(f, "cb_reset"));
        ASSERT_TRUE(click(f, "cb_ok"));
    });
    EXPECT_TRUE(functions(kA).isEmpty());
    EXPECT_TRUE(modules(kA).isEmpty());
}

TEST_F(UserglDb, AFailedStatementLeavesTheOldRightsWholeAndSaysSo)
{
    exec("insert into mk_power (user_id, mk_id, group_id, user_power) values (?, '03_01', '03', 'T')", {kA});
    w_usergl *w = openUsergl();
    ASSERT_TRUE(w);
    toggle(w, "dw_2", groupRow(w, "05"), "cbx");
    // The function rights cannot be written: the module rights already inserted must go back.
    exec("alter table user_power rename to user_power_away");
    responder.answer(1, QStringLiteral("权限保存失败"));
    ASSERT_TRUE(click(w, "cb_2"));
    exec("alter table user_power_away rename to user_power");
    EXPECT_EQ(responder.messageTexts().size(), 1);
    EXPECT_EQ(modules(kA), QSet<QString>{"03_01"});
    EXPECT_TRUE(functions(kA).isEmpty());
    // Still to save: the next "确定" writes it.
    EXPECT_TRUE(w->ib_need_save);
    ASSERT_TRUE(click(w, "cb_2"));
    EXPECT_EQ(modules(kA), catalogueModules({"05"}) + QSet<QString>{"03_01"});
}

TEST_F(UserglDb, ItIsAWindowOfItsOwnBesideTheApplicationsFrame)
{
    auto *app = new ui::Frame(QStringLiteral("w_app_frame"));
    app->open();
    w_usergl *w = openUsergl();
    ASSERT_TRUE(w);
    EXPECT_EQ(ui::Frame::current(), app);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(chooseMenu(w, QStringLiteral("m_f")));
    processEvents();
    EXPECT_FALSE(ui::isValid(w));
    EXPECT_EQ(ui::Frame::current(), app);
}
