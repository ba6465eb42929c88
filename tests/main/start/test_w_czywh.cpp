// The operators "操作员维护" from the main menu: an operator added there logs in with the password
// set there, his password is reset there, he is deleted there and can no longer log in; the super
// user is neither listed nor reachable; the module right decides who sees the item.

#include "support/SessionFixture.h"

#include "fun/rights/f_passhash.h"
#include "fun/globals.h"
#include "runtime/ui/DwControl.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"

#include <QLineEdit>

using namespace vq;
using namespace vq::test;

class OperatorsDb : public SessionDb {
protected:
    void SetUp() override
    {
        SessionDb::SetUp();
        addSuperUser(QStringLiteral("S1"));
        ASSERT_EQ(db().execute("insert into tb_gy_bmb (fds_bmbm, fds_bmmc, fds_sjbm, fdb_scbs) values ('01', ?, '', 0)",
                               {QStringLiteral("财务部")}), 0);
        db().commit();
    }

    // Opens the window from the main menu and runs `script` on it; the script closes it.
    void operators(ui::Frame *frame, const std::function<void(ui::Window *, ui::DwControl *)> &script)
    {
        bool opened = false;
        responder.onWindow(QStringLiteral("w_czywh"), [&](ui::Window *w) {
            opened = true;
            auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
            if (dw)
                script(w, dw);
            if (ui::isValid(w))
                w->close();
        });
        ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_操作员维护")));
        processEvents();
        EXPECT_TRUE(opened);
        EXPECT_EQ(gs_mk_id, QStringLiteral("04_04"));
    }

    // The re-login of the frame's system menu; true when `number` took over.
    bool relogin(ui::Frame *frame, const QString &number, const QString &password, const QString &refused = QString())
    {
        responder.onWindow(QStringLiteral("w_relogin"), [=, this](ui::Window *w) {
            if (!refused.isEmpty()) {
                responder.answer(1, refused);
                login(w, number, password);
                login(w, QStringLiteral("GUEST"), QStringLiteral("s1"));
                return;
            }
            login(w, number, password);
        });
        EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
        processEvents();
        return gs_czybh == number;
    }

    static int rowOf(ui::DwControl *dw, const QString &number)
    {
        for (int r = 1; r <= dw->rowCount(); ++r)
            if (dw->getItemString(r, QStringLiteral("fds_czybh")).trimmed() == number)
                return r;
        return 0;
    }

    QString stored(const char *sql, const QVariantList &args = {})
    {
        return db().selectValue(QString::fromUtf8(sql), args).toString().trimmed();
    }
};

TEST_F(OperatorsDb, AnOperatorAddedThereLogsInWithHisPasswordAndOnceDeletedCannot)
{
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    responder.clear();

    operators(frame, [this](ui::Window *w, ui::DwControl *dw) {
        EXPECT_EQ(dw->rowCount(), 0) << "the super user is never listed";
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_EQ(dw->rowCount(), 1);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_czybh"), QStringLiteral("A02")));
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_czyxm"), QStringLiteral("李四")));
        dw->setItem(1, QStringLiteral("fds_bmbm"), QStringLiteral("01"));
        // Without a password, then with two that differ, nothing is stored.
        responder.answer(1, QStringLiteral("请输入密码！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        type(w, QStringLiteral("sle_pass"), QStringLiteral("pw2"));
        type(w, QStringLiteral("sle_verify"), QStringLiteral("pw3"));
        responder.answer(1, QStringLiteral("新密码与校验密码不同"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_EQ(stored("select count(*) from tb_gy_czyb"), QStringLiteral("1"));

        type(w, QStringLiteral("sle_verify"), QStringLiteral("pw2"));
        auto *pass = control<QLineEdit>(w, QStringLiteral("sle_pass"));
        ASSERT_TRUE(pass);
        EXPECT_EQ(pass->echoMode(), QLineEdit::Password) << "a password is never shown";
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        EXPECT_TRUE(text(w, QStringLiteral("sle_pass")).isEmpty());
        ASSERT_EQ(dw->rowCount(), 1);
        EXPECT_EQ(dw->getItemString(1, QStringLiteral("fds_czybm")).trimmed(), QStringLiteral("00000001"));
        EXPECT_FALSE(shot(w, QStringLiteral("w_czywh.png")).isEmpty());
    });
    EXPECT_EQ(stored("select fds_czybh || '|' || fds_czyxm || '|' || fds_bmbm || '|' || fds_ywdbm || '|' || fdb_scbs "
                     "from tb_gy_czyb where fds_czybm = '00000001'"),
              QStringLiteral("A02|李四|01|001|0"));
    const QString pass = storedPassword(QStringLiteral("00000001"));
    EXPECT_TRUE(isPasswordHash(pass));
    EXPECT_EQ(f_passcheck(QStringLiteral("PW2"), pass), 1);

    // He logs in with it; back as the super user he is deleted and his login is refused.
    ASSERT_TRUE(relogin(frame, QStringLiteral("A02"), QStringLiteral("pw2")));
    EXPECT_EQ(gs_czybm, QStringLiteral("00000001"));
    ASSERT_TRUE(relogin(frame, QStringLiteral("GUEST"), QStringLiteral("s1")));
    operators(frame, [this](ui::Window *w, ui::DwControl *dw) {
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(dw, QStringLiteral("A02")), QStringLiteral("fds_czyxm")));
        responder.answer(2, QStringLiteral("你确实要删除吗?"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(dw->rowCount(), 1);
        responder.answer(1, QStringLiteral("你确实要删除吗?")).answer(1, QStringLiteral("删除成功...!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(dw->rowCount(), 0);
    });
    EXPECT_EQ(stored("select fdb_scbs from tb_gy_czyb where fds_czybm = '00000001'"), QStringLiteral("1"));
    EXPECT_FALSE(relogin(frame, QStringLiteral("A02"), QStringLiteral("pw2"), QStringLiteral("没有你输入的操作员")));
    EXPECT_EQ(gs_czybm, QStringLiteral("00000000"));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(OperatorsDb, AnOperatorHoldingTheModuleResetsAPasswordButNeverReachesTheSuperUserOrHimself)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    addOperator(QStringLiteral("00000002"), QStringLiteral("A03"), QStringLiteral("王五"), QStringLiteral("PW3"));
    // A deleted one keeps his code: the next is above it.
    addOperator(QStringLiteral("00000007"), QStringLiteral("X"), QStringLiteral("离职"), QStringLiteral("PX"), true, 1);
    ASSERT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', '04_04', '04', 'T')"), 0);
    db().commit();
    const QString superPass = storedPassword(QStringLiteral("00000000"));
    ui::Frame *frame = loginAs(QStringLiteral("A01"), QStringLiteral("pw1"));
    ASSERT_TRUE(frame);
    responder.clear();

    operators(frame, [this](ui::Window *w, ui::DwControl *dw) {
        ASSERT_EQ(dw->rowCount(), 2);
        EXPECT_EQ(rowOf(dw, QStringLiteral("GUEST")), 0);
        EXPECT_EQ(rowOf(dw, QStringLiteral("X")), 0);

        // The super user's login and a login already held are refused.
        ASSERT_TRUE(click(w, QStringLiteral("cb_1")));
        ASSERT_EQ(dw->rowCount(), 3);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 3, QStringLiteral("fds_czyxm"), QStringLiteral("赵六")));
        type(w, QStringLiteral("sle_pass"), QStringLiteral("p6"));
        type(w, QStringLiteral("sle_verify"), QStringLiteral("p6"));
        for (const char *taken : {"GUEST", "A03"}) {
            ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 3, QStringLiteral("fds_czybh"), QString::fromLatin1(taken)));
            responder.answer(1, QStringLiteral("已被使用"));
            ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        }
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 3, QStringLiteral("fds_czybh"), QStringLiteral("A06")));
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));

        // His own row stays; another's password is reset after a Yes.
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(dw, QStringLiteral("A01")), QStringLiteral("fds_czyxm")));
        responder.answer(1, QStringLiteral("不能删除正在使用系统的操作员！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(dw, QStringLiteral("A03")), QStringLiteral("fds_czyxm")));
        type(w, QStringLiteral("sle_pass"), QStringLiteral("new3"));
        type(w, QStringLiteral("sle_verify"), QStringLiteral("new3"));
        responder.answer(1, QStringLiteral("确实要重设操作员“王五”的密码吗?")).answer(1, QStringLiteral("密码已重设"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        // Renaming is a save like any other.
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), rowOf(dw, QStringLiteral("A03")), QStringLiteral("fds_czyxm"),
                                QStringLiteral("王五一")));
        responder.answer(1, QStringLiteral("保存成功!"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
    });
    EXPECT_EQ(stored("select fds_czybm from tb_gy_czyb where fds_czybh = 'A06'"), QStringLiteral("00000008"));
    EXPECT_EQ(f_passcheck(QStringLiteral("P6"), storedPassword(QStringLiteral("00000008"))), 1);
    EXPECT_EQ(f_passcheck(QStringLiteral("NEW3"), storedPassword(QStringLiteral("00000002"))), 1);
    EXPECT_EQ(f_passcheck(QStringLiteral("PW3"), storedPassword(QStringLiteral("00000002"))), 0);
    EXPECT_EQ(stored("select fds_czyxm from tb_gy_czyb where fds_czybm = '00000002'"), QStringLiteral("王五一"));
    EXPECT_EQ(stored("select fdb_scbs from tb_gy_czyb where fds_czybm = '00000001'"), QStringLiteral("0"));
    EXPECT_EQ(stored("select fds_czybh || '|' || fds_czyxm || '|' || fdb_scbs from tb_gy_czyb where fds_czybm = '00000000'"),
              QStringLiteral("GUEST|超级用户|0"));
    EXPECT_EQ(storedPassword(QStringLiteral("00000000")), superPass);
    EXPECT_TRUE(relogin(frame, QStringLiteral("A03"), QStringLiteral("new3")));
    // Without the module the item is not there.
    EXPECT_FALSE(frame->menu()->find(QStringLiteral("m_操作员维护"))->visible());
    for (const DialogCall &c : responder.calls())
        for (const char *typed : {"NEW3", "new3", "P6", "p6"})
            EXPECT_FALSE(c.text.contains(QString::fromLatin1(typed))) << "a password in a message: " << c.text.toStdString();
}

TEST_F(OperatorsDb, UnsavedChangesAreAskedForOnClose)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    responder.clear();
    operators(frame, [this](ui::Window *w, ui::DwControl *) {
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), 1, QStringLiteral("fds_czyxm"), QStringLiteral("张三丰")));
        responder.answer(3, QStringLiteral("数据已经发生改变你要保存吗"));
        w->close();
        EXPECT_TRUE(ui::isValid(w));
        responder.answer(1, QStringLiteral("数据已经发生改变你要保存吗")).answer(1, QStringLiteral("保存成功!"));
        w->close();
        EXPECT_FALSE(ui::isValid(w));
    });
    EXPECT_EQ(stored("select fds_czyxm from tb_gy_czyb where fds_czybm = '00000001'"), QStringLiteral("张三丰"));
}

// The window reached by name, not by its hidden item: without the module every write it makes is
// refused when it is made, and the right granted meanwhile is read at the next one.
TEST_F(OperatorsDb, WithoutTheModuleEveryWriteIsRefusedAndTheRightIsReadAtTheWrite)
{
    const QString refused = QStringLiteral("你没有此项操作权限，请与系统管理员联系！");
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    addOperator(QStringLiteral("00000002"), QStringLiteral("A02"), QStringLiteral("李四"), QStringLiteral("PW2"));
    ASSERT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000002', '02_07', '02', 'T')"), 0);
    db().commit();
    const QString zhangPass = storedPassword(QStringLiteral("00000001"));
    ui::Frame *frame = loginAs(QStringLiteral("A02"), QStringLiteral("pw2"));
    ASSERT_TRUE(frame);
    responder.clear();

    responder.onWindow(QStringLiteral("w_czywh"), [&, this](ui::Window *w) {
        auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
        ASSERT_TRUE(dw);
        const int zhang = rowOf(dw, QStringLiteral("A01"));
        ASSERT_GT(zhang, 0);
        ASSERT_TRUE(enterInCell(w, QStringLiteral("dw_1"), zhang, QStringLiteral("fds_czyxm"), QStringLiteral("张三丰")));
        responder.answer(1, refused);
        ASSERT_TRUE(click(w, QStringLiteral("cb_3")));
        // The close's Yes is refused the same and keeps the window on the typing.
        responder.answer(1, QStringLiteral("数据已经发生改变你要保存吗")).answer(1, refused);
        w->close();
        ASSERT_TRUE(ui::isValid(w));
        EXPECT_EQ(dw->getItemString(zhang, QStringLiteral("fds_czyxm")).trimmed(), QStringLiteral("张三丰"));

        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), zhang, QStringLiteral("fds_czyxm")));
        responder.answer(1, QStringLiteral("你确实要删除吗?")).answer(1, refused);
        ASSERT_TRUE(click(w, QStringLiteral("cb_2")));
        EXPECT_EQ(dw->rowCount(), 2);
        type(w, QStringLiteral("sle_pass"), QStringLiteral("new1"));
        type(w, QStringLiteral("sle_verify"), QStringLiteral("new1"));
        responder.answer(1, QStringLiteral("确实要重设操作员“张三丰”的密码吗?")).answer(1, refused);
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        EXPECT_EQ(responder.pending(), 0);
        responder.answer(2, QStringLiteral("数据已经发生改变你要保存吗"));
        w->close();
    });
    ui::openWindow(QStringLiteral("w_czywh"));
    EXPECT_FALSE(ui::findOpenWindow(QStringLiteral("w_czywh")));
    EXPECT_EQ(stored("select fds_czyxm || '|' || fdb_scbs from tb_gy_czyb where fds_czybm = '00000001'"), QStringLiteral("张三|0"));
    EXPECT_EQ(storedPassword(QStringLiteral("00000001")), zhangPass);

    // His own password stays his to change.
    responder.answer(1, QStringLiteral("启用新密码, 请牢记"));
    responder.onWindow(QStringLiteral("w_pass"), [](ui::Window *w) {
        type(w, QStringLiteral("sle_oldpass"), QStringLiteral("pw2"));
        type(w, QStringLiteral("sle_newpass"), QStringLiteral("own2"));
        type(w, QStringLiteral("sle_verifypass"), QStringLiteral("own2"));
        click(w, QStringLiteral("cb_ok"));
    });
    ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_g")));
    processEvents();
    EXPECT_EQ(f_passcheck(QStringLiteral("OWN2"), storedPassword(QStringLiteral("00000002"))), 1);

    EXPECT_FALSE(relogin(frame, QStringLiteral("A01"), QStringLiteral("new1"), QStringLiteral("该操作员的口令输入有误！")));
    ASSERT_TRUE(relogin(frame, QStringLiteral("A02"), QStringLiteral("own2")));
    responder.clear();

    // Granted on another workstation while the window is open: the next reset reads it.
    responder.onWindow(QStringLiteral("w_czywh"), [&, this](ui::Window *w) {
        auto *dw = control<ui::DwControl>(w, QStringLiteral("dw_1"));
        ASSERT_TRUE(dw);
        ASSERT_TRUE(clickRow(w, QStringLiteral("dw_1"), rowOf(dw, QStringLiteral("A01")), QStringLiteral("fds_czyxm")));
        type(w, QStringLiteral("sle_pass"), QStringLiteral("new1"));
        type(w, QStringLiteral("sle_verify"), QStringLiteral("new1"));
        responder.answer(1, QStringLiteral("确实要重设操作员“张三”的密码吗?")).answer(1, refused);
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        type(w, QStringLiteral("sle_pass"), QStringLiteral("new1"));
        type(w, QStringLiteral("sle_verify"), QStringLiteral("new1"));
        ASSERT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000002', '04_04', '04', 'T')"), 0);
        db().commit();
        responder.answer(1, QStringLiteral("确实要重设操作员“张三”的密码吗?")).answer(1, QStringLiteral("密码已重设，请通知该操作员！"));
        ASSERT_TRUE(click(w, QStringLiteral("cb_5")));
        w->close();
    });
    ui::openWindow(QStringLiteral("w_czywh"));
    EXPECT_EQ(responder.pending(), 0);
    EXPECT_EQ(f_passcheck(QStringLiteral("NEW1"), storedPassword(QStringLiteral("00000001"))), 1);
    EXPECT_TRUE(relogin(frame, QStringLiteral("A01"), QStringLiteral("new1")));
}
