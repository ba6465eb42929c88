// Start-up through the application service: INI file, connection, pfc_appinit, splash window.
#include "support/UiHarness.h"
#include "runtime/core/Ini.h"
#include "runtime/core/Message.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/pfc_appsrv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::ui;

namespace {

struct w_splash_test : Window {
    w_splash_test() : Window(QStringLiteral("w_splash_test")) {}
};
VQ_REGISTER_WINDOW(w_splash_test);

class AppServiceDb : public vq::test::UiDbTest {
protected:
    void SetUp() override
    {
        UiDbTest::SetUp();
        oldWorkPath = app().workPath();
        app().setWorkPath(folder.path());
        service.splashWindow = QStringLiteral("w_splash_test");
    }
    void TearDown() override
    {
        app().setWorkPath(oldWorkPath);
        UiDbTest::TearDown();
    }
    void writeIni(const ConnectSettings &s)
    {
        const QString ini = QDir(folder.path()).filePath(QStringLiteral("zoma.ini"));
        setProfileString(ini, QStringLiteral("Application"), QStringLiteral("Title"), QStringLiteral("测试系统"));
        ConnectSettings autoCommit = s;
        autoCommit.AutoCommit = true;
        vq::test::writeSettings(ini, autoCommit);
    }
    QTemporaryDir folder;
    QString oldWorkPath;
    pfc_appsrv service;
};

TEST_F(AppServiceDb, OpenConnectsThenRunsAppInitThenOpensTheSplash)
{
    writeIni(fresh().settings());
    QStringList steps;
    service.on(QStringLiteral("pfc_appinit"), [&] {
        steps << QStringLiteral("appinit");
        EXPECT_TRUE(sqlca().isConnected());
        EXPECT_TRUE(service.iniFile.endsWith(QStringLiteral("/zoma.ini")));
        EXPECT_EQ(service.appName, QStringLiteral("测试系统"));
        EXPECT_EQ(service.workPath, app().workPath());
        EXPECT_FALSE(isWindowRegistered(QStringLiteral("w_none")));
    });
    EXPECT_EQ(service.trigger(QStringLiteral("pfc_open"), {QStringLiteral("zoma.ini")}).toInt(), 1);
    EXPECT_EQ(steps, QStringList{QStringLiteral("appinit")});
    bool opened = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        opened = opened || (w->objectName() == QStringLiteral("w_splash_test") && isValid(qobject_cast<Window *>(w)));
    EXPECT_TRUE(opened);
}

TEST_F(AppServiceDb, FailedConnectionIsToldAndStartUpStops)
{
    ConnectSettings bad = fresh().settings();
    bad.DBMS = QStringLiteral("NoSuchDbms");
    writeIni(bad);
    bool appinit = false;
    service.on(QStringLiteral("pfc_appinit"), [&] { appinit = true; });
    responder.answer(1, QStringLiteral("数据库连接失败"));
    EXPECT_EQ(service.trigger(QStringLiteral("pfc_open"), {QStringLiteral("zoma.ini")}).toInt(), -1);
    EXPECT_FALSE(appinit);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().first().title, QStringLiteral("测试系统"));
    EXPECT_FALSE(responder.messages().first().text.contains(bad.LogPass.isEmpty() ? QStringLiteral("\x01") : bad.LogPass));
    // Leave sqlca as the fixture expects it.
    fresh().connect(sqlca());
}

TEST_F(AppServiceDb, AMissingSettingsFileIsNamedAtStartUp)
{
    bool appinit = false;
    service.on(QStringLiteral("pfc_appinit"), [&] { appinit = true; });
    const QString ini = QDir(folder.path()).absoluteFilePath(QStringLiteral("zoma.ini"));
    responder.answer(1, QStringLiteral("数据库连接失败"));
    EXPECT_EQ(service.trigger(QStringLiteral("pfc_open"), {QStringLiteral("zoma.ini")}).toInt(), -1);
    EXPECT_FALSE(appinit);
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().first().text, QStringLiteral("数据库连接失败：配置文件“%1”不存在").arg(ini));
    EXPECT_FALSE(QFile::exists(ini));
    fresh().connect(sqlca());
}

// The program's code relies on each statement committing by itself: a settings file that turns that
// off stops the start with its reason, and nothing runs on a connection left in a transaction.
TEST_F(AppServiceDb, AutoCommitWrittenFalseStopsStartUpWithItsReason)
{
    writeIni(fresh().settings());
    const QString ini = QDir(folder.path()).absoluteFilePath(QStringLiteral("zoma.ini"));
    setProfileString(ini, QStringLiteral("Database"), QStringLiteral("AutoCommit"), QStringLiteral("false"));
    bool appinit = false;
    service.on(QStringLiteral("pfc_appinit"), [&] { appinit = true; });
    responder.answer(1, QStringLiteral("数据库连接失败"));
    EXPECT_EQ(service.trigger(QStringLiteral("pfc_open"), {QStringLiteral("zoma.ini")}).toInt(), -1);
    EXPECT_FALSE(appinit);
    EXPECT_FALSE(sqlca().isConnected());
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_EQ(responder.messages().first().text,
              QStringLiteral("数据库连接失败：配置文件“%1”的 [Database] 节中的 AutoCommit=false 不能用于程序的数据库连接："
                             "程序的每条语句须自行提交，请改为 AutoCommit=true 或删除该项")
                  .arg(ini));
    fresh().connect(sqlca());
}

TEST_F(AppServiceDb, SystemErrorWithoutErrorWindowShowsTheErrorObject)
{
    error().clear();
    error().Number = 2;
    error().Text = QStringLiteral("Null object reference");
    error().WindowMenu = QStringLiteral("w_cw_skgl");
    error().ObjectEvent = QStringLiteral("clicked");
    responder.answer(1, QStringLiteral("w_cw_skgl"));
    service.trigger(QStringLiteral("pfc_systemerror"));
    ASSERT_EQ(responder.messages().size(), 1);
    EXPECT_TRUE(responder.messages().first().text.contains(QStringLiteral("Null object reference")));
    EXPECT_EQ(responder.messages().first().icon, Icon::StopSign);
}

} // namespace
