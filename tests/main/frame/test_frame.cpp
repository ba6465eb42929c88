// The frame's exit and single copy, the System menu's re-login and password change, and the
// windows around them: launcher links, the about box, the idle screen and the system error window.

#include "support/SessionFixture.h"
#include "support/DeclaredSaves.h"

#include "fun/rights/f_passhash.h"
#include "fun/globals.h"
#include "main/start/halt.h"
#include "main/start/n_pfc_appsrv.h"
#include "main/start/vqhome.h"
#include "runtime/core/Ini.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Controls.h"
#include "runtime/ui/Frame.h"
#include "runtime/ui/Menu.h"
#include "runtime/ui/wroot_sheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLockFile>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

const QString kSuper = QStringLiteral("00000000");

void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    processEvents();
}

} // namespace

class FrameDb : public SessionDb {
protected:
    ui::Frame *loginAsSuperUser()
    {
        addSuperUser(QStringLiteral("S1"));
        return loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    }
};

TEST_F(FrameDb, ClosingAsksNoKeepsTheFrameYesLogsTheExitAndEnds)
{
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    const QString question = QStringLiteral("结束 蓝桥物业管理系统?");
    responder.answer(2, question);
    frame->close();
    processEvents();
    EXPECT_TRUE(ui::isValid(frame));
    EXPECT_FALSE(halted());
    EXPECT_EQ(responder.messages()[0].buttons, ui::Buttons::YesNo);

    responder.answer(1, question);
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_x")));
    processEvents();
    EXPECT_TRUE(halted());
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_logo")));
    EXPECT_EQ(loginLog(), (QStringList{QStringLiteral("00000000|超级用户|登录系统"), QStringLiteral("00000000|超级用户|退出系统")}));
}

TEST_F(FrameDb, CloseSheetClosesOnlyTheActiveSheet)
{
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    auto *first = new ui::wroot_sheet(QStringLiteral("w_first"));
    first->openSheet(frame);
    auto *second = new ui::wroot_sheet(QStringLiteral("w_second"));
    second->openSheet(frame);
    processEvents();
    ASSERT_EQ(frame->sheetCount(), 2);
    frame->trigger(QStringLiteral("ue_closesheet"));
    processEvents();
    EXPECT_EQ(frame->sheetCount(), 1);
    EXPECT_TRUE(ui::isValid(first));
    EXPECT_FALSE(ui::isValid(second));
}

// The super user sees 关闭所有窗口 once the rights are applied; it closes every sheet.
TEST_F(FrameDb, CloseAllClosesEverySheet)
{
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    (new ui::wroot_sheet(QStringLiteral("w_first")))->openSheet(frame);
    (new ui::wroot_sheet(QStringLiteral("w_second")))->openSheet(frame);
    processEvents();
    ASSERT_EQ(frame->sheetCount(), 2);
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_system_closeall")));
    processEvents();
    EXPECT_EQ(frame->sheetCount(), 0);
}

// The window drop-down stays hidden on the main menu; its keys still arrange the sheets, and
// 关闭窗口's Ctrl+F4 closes the active one, for the super user as for an operator whose rights
// refuse every module item but one.
TEST_F(FrameDb, TheWindowKeysArrangeTheSheets)
{
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    ASSERT_EQ(db().execute("insert into mk_power (user_id, mk_id, group_id, user_power) values ('00000001', '04_01', '04', 'T')"), 0);
    db().commit();
    for (const char *number : {"GUEST", "A01"}) {
        SCOPED_TRACE(number);
        if (QString::fromLatin1(number) != gs_czybh) {
            responder.onWindow(QStringLiteral("w_relogin"), [this](ui::Window *w) { login(w, QStringLiteral("A01"), QStringLiteral("pw1")); });
            ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
            processEvents();
            ASSERT_EQ(gs_czybh, QStringLiteral("A01"));
        }
        auto *first = new ui::wroot_sheet(QStringLiteral("w_first"));
        first->openSheet(frame);
        auto *second = new ui::wroot_sheet(QStringLiteral("w_second"));
        second->openSheet(frame);
        processEvents();
        ASSERT_TRUE(first->subWindow() && second->subWindow());
        vq::test::shortcut(frame, QKeySequence(Qt::SHIFT | Qt::Key_F4));
        processEvents();
        EXPECT_FALSE(first->subWindow()->geometry().intersects(second->subWindow()->geometry()));
        vq::test::shortcut(frame, QKeySequence(Qt::SHIFT | Qt::Key_F5));
        processEvents();
        EXPECT_TRUE(first->subWindow()->geometry().intersects(second->subWindow()->geometry()));
        EXPECT_NE(first->subWindow()->pos(), second->subWindow()->pos());
        vq::test::shortcut(frame, QKeySequence(Qt::CTRL | Qt::Key_F4));
        processEvents();
        EXPECT_EQ(frame->sheetCount(), 1);
        vq::test::shortcut(frame, QKeySequence(Qt::CTRL | Qt::Key_F4));
        processEvents();
        EXPECT_EQ(frame->sheetCount(), 0);
    }
}

TEST_F(FrameDb, WithoutAnOperatorTheFrameClosesAtOnce)
{
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    gs_czybm.clear();
    frame->close();
    processEvents();
    EXPECT_FALSE(ui::isValid(frame));
    EXPECT_FALSE(halted());
    EXPECT_EQ(loginLog().size(), 1);
}

TEST_F(FrameDb, ASecondProgramOnTheSameWorkFolderIsRefused)
{
    QLockFile other(QDir(workDir()).filePath(QStringLiteral("vqhome.lock")));
    ASSERT_TRUE(other.tryLock(0));
    responder.answer(1, QStringLiteral("蓝桥物业管理系统正在运行, 不允许多次启动."));
    EXPECT_FALSE(loginAsSuperUser());
    EXPECT_TRUE(halted());
    other.unlock();
}

class ReloginDb : public FrameDb {};

TEST_F(ReloginDb, AnotherOperatorTakesOverWithTheExitAndLoginRows)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("PW1"));
    ASSERT_EQ(db().execute("update tb_gy_xtcsb set fds_ywdbm = '001', fds_ywdmc = ?", {QStringLiteral("总部")}), 0);
    ASSERT_EQ(seedAsStored(db(), QStringLiteral("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('00000001', 'P7')")), 0);
    db().commit();
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    ASSERT_EQ(db().execute("update tb_gy_xtcsb set fds_ywdbm = '002'"), 0);
    db().commit();
    const QString title = frame->title();

    responder.onWindow(QStringLiteral("w_relogin"), [this](ui::Window *w) {
        EXPECT_TRUE(gs_czybm.isEmpty());
        EXPECT_EQ(text(w, QStringLiteral("sle_1")), QStringLiteral("GUEST"));
        shot(w, QStringLiteral("w_relogin.png"));
        login(w, QStringLiteral("A01"), QStringLiteral("pw1"));
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
    EXPECT_FALSE(findOpenWindow(QStringLiteral("w_relogin")));
    EXPECT_TRUE(ui::isValid(frame));
    EXPECT_EQ(gs_czybm, QStringLiteral("00000001"));
    EXPECT_EQ(gs_czybh, QStringLiteral("A01"));
    EXPECT_EQ(gs_sqxm, QStringLiteral(" in ('P7')"));
    EXPECT_EQ(gs_ywdbm, QStringLiteral("001"));
    EXPECT_EQ(frame->title(), title);
    EXPECT_EQ(ini(QStringLiteral("UserID")), QStringLiteral("A01"));
    EXPECT_EQ(loginLog(), (QStringList{QStringLiteral("00000000|超级用户|登录系统"), QStringLiteral("00000000|超级用户|退出系统"),
                                       QStringLiteral("00000001|张三|登录系统")}));
}

TEST_F(ReloginDb, ASheetThatRefusesToCloseKeepsTheOperator)
{
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    auto *sheet = new ui::wroot_sheet(QStringLiteral("w_unsaved"));
    sheet->on(QStringLiteral("closequery"), [] { return QVariant(1); });
    sheet->openSheet(frame);
    processEvents();
    const QStringList before = loginLog();

    // No w_relogin is scripted: opening it would fail the test.
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
    processEvents();
    EXPECT_TRUE(ui::isValid(sheet));
    EXPECT_EQ(gs_czybm, kSuper);
    EXPECT_EQ(loginLog(), before);
}

TEST_F(ReloginDb, ClosingTheWindowActsAsCancelAndTheFrameGoes)
{
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    responder.onWindow(QStringLiteral("w_relogin"), [](ui::Window *w) { w->close(); });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
    processEvents();
    EXPECT_FALSE(ui::isValid(frame));
    EXPECT_FALSE(halted());
    ui::Window *logo = findOpenWindow(QStringLiteral("w_logo"));
    ASSERT_TRUE(logo);
    EXPECT_TRUE(logo->isEnabled());
    EXPECT_TRUE(logo->isVisible()) << "back to the launcher";
    EXPECT_EQ(loginLog().size(), 2);
}

TEST_F(ReloginDb, ThreeWrongPasswordsEndTheProgramWithoutTheFramesQuestion)
{
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    const QString wrong = QStringLiteral("该操作员的口令输入有误！");
    responder.answer(1, wrong).answer(1, wrong).answer(1, wrong).answer(1, QStringLiteral("操作员口令三次输入有误,系统将关闭！"));
    responder.onWindow(QStringLiteral("w_relogin"), [this](ui::Window *w) {
        for (const char *p : {"a", "b", "c"})
            if (ui::isValid(w))
                login(w, QStringLiteral("GUEST"), QString::fromLatin1(p));
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
    processEvents();
    EXPECT_TRUE(halted());
    EXPECT_FALSE(ui::isValid(frame));
    EXPECT_EQ(loginLog().size(), 2);
}

TEST_F(ReloginDb, F1ShowsTheHelpEntry)
{
    QDir().mkpath(workDir() + QStringLiteral("help"));
    QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/help/zomahelp.hlp"), workDir() + QStringLiteral("help/zomahelp.hlp"));
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    responder.onWindow(QStringLiteral("w_relogin"), [this](ui::Window *w) {
        key(w, QStringLiteral("sle_1"), Qt::Key_F1);
        login(w, QStringLiteral("GUEST"), QStringLiteral("s1"));
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_l")));
    bool shown = false;
    for (const DialogCall &c : responder.calls())
        shown = shown || (c.kind == QLatin1String("help") && c.detail == QStringLiteral("重新登陆") && c.text.endsWith(QStringLiteral("zomahelp.hlp")));
    EXPECT_TRUE(shown);
}

TEST_F(ReloginDb, F1WhereNoProgramOpensTheHelpFileSaysSo)
{
    QDir().mkpath(workDir() + QStringLiteral("help"));
    QFile::copy(QStringLiteral(VQ_SOURCE_DIR "/workdir/help/zomahelp.hlp"), workDir() + QStringLiteral("help/zomahelp.hlp"));
    ui::Frame *frame = loginAsSuperUser();
    ASSERT_TRUE(frame);
    responder.clear();
    responder.answerHelp(false).answer(1, QStringLiteral("zomahelp.hlp"));
    responder.onWindow(QStringLiteral("w_pass"), [this](ui::Window *w) {
        key(w, QStringLiteral("sle_oldpass"), Qt::Key_F1);
        click(w, QStringLiteral("cb_exit"));
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_g")));
    processEvents();
    const QVector<DialogCall> boxes = responder.messages();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("本机没有可以打开帮助文件的程序"))) << boxes[0].text.toStdString();
}

// The password change closed over typed passwords gives the change up: nothing stored.
TEST_F(FrameDb, DeclaredSave_w_pass)
{
    addOperator(QStringLiteral("00000009"), QStringLiteral("B09"), QStringLiteral("李四"), QStringLiteral("PW9"));
    ui::Frame *frame = loginAs(QStringLiteral("B09"), QStringLiteral("pw9"));
    ASSERT_TRUE(frame);
    const QString before = storedPassword(QStringLiteral("00000009"));
    driveDeclaredSave(responder, [this] { return secondConnection(); }, QStringLiteral("w_pass"),
                      {.reach =
                           [&](const std::function<void(ui::Window *)> &inside) {
                               responder.onWindow(QStringLiteral("w_pass"), inside);
                               ASSERT_TRUE(chooseMenu(frame, QStringLiteral("m_g")));
                               processEvents();
                           },
                       .type =
                           [](ui::Window *w) {
                               type(w, QStringLiteral("sle_oldpass"), QStringLiteral("pw9"));
                               type(w, QStringLiteral("sle_newpass"), QStringLiteral("NEW1"));
                           },
                       .stored = [&] { return storedPassword(QStringLiteral("00000009")); },
                       .before = before,
                       .after = before,
                       .closeButton = QStringLiteral("cb_exit")});
}

// The password change, each case on the operator's row as it stands.
struct PassCase {
    const char *name;
    QVariant stored;      // null QVariant: a null column; a text with hashed = true: f_passhash of it
    bool hashed;
    const char *oldPass;
    const char *newPass;
    const char *verify;
    const char *message;
    bool changed;
};

class PasswordChangeDb : public SessionDb, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PasswordChangeDb, ChecksTheOldAndStoresTheNew)
{
    const PassCase c = GetParam();
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), c.stored, c.hashed);
    gs_czybm = QStringLiteral("00000001");
    const QString before = storedPassword(gs_czybm);
    responder.answer(1, QString::fromUtf8(c.message));
    responder.onWindow(QStringLiteral("w_pass"), [&](ui::Window *w) {
        type(w, QStringLiteral("sle_oldpass"), QString::fromLatin1(c.oldPass));
        type(w, QStringLiteral("sle_newpass"), QString::fromLatin1(c.newPass));
        type(w, QStringLiteral("sle_verifypass"), QString::fromLatin1(c.verify));
        click(w, QStringLiteral("cb_ok"));
        EXPECT_EQ(ui::isValid(w), !c.changed);
        if (ui::isValid(w))
            click(w, QStringLiteral("cb_exit"));
    });
    ui::openWindow(QStringLiteral("w_pass"));
    EXPECT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().value(0).title, QStringLiteral("蓝桥物业管理系统"));
    const QString after = storedPassword(gs_czybm);
    if (c.changed)
        EXPECT_EQ(f_passcheck(QString::fromLatin1(c.newPass).toUpper(), after), 1);
    else
        EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordChangeDb,
    ::testing::Values(
        PassCase{"RightOldPasswordWithBlanks", QStringLiteral("OLD"), true, " old ", "new1", "new1", "启用新密码, 请牢记", true},
        PassCase{"WrongOldPassword", QStringLiteral("OLD"), true, "olx", "new1", "new1", "原密码错误,请重新输入", false},
        PassCase{"DifferentConfirmation", QStringLiteral("OLD"), true, "old", "new1", "new2", "新密码与校验密码不同", false},
        PassCase{"LegacyOldPassword", QStringLiteral("OLD"), false, "old", "n", "n", "启用新密码, 请牢记", true},
        PassCase{"EmptyStoredTakesAnEmptyOld", QStringLiteral(""), false, "", "n2", "n2", "启用新密码, 请牢记", true},
        PassCase{"EmptyStoredRefusesText", QStringLiteral(""), false, "x", "n2", "n2", "原密码错误,请重新输入", false},
        PassCase{"NullStoredRefusesAnEmptyOld", QVariant(), false, "", "n2", "n2", "原密码错误,请重新输入", false},
        PassCase{"EmptyNewPasswordIsStored", QStringLiteral("OLD"), true, "old", "", "", "启用新密码, 请牢记", true}),
    [](const ::testing::TestParamInfo<PassCase> &i) { return std::string(i.param.name); });

class PasswordFailureDb : public SessionDb {};

TEST_F(PasswordFailureDb, AFailedUpdateKeepsTheOldValueAndTheTexts)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("OLD"));
    gs_czybm = QStringLiteral("00000001");
    const QString before = storedPassword(gs_czybm);
    // Any new stored value is refused from now on; the row as it stands is left alone.
    if (testDbms() == Dbms::PostgreSQL)
        ASSERT_EQ(db().execute("alter table tb_gy_czyb add constraint vq_refuse check (fds_pass = 'never') not valid"), 0)
            << db().SQLErrText.toStdString();
    else
        ASSERT_EQ(db().execute("create trigger vq_refuse before update on tb_gy_czyb begin select raise(abort, 'refused'); end"), 0)
            << db().SQLErrText.toStdString();
    db().commit();
    responder.answer(1, QStringLiteral("密码修改失败!"));
    responder.onWindow(QStringLiteral("w_pass"), [](ui::Window *w) {
        type(w, QStringLiteral("sle_oldpass"), QStringLiteral("old"));
        type(w, QStringLiteral("sle_newpass"), QStringLiteral("new"));
        type(w, QStringLiteral("sle_verifypass"), QStringLiteral("new"));
        click(w, QStringLiteral("cb_ok"));
        ASSERT_TRUE(ui::isValid(w));
        EXPECT_EQ(text(w, QStringLiteral("sle_newpass")), QStringLiteral("NEW"));
        w->close();
    });
    ui::openWindow(QStringLiteral("w_pass"));
    EXPECT_EQ(storedPassword(gs_czybm), before);
}

TEST_F(PasswordFailureDb, AMissingOperatorRowRefusesTheChange)
{
    gs_czybm = QStringLiteral("00000099");
    responder.answer(1, QStringLiteral("读取原密码失败"));
    responder.onWindow(QStringLiteral("w_pass"), [](ui::Window *w) {
        click(w, QStringLiteral("cb_ok"));
        EXPECT_TRUE(ui::isValid(w));
        key(w, QStringLiteral("cb_exit"), Qt::Key_Escape);
        EXPECT_FALSE(ui::isValid(w));
    });
    ui::openWindow(QStringLiteral("w_pass"));
}

TEST_F(PasswordFailureDb, EnterInTheConfirmationChecksTheTwoNewEntries)
{
    addOperator(QStringLiteral("00000001"), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("OLD"));
    gs_czybm = QStringLiteral("00000001");
    responder.answer(1, QStringLiteral("重输密码不相同")).answer(1, QStringLiteral("启用新密码, 请牢记"));
    responder.onWindow(QStringLiteral("w_pass"), [](ui::Window *w) {
        type(w, QStringLiteral("sle_oldpass"), QStringLiteral("old"));
        key(w, QStringLiteral("sle_oldpass"), Qt::Key_Return);
        type(w, QStringLiteral("sle_newpass"), QStringLiteral("abc"));
        key(w, QStringLiteral("sle_newpass"), Qt::Key_Return);
        type(w, QStringLiteral("sle_verifypass"), QStringLiteral("abd"));
        key(w, QStringLiteral("sle_verifypass"), Qt::Key_Return);
        ASSERT_TRUE(ui::isValid(w));
        type(w, QStringLiteral("sle_verifypass"), QStringLiteral("abc"));
        key(w, QStringLiteral("sle_verifypass"), Qt::Key_Return);
    });
    ui::openWindow(QStringLiteral("w_pass"));
    EXPECT_EQ(f_passcheck(QStringLiteral("ABC"), storedPassword(gs_czybm)), 1);
}

class LauncherDb : public SessionDb {};

TEST_F(LauncherDb, OneLinkHighlightedAndEnterActsAsAClick)
{
    ui::Window *logo = open(QStringLiteral("w_logo"));
    ASSERT_TRUE(logo);
    auto picture = [&](const char *name) {
        return static_cast<ui::Picture *>(control(logo, QString::fromLatin1(name)))->pictureName();
    };
    EXPECT_EQ(picture("p_3"), QStringLiteral("\\bmp\\login_1_2.bmp"));
    EXPECT_EQ(picture("p_2"), QStringLiteral("\\bmp\\login_2_1.bmp"));
    EXPECT_EQ(picture("p_4"), QStringLiteral("\\bmp\\login_3_1.bmp"));
    EXPECT_NEAR(logo->unitWidth(), 2285, 5);

    sendMouse(control(logo, QStringLiteral("p_2")), QEvent::MouseMove, QPoint(5, 5));
    EXPECT_EQ(picture("p_2"), QStringLiteral("\\bmp\\login_2_2.bmp"));
    EXPECT_EQ(picture("p_3"), QStringLiteral("\\bmp\\login_1_1.bmp"));
    sendMouse(control(logo, QStringLiteral("p_1")), QEvent::MouseMove, QPoint(20, 20));
    for (const char *p : {"p_2", "p_3", "p_4"})
        EXPECT_TRUE(picture(p).endsWith(QStringLiteral("_1.bmp"))) << p;

    bool about = false;
    responder.onWindow(QStringLiteral("w_about"), [&](ui::Window *w) {
        about = true;
        EXPECT_EQ(text(w, QStringLiteral("st_5")), QStringLiteral("蓝桥物业管理系统"));
        EXPECT_EQ(text(w, QStringLiteral("st_1")), QStringLiteral("版本 3.1"));
        shot(w, QStringLiteral("w_about.png"));
        key(w, QStringLiteral("cb_2"), Qt::Key_Escape);
        EXPECT_FALSE(ui::isValid(w));
    });
    control(logo, QStringLiteral("p_4"))->setFocus();
    EXPECT_EQ(picture("p_4"), QStringLiteral("\\bmp\\login_3_2.bmp"));
    key(logo, QStringLiteral("p_4"), Qt::Key_Return);
    EXPECT_TRUE(about);

    clickPicture(logo, QStringLiteral("p_2"));
    EXPECT_FALSE(ui::isValid(logo));
}

TEST_F(LauncherDb, AboutFromTheHelpMenuShowsTheSameTexts)
{
    addSuperUser(QStringLiteral("S1"));
    ui::Frame *frame = loginAs(QStringLiteral("GUEST"), QStringLiteral("s1"));
    ASSERT_TRUE(frame);
    responder.onWindow(QStringLiteral("w_about"), [](ui::Window *w) {
        EXPECT_EQ(text(w, QStringLiteral("st_5")), QStringLiteral("蓝桥物业管理系统"));
        click(w, QStringLiteral("cb_2"));
    });
    EXPECT_TRUE(chooseMenu(frame, QStringLiteral("m_help_about")));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(LauncherDb, IdleScreenBouncesThePictureAndAnyKeyClosesIt)
{
    if (!gnv_app)
        gnv_app = new n_pfc_appsrv;
    gnv_app->trigger(QStringLiteral("pfc_idle"));
    ui::Window *idle = findOpenWindow(QStringLiteral("w_idle"));
    ASSERT_TRUE(idle);
    QWidget *p = control(idle, QStringLiteral("p_1"));
    EXPECT_EQ(idle->size(), QGuiApplication::primaryScreen()->size());
    EXPECT_EQ(p->x(), (idle->width() - p->width()) / 2);
    const int x0 = p->x();
    idle->trigger(QStringLiteral("timer"));
    EXPECT_GT(p->x(), x0);
    // Moving over the picture leaves it open; a key closes it.
    sendMouse(p, QEvent::MouseMove, QPoint(3, 3));
    EXPECT_TRUE(ui::isValid(idle));
    QKeyEvent k(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(idle, &k);
    processEvents();
    EXPECT_FALSE(ui::isValid(idle));

    gnv_app->trigger(QStringLiteral("pfc_idle"));
    idle = findOpenWindow(QStringLiteral("w_idle"));
    ASSERT_TRUE(idle);
    sendMouse(idle, QEvent::MouseMove, QPoint(2, 2));
    EXPECT_FALSE(ui::isValid(idle));
}

class SystemErrorDb : public SessionDb {
protected:
    // A script of a window that fails with a run-time error.
    void fail()
    {
        ui::Window w(QStringLiteral("w_test"));
        w.on(QStringLiteral("ue_fail"), [] { throw ui::RuntimeError(QStringLiteral("boom"), 7); });
        w.trigger(QStringLiteral("ue_fail"));
    }
    long logged() { return db().selectValue("select count(*) from tb_gy_errmsg").toLongLong(); }
};

TEST_F(SystemErrorDb, LogsAndShowsTheErrorAndContinueGoesOn)
{
    if (!gnv_app)
        gnv_app = new n_pfc_appsrv;
    gs_czybm = QStringLiteral("00000001");
    responder.onWindow(QStringLiteral("w_system_error"), [](ui::Window *w) {
        EXPECT_EQ(cellText(w, QStringLiteral("dw_error"), 1, QStringLiteral("errornum")), QStringLiteral("7"));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_error"), 1, QStringLiteral("message")), QStringLiteral("boom"));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_error"), 1, QStringLiteral("where")), QStringLiteral("w_test"));
        EXPECT_EQ(cellText(w, QStringLiteral("dw_error"), 1, QStringLiteral("event")), QStringLiteral("ue_fail"));
        shot(w, QStringLiteral("w_system_error.png"));
        click(w, QStringLiteral("cb_continue"));
    });
    fail();
    EXPECT_FALSE(halted());
    QVariantList row;
    ASSERT_EQ(db().selectInto("select err_cname, err_num, err_message, err_where, err_event from tb_gy_errmsg", {}, row), 0);
    EXPECT_EQ(row, (QVariantList{QStringLiteral("00000001"), QStringLiteral("7"), QStringLiteral("boom"),
                                 QStringLiteral("w_test"), QStringLiteral("ue_fail")}));
}

TEST_F(SystemErrorDb, AnErrorOfTheKitShowsNoLineOfItsOwnSource)
{
    if (!gnv_app)
        gnv_app = new n_pfc_appsrv;
    QString line = QStringLiteral("unset"), message;
    responder.onWindow(QStringLiteral("w_system_error"), [&](ui::Window *w) {
        line = cellText(w, QStringLiteral("dw_error"), 1, QStringLiteral("line"));
        message = cellText(w, QStringLiteral("dw_error"), 1, QStringLiteral("message"));
        click(w, QStringLiteral("cb_continue"));
    });
    ui::Window w(QStringLiteral("w_test"));
    w.on(QStringLiteral("ue_open"), [] { ui::openWindow(QStringLiteral("w_nowhere")); });
    w.trigger(QStringLiteral("ue_open"));
    EXPECT_EQ(message, QStringLiteral("Window class not found: w_nowhere"));
    EXPECT_EQ(line, QString());
    EXPECT_EQ(db().selectValue("select err_line from tb_gy_errmsg").toString(), QString());
}

TEST_F(SystemErrorDb, OnSqliteTheRowLandsInTheWorkFoldersDatabaseAndNoOtherFileAppears)
{
    if (testDbms() != Dbms::SQLite)
        GTEST_SKIP() << "a database file of the work folder";
    if (!gnv_app)
        gnv_app = new n_pfc_appsrv;
    // The work folder's INI names its database relatively, as the run command writes it.
    const QString ini = workDir() + QStringLiteral("zoma.ini");
    setProfileString(ini, QStringLiteral("Database"), QStringLiteral("DBMS"), QStringLiteral("SQLite"));
    setProfileString(ini, QStringLiteral("Database"), QStringLiteral("Database"), QStringLiteral("vqhome.db"));
    setProfileString(ini, QStringLiteral("Database"), QStringLiteral("DBParm"), QString());
    db().disconnect();
    db().loadSettings(ini);
    db().settings.AutoCommit = true;
    ASSERT_EQ(db().createDatabase(), 0) << db().SQLErrText.toStdString();
    ASSERT_EQ(db().connect(), 0) << db().SQLErrText.toStdString();
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    responder.onWindow(QStringLiteral("w_system_error"), [](ui::Window *w) { click(w, QStringLiteral("cb_continue")); });
    fail();
    QDir::setCurrent(before);
    EXPECT_EQ(logged(), 1);
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    QStringList dbFiles = QDir(workDir()).entryList({QStringLiteral("*.db")}, QDir::Files);
    EXPECT_EQ(dbFiles, QStringList{QStringLiteral("vqhome.db")});
}

TEST_F(SystemErrorDb, TheFailedScriptsOpenWorkIsNeitherCommittedNorRolledBack)
{
    if (!gnv_app)
        gnv_app = new n_pfc_appsrv;
    // The error window opens over the failed script's open work, which it leaves as it found it.
    Responder::AllowingDialogsInTransaction allowed;
    ASSERT_EQ(db().begin(), 0);
    ASSERT_EQ(db().execute("insert into tb_zl_xmb (fds_xmbm, fdb_scbs) values ('HALF', 0)"), 0);
    ASSERT_EQ(db().execute("insert into tb_gy_xmsqb (fds_czybm, fds_xmbm) values ('W', 'HALF')"), 0);
    responder.onWindow(QStringLiteral("w_system_error"), [](ui::Window *w) { click(w, QStringLiteral("cb_exit")); });
    fail();
    EXPECT_TRUE(halted());
    EXPECT_TRUE(db().inTransaction());
    EXPECT_EQ(db().selectValue("select count(*) from tb_gy_xmsqb where fds_xmbm = 'HALF'").toInt(), 1);
    db().rollback();
    EXPECT_EQ(db().selectValue("select count(*) from tb_gy_xmsqb where fds_xmbm = 'HALF'").toInt(), 0);
    // SQLite lets one writer at a time: the log waits for the open work only briefly and gives up.
    if (testDbms() == Dbms::PostgreSQL) {
        EXPECT_EQ(logged(), 1);
    }
}
