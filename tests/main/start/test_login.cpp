// Start-up and login as an operator meets them: the first start on an empty database, the
// launcher, the login window with its refusals and the session it sets up.

#include "support/SessionFixture.h"

#include "fun/rights/f_passhash.h"
#include "fun/globals.h"
#include "main/start/halt.h"
#include "main/start/login_window.h"
#include "main/start/vqhome.h"
#include "main/start/w_admsin.h"
#include "support/DeclaredSaves.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <QLineEdit>

using namespace vq;
using namespace vq::test;

namespace {

int wrongPasswords(ui::Window *w)
{
    auto *l = qobject_cast<LoginWindow *>(w);
    return l ? l->wrongPasswords() : -1;
}

} // namespace

class StartupDb : public SessionDb {};

TEST_F(StartupDb, FirstStartSetsUpTheSuperUserWhoLogsIntoTheFrame)
{
    responder.onWindow(QStringLiteral("w_admsin"), [](ui::Window *w) {
        EXPECT_EQ(text(w, QStringLiteral("st_1")), QStringLiteral("GUEST"));
        type(w, QStringLiteral("sle_2"), QStringLiteral(" abc12 "));
        key(w, QStringLiteral("sle_2"), Qt::Key_Return);
        type(w, QStringLiteral("sle_3"), QStringLiteral("abc12"));
        EXPECT_EQ(text(w, QStringLiteral("sle_3")), QStringLiteral("ABC12"));
        shot(w, QStringLiteral("w_admsin.png"));
        key(w, QStringLiteral("sle_3"), Qt::Key_Return);
    });
    startProgram();

    ASSERT_FALSE(halted());
    EXPECT_EQ(f_passcheck(QStringLiteral("ABC12"), storedPassword(QStringLiteral("00000000"))), 1);
    EXPECT_EQ(ini(QStringLiteral("UserID")), QStringLiteral("GUEST"));
    ui::Window *logo = findOpenWindow(QStringLiteral("w_logo"));
    ASSERT_TRUE(logo);
    shot(logo, QStringLiteral("w_logo.png"));

    ui::Window *login = openLogin();
    ASSERT_TRUE(login);
    EXPECT_FALSE(logo->isEnabled());
    EXPECT_EQ(text(login, QStringLiteral("sle_1")), QStringLiteral("GUEST"));
    EXPECT_TRUE(control<QWidget>(login, QStringLiteral("cb_ok"))->isHidden());
    shot(login, QStringLiteral("w_login.png"));
    type(login, QStringLiteral("sle_pwd"), QStringLiteral("abc12"));
    key(login, QStringLiteral("sle_pwd"), Qt::Key_Return);
    processEvents();

    ui::Window *frame = findOpenWindow(QStringLiteral("w_frame"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(mainwindow, frame);
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_login")));
    EXPECT_TRUE(logo->isEnabled());
    EXPECT_FALSE(logo->isVisible()) << "it stays open behind the frame, out of sight";
    EXPECT_EQ(gs_czybm, QStringLiteral("00000000"));
    EXPECT_EQ(gs_czybh, QStringLiteral("GUEST"));
    EXPECT_EQ(gs_czyxm, QStringLiteral("超级用户"));
    EXPECT_EQ(gs_sqxm, QStringLiteral(" in ('999999')"));
    EXPECT_EQ(gs_sqck, QStringLiteral(" in (select fds_ckbm from tb_zl_ckb where fdb_scbs = 0)"));
    EXPECT_EQ(loginLog(), QStringList{QStringLiteral("00000000|超级用户|登录系统")});
    frame->resize(900, 600);
    shot(frame, QStringLiteral("w_frame.png"));
}

TEST_F(StartupDb, SuperUserPresentSkipsTheSetUpAndPlainPasswordsAreStoredHashed)
{
    addSuperUser(QStringLiteral("S1"));
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"), false);
    // A row with the login number "GUEST" but another code is not the super user.
    startProgram();
    EXPECT_FALSE(halted());
    EXPECT_TRUE(findOpenWindow(QStringLiteral("w_logo")));
    EXPECT_EQ(f_passcheck(QStringLiteral("PW1"), storedPassword(QStringLiteral("00000001"))), 1);
}

TEST_F(StartupDb, GuestUnderAnotherCodeIsNoSuperUserAndClosingTheSetUpEndsTheProgram)
{
    addOperator(QStringLiteral("00000009"), QStringLiteral("GUEST"), QStringLiteral("来宾"), QStringLiteral("X"));
    responder.onWindow(QStringLiteral("w_admsin"), [](ui::Window *w) { click(w, QStringLiteral("cb_close")); });
    startProgram();
    EXPECT_TRUE(halted());
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_logo")));
    EXPECT_FALSE(w_admsin::superUserExists());
}

// The first start's set-up closed over a typed password gives it up: nothing stored, the program ends.
TEST_F(StartupDb, DeclaredSave_w_admsin)
{
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_admsin"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_admsin"), inside);
                               startProgram();
                           },
                       .type = [](ui::Window *w) { type(w, QStringLiteral("sle_2"), QStringLiteral("abc12")); },
                       .stored = [this] { return reader().selectValue(QStringLiteral("select count(*) from tb_gy_czyb")).toString(); },
                       .before = QStringLiteral("0"),
                       .after = QStringLiteral("0"),
                       .closeButton = QStringLiteral("cb_close")});
    EXPECT_TRUE(halted());
}

// The set-up window's checks, each from a fresh window.
struct AdmsinCase {
    const char *name;
    const char *first;
    const char *second;
    const char *action;     // "enter1", "enter2" (Enter in each field in turn) or "ok"
    QStringList messages;   // the boxes shown, in order
    bool created;
};

class AdmsinDb : public SessionDb, public ::testing::WithParamInterface<AdmsinCase> {};

TEST_P(AdmsinDb, ChecksTheTwoEntries)
{
    const AdmsinCase c = GetParam();
    for (qsizetype i = 0; i < c.messages.size(); ++i)
        responder.answer(1);
    responder.onWindow(QStringLiteral("w_admsin"), [&](ui::Window *w) {
        // Active, so that leaving a field reports its change as on the screen.
        w->activateWindow();
        QApplication::setActiveWindow(w);
        processEvents();
        type(w, QStringLiteral("sle_2"), QString::fromUtf8(c.first));
        const QString action = QString::fromLatin1(c.action);
        if (action == QLatin1String("enter1")) {
            key(w, QStringLiteral("sle_2"), Qt::Key_Return);
        } else if (action == QLatin1String("enter2")) {
            key(w, QStringLiteral("sle_2"), Qt::Key_Return);
            type(w, QStringLiteral("sle_3"), QString::fromUtf8(c.second));
            key(w, QStringLiteral("sle_3"), Qt::Key_Return);
        } else {
            type(w, QStringLiteral("sle_3"), QString::fromUtf8(c.second));
            click(w, QStringLiteral("cb_ok"));
        }
        if (ui::isValid(w)) {
            EXPECT_FALSE(c.created);
            w->forceClose();
        }
    });
    ui::openWindow(QStringLiteral("w_admsin"));
    EXPECT_EQ(w_admsin::superUserExists(), c.created);
    // The order of a field's leaving and a button's click depends on how the click arrives.
    QStringList shown = responder.messageTexts(), expected = c.messages;
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AdmsinDb,
    ::testing::Values(
        AdmsinCase{"EnterOnBlanksOnly", "   ", "", "enter1", {"超级用户必须要有口令!"}, false},
        AdmsinCase{"EnterTwiceSaves", "pw9", "pw9", "enter2", {}, true},
        AdmsinCase{"EnterOnADifferentConfirmation", "pw9", "pw8", "enter2", {"重输口令不相同,请重输!"}, false},
        AdmsinCase{"EnterOnAnEmptyConfirmation", "pw9", "", "enter2", {"口令不能为空!"}, false},
        AdmsinCase{"OkWithOneFieldEmpty", "pw9", "", "ok", {"超级用户名口令必须录入!"}, false},
        // Leaving the confirmation for the button reports the difference, and the button its own.
        AdmsinCase{"OkWithTwoDifferentEntries", "pw9", "pw7", "ok", {"重输口令不相同,请重输!", "超级用户名口令输入不一致，请检查！"}, false},
        AdmsinCase{"OkWithBlanksAroundTheSamePassword", " pw9", "pw9 ", "ok", {}, true}),
    [](const ::testing::TestParamInfo<AdmsinCase> &i) { return std::string(i.param.name); });

// A password (blanks, which its field refuses when left) or a confirmation typed and left in its
// field, then the set-up closed by its frame or Esc: the close checks neither, so no box comes, the
// program ends and nothing is stored.
TEST_F(StartupDb, TheSetUpClosedOverATypedPasswordChecksNothing)
{
    struct Case { const char *name; const char *field; bool byEsc; };
    const Case cases[] = {
        {"password, close box", "sle_2", false},
        {"password, Esc", "sle_2", true},
        {"confirmation, close box", "sle_3", false},
        {"confirmation, Esc", "sle_3", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        responder.clear();
        bool closed = false;
        responder.onWindow(QStringLiteral("w_admsin"), [&](ui::Window *w) {
            QPointer<ui::Window> alive(w);
            w->activateWindow();
            QApplication::setActiveWindow(w);
            processEvents();
            ASSERT_TRUE(type(w, QString::fromLatin1(c.field), QStringLiteral("   ")));
            if (c.byEsc)
                key(w, QString::fromLatin1(c.field), Qt::Key_Escape);
            else
                closeByFrame(w);
            processEvents();
            closed = !alive || !alive->isOpen();
            if (alive && alive->isOpen())
                alive->forceClose();
        });
        ui::openWindow(QStringLiteral("w_admsin"));
        EXPECT_TRUE(closed);
        EXPECT_TRUE(responder.messages().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        EXPECT_FALSE(w_admsin::superUserExists());
        EXPECT_EQ(reader().selectValue(QStringLiteral("select count(*) from tb_gy_czyb")).toInt(), 0);
    }
}

class LoginDb : public SessionDb {};

TEST_F(LoginDb, PasswordFieldsMaskCapitaliseAndStopAtSixteen)
{
    ui::Window *w = openLogin();
    ASSERT_TRUE(w);
    type(w, QStringLiteral("sle_pwd"), QStringLiteral("abcdefghijklmnopqrs"));
    auto *pwd = control<QLineEdit>(w, QStringLiteral("sle_pwd"));
    EXPECT_EQ(pwd->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(pwd->echoMode(), QLineEdit::Password);
    type(w, QStringLiteral("sle_1"), QStringLiteral("123456789"));
    EXPECT_EQ(text(w, QStringLiteral("sle_1")), QStringLiteral("12345678"));
}

TEST_F(LoginDb, ThreeWrongPasswordsEndTheProgramAndUnknownNumbersDoNotCount)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    addOperator(QStringLiteral("00000002"), QStringLiteral("A02"), QStringLiteral("李四"), QStringLiteral("PW2"));
    addOperator(QStringLiteral("00000003"), QStringLiteral("A03"), QStringLiteral("王五"), QStringLiteral("PW3"), true, 1);
    addOperator(QStringLiteral("00000004"), QStringLiteral("A04"), QStringLiteral("赵六"), QStringLiteral("PW4"), true, 0, 1);
    ui::Window *w = openLogin();
    ASSERT_TRUE(w);
    const QString wrong = QStringLiteral("该操作员的口令输入有误！");
    const QString unknown = QStringLiteral("没有你输入的操作员，请检查！");

    const struct { const char *number; const char *password; const char *message; int count; } steps[] = {
        {"A01", "pw2", "该操作员的口令输入有误！", 1},
        {"A03", "pw3", "没有你输入的操作员，请检查！", 1},   // deleted
        {"A04", "pw4", "没有你输入的操作员，请检查！", 1},   // fdb_gzz set
        {"guest", "x", "没有你输入的操作员，请检查！", 1},   // only "GUEST" is the super user
        {"A02", "pw2 ", "该操作员的口令输入有误！", 2},     // a trailing blank counts
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.number);
        responder.answer(1, QString::fromUtf8(s.message));
        login(w, QString::fromLatin1(s.number), QString::fromLatin1(s.password));
        ASSERT_FALSE(halted());
        EXPECT_EQ(wrongPasswords(w), s.count);
    }
    EXPECT_EQ(responder.messageTexts().last(), wrong);
    EXPECT_TRUE(responder.messageTexts().contains(unknown));

    responder.answer(1, wrong).answer(1, QStringLiteral("操作员口令三次输入有误,系统将关闭！"));
    login(w, QStringLiteral("A02"), QStringLiteral("nope"));
    EXPECT_TRUE(halted());
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_login")));
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_logo")));
    EXPECT_TRUE(gs_czybh.isEmpty());
    EXPECT_TRUE(loginLog().isEmpty());
}

TEST_F(LoginDb, TwoWrongPasswordsThenTheRightOneLogIn)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三丰先生老师傅"), QStringLiteral("PW1"));
    ui::Window *w = openLogin();
    responder.answer(1).answer(1);
    login(w, QStringLiteral("A01"), QStringLiteral("x"));
    login(w, QStringLiteral("A01"), QStringLiteral("y"));
    // Blanks around the login number do not matter.
    login(w, QStringLiteral(" A01 "), QStringLiteral("pw1"));
    EXPECT_TRUE(findOpenWindow(QStringLiteral("w_frame")));
    EXPECT_EQ(gs_czybh, QStringLiteral("A01"));
    EXPECT_EQ(ini(QStringLiteral("UserID")), QStringLiteral("A01"));
    // The name is cut to the log column's 8 bytes.
    EXPECT_EQ(loginLog(), QStringList{QStringLiteral("00000001|张三丰先|登录系统")});
}

TEST_F(LoginDb, LegacyPasswordLogsInAndIsStoredHashed)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"), false);
    ASSERT_TRUE(loginAs(QStringLiteral("A01"), QStringLiteral("pw1")));
    const QString stored = storedPassword(QStringLiteral("00000001"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_EQ(f_passcheck(QStringLiteral("PW1"), stored), 1);
}

TEST_F(LoginDb, StoredPasswordsNullAndEmpty)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("空"), QStringLiteral(""), false);
    addOperator(QStringLiteral("00000002"), QStringLiteral("A02"), QStringLiteral("无"), QVariant());
    ui::Window *w = openLogin();
    responder.answer(1, QStringLiteral("该操作员的口令输入有误！"));
    login(w, QStringLiteral("A02"), QString());
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_frame")));
    login(w, QStringLiteral("A01"), QString());
    EXPECT_TRUE(findOpenWindow(QStringLiteral("w_frame")));
    EXPECT_EQ(gs_czybm, QStringLiteral("00000001"));
}

TEST_F(LoginDb, OpeningForgetsTheEarlierOperatorAndCloseBoxWritesNothing)
{
    gs_czybm = QStringLiteral("00000001");
    gs_czybh = QStringLiteral("A01");
    gs_czyxm = QStringLiteral("张三");
    ui::Window *w = openLogin();
    ASSERT_TRUE(w);
    EXPECT_TRUE(gs_czybm.isEmpty() && gs_czybh.isEmpty() && gs_czyxm.isEmpty());
    EXPECT_NE(gl_backcolor, 0);
    // In front of the greyed launcher, which cannot come over it.
    ui::Window *logo = findOpenWindow(QStringLiteral("w_logo"));
    EXPECT_FALSE(logo->isEnabled());
    EXPECT_FALSE(logo->isVisible()) << "the launcher is out of sight while the login is up";
    ASSERT_TRUE(w->windowHandle());
    EXPECT_EQ(w->windowHandle()->transientParent(), logo->windowHandle());
    w->close();
    processEvents();
    EXPECT_TRUE(findOpenWindow(QStringLiteral("w_logo"))->isEnabled());
    EXPECT_TRUE(findOpenWindow(QStringLiteral("w_logo"))->isVisible());
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_frame")));
    EXPECT_TRUE(loginLog().isEmpty());
    EXPECT_EQ(ini(QStringLiteral("UserID")), QStringLiteral("<none>"));
}

TEST_F(LoginDb, FailedLogWriteLeavesTheSessionAsItWas)
{
    addSuperUser(QStringLiteral("S1"));
    ASSERT_EQ(db().execute("alter table tb_gy_login rename to tb_gy_login_away"), 0) << db().SQLErrText.toStdString();
    db().commit();
    ui::Window *w = openLogin();
    responder.answer(1);
    login(w, QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages()[0].title, QStringLiteral("数据检索错误"));
    EXPECT_TRUE(findOpenWindow(QStringLiteral("w_login")));
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_frame")));
    EXPECT_TRUE(gs_czybm.isEmpty());
    EXPECT_TRUE(gs_sqxm.isEmpty());
    EXPECT_EQ(ini(QStringLiteral("UserID")), QStringLiteral("<none>"));

    // Once the log can be written again the next attempt logs in, with one row.
    ASSERT_EQ(db().execute("alter table tb_gy_login_away rename to tb_gy_login"), 0);
    db().commit();
    login(w, QStringLiteral("GUEST"), QStringLiteral("s1"));
    EXPECT_TRUE(findOpenWindow(QStringLiteral("w_frame")));
    EXPECT_EQ(loginLog().size(), 1);
}

TEST_F(LoginDb, LoginWithTheFrameOpenKeepsOneFrameAndReadsTheBusinessPoint)
{
    addSuperUser(QStringLiteral("S1"));
    ASSERT_EQ(db().execute("update tb_gy_xtcsb set fds_ywdbm = '001', fds_ywdmc = ?", {QStringLiteral("总部")}), 0);
    db().commit();
    ui::Frame *first = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(gs_ywdbm, QStringLiteral("001"));
    EXPECT_EQ(gs_ywdmc, QStringLiteral("总部"));
    ui::Frame *second = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(loginLog().size(), 2);
}

// The project list of the session, by the operator's grants and the live projects.
struct GrantCase {
    const char *name;
    const char *code;
    QStringList grants;
    int liveProjects;
    const char *sqxm;
    bool warned;
};

class ProjectListDb : public SessionDb, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(ProjectListDb, FromTheGrants)
{
    const GrantCase c = GetParam();
    const QString code = QString::fromLatin1(c.code);
    addOperator(code, QStringLiteral("N1"), QStringLiteral("甲"), QStringLiteral("P"));
    // Grants as stored: of live projects, of one deleted since, of none.
    for (const QString &g : c.grants)
        ASSERT_EQ(seedAsStored(db(), QStringLiteral("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values (?, ?)"), {code, g}), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fdb_scbs) values ('D1', 1)"), 0);
    for (int i = 0; i < c.liveProjects; ++i)
        ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fdb_scbs) values (?, 0)", {QStringLiteral("L%1").arg(i)}), 0);
    db().commit();
    if (c.warned)
        responder.answer(1, QStringLiteral("未进行项目授权,你将无法查询出某些数据！"));
    ASSERT_TRUE(loginAs(QStringLiteral("N1"), QStringLiteral("p")));
    EXPECT_EQ(gs_sqxm, QString::fromLatin1(c.sqxm));
    EXPECT_EQ(responder.messages().size(), c.warned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Grants, ProjectListDb,
    ::testing::Values(
        GrantCase{"ThreeGrants", "00000001", {"P1", "P2", "P3"}, 2, " in ('P1','P2','P3')", false},
        // A quote in a stored code stays inside its literal of the list other statements splice.
        GrantCase{"QuoteInACode", "00000001", {"P1", "X') or ('1'='1"}, 1, " in ('P1','X'') or (''1''=''1')", false},
        GrantCase{"NoGrantWithLiveProjects", "00000001", {}, 1, " in ('999999')", true},
        GrantCase{"NoGrantOnlyDeletedProjects", "00000001", {}, 0, " in ('999999')", false},
        GrantCase{"SuperUserWithoutGrants", "00000000", {}, 1, " in ('999999')", false}),
    [](const ::testing::TestParamInfo<GrantCase> &i) { return std::string(i.param.name); });

// The menu functions of the login windows over czqxb: rights of the operator and of its groups.
TEST_F(LoginDb, MenuRightsFromCzqxb)
{
    const char *rows[][3] = {{"U1", "R_OWN", "0"}, {"U1", "G1", "1"}, {"G1", "R_GROUP", "0"}, {"U2", "R_OTHER", "0"}};
    for (auto &r : rows)
        ASSERT_EQ(db().execute("insert into czqxb (czybh, qx_id, isgroup) values (?, ?, ?)", {r[0], r[1], r[2]}), 0);
    db().commit();
    std::unique_ptr<ui::Window> w(ui::createWindow(QStringLiteral("w_login")));
    auto *login = qobject_cast<LoginWindow *>(w.get());
    ASSERT_TRUE(login);

    ui::Menu menu(QStringLiteral("m_test"));
    ui::MenuItem *bar = menu.addItem(QStringLiteral("m_bar"), QStringLiteral("业务"));
    bar->setEnabled(false);
    const struct { const char *name; const char *tag; bool before; bool after; } items[] = {
        {"m_own", " R_OWN ", false, true},     // the operator's own right, tag trimmed
        {"m_group", "R_GROUP", false, true},   // held through the group G1
        {"m_other", "R_OTHER", true, false},   // another operator's right
        {"m_untagged", "", false, false},      // left as it is
    };
    for (const auto &i : items) {
        ui::MenuItem *m = bar->addItem(QString::fromLatin1(i.name), QString::fromLatin1(i.name));
        m->setTag(QString::fromLatin1(i.tag));
        m->setEnabled(i.before);
    }
    login->wf_setmenuenable(&menu, QStringLiteral("U1"));
    for (const auto &i : items)
        EXPECT_EQ(bar->item(QString::fromLatin1(i.name))->enabled(), i.after) << i.name;
    EXPECT_FALSE(bar->enabled());

    login->wf_setmenuenable_for_sys(&menu, QStringLiteral("U1"));
    for (const auto &i : items)
        EXPECT_TRUE(bar->item(QString::fromLatin1(i.name))->enabled()) << i.name;
    EXPECT_FALSE(bar->enabled());
}
