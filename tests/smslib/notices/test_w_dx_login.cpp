// The gateway login and the gateway test window, driven as an operator does with the fake
// library scripted: what each connection result shows, which way the sending window opens, and
// what "smslib.ini" keeps.
#include "smslib/SmsFixture.h"

#include "runtime/core/Message.h"
#include "smslib/notices/w_dsfs.h"
#include "smslib/notices/w_dx_login.h"
#include "smslib/notices/w_smslib.h"

#include <QFile>

using namespace vq;
using namespace vq::test;

namespace {

class SmsLoginDb : public SmsDb {
protected:
    QString ini() const { return work.filePath(QStringLiteral("smslib.ini")); }
    void writeIni(const QByteArray &content)
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString storedPassword() const { return profileString(ini(), QStringLiteral("smslib"), QStringLiteral("UserID"), QStringLiteral("<none>")); }
};

struct LoginCase {
    const char *name;
    qint64 result;
    const char *box;   // null: no message box
    bool online;
};

const LoginCase kLogins[] = {
    {"zero", 0, nullptr, true},
    {"one", 1, nullptr, true},
    {"minus_one", -1, "连接短信服务器失败！", false},
    {"minus_two", -2, "连接短信服务器超时！", false},
    {"minus_three", -3, "登录失败或帐号有误！", false},
    {"minus_four", -4, "登录帐号正在使用！", false},
    {"minus_nine", -9, "", false},
    {"all_bits", 0xFFFFFFFFll, "连接短信服务器失败！", false},
};

TEST_F(SmsLoginDb, EachConnectionResultOpensTheStationItsWayAndOnlyASuccessStoresThePassword)
{
    for (const LoginCase &c : kLogins) {
        SCOPED_TRACE(c.name);
        writeIni("[smslib]\r\nUserID=old pass\r\nOther=kept\r\n");
        responder.clear();
        fake.script("Sms_Connect", {c.result});
        int stations = 0;
        bool online = false;
        bool loginClosed = false;
        drive<w_dx_login>(QStringLiteral("w_dx_login"), {}, [&](w_dx_login *w) {
            // A plain password of an earlier version is shown, masked, and used.
            EXPECT_EQ(w->sle_6->text(), QStringLiteral("old pass"));
            EXPECT_TRUE(w->sle_6->password());
            EXPECT_EQ(w->sle_5->text(), QStringLiteral("wy01"));
            EXPECT_FALSE(w->sle_3->isVisible());
            EXPECT_FALSE(w->sle_4->isVisible());
            EXPECT_EQ(w->focusWidget(), w->cb_1);
            if (c.result == 0) {
                EXPECT_FALSE(grab(w, QStringLiteral("w_dx_login.png")).isEmpty());
            }
            type(w, QStringLiteral("sle_6"), QStringLiteral("new pass"));
            if (c.box)
                responder.answer(1, QString::fromUtf8(c.box));
            responder.onWindow(QStringLiteral("w_dsfs"), [&](ui::Window *s) {
                ++stations;
                online = dynamic_cast<w_dsfs *>(s)->pb_4->isEnabled();
                s->close();
            });
            QPointer<ui::Window> self(w);
            click(w, QStringLiteral("cb_1"));
            loginClosed = !self || !ui::isValid(self);
        });
        EXPECT_EQ(stations, 1);
        EXPECT_EQ(online, c.online);
        EXPECT_TRUE(loginClosed);
        const QStringList boxes = responder.messageTexts();
        EXPECT_EQ(boxes, c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList());
        EXPECT_EQ(fake.calls(QStringLiteral("Sms_Connect")).value(0), QStringLiteral("Sms_Connect|gw.example.cn|8801|wy01|new pass|3|0"));
        fake.script("Sms_Connect", {});
        if (c.online) {
            EXPECT_TRUE(isProtectedSecret(storedPassword()));
            EXPECT_EQ(protectedProfileString(ini(), QStringLiteral("smslib"), QStringLiteral("UserID")), QStringLiteral("new pass"));
        } else {
            EXPECT_EQ(storedPassword(), QStringLiteral("old pass"));
        }
        EXPECT_EQ(profileString(ini(), QStringLiteral("smslib"), QStringLiteral("Other")), QStringLiteral("kept"));
        FakeSms::during() = nullptr;
    }
}

TEST_F(SmsLoginDb, AnEmptyPasswordIsStoredEmptyAndAnIdThatIsNoNumberGoesAsZero)
{
    setProfileString(sinifile, QStringLiteral("SMS"), QStringLiteral("CorpId"), QStringLiteral("88a"));
    // First opening without the file: the password edit is empty.
    drive<w_dx_login>(QStringLiteral("w_dx_login"), {}, [&](w_dx_login *w) {
        EXPECT_EQ(w->sle_6->text(), QString());
        responder.onWindow(QStringLiteral("w_dsfs"), [](ui::Window *s) { s->close(); });
        click(w, QStringLiteral("cb_1"));
    });
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_Connect")), QStringList{QStringLiteral("Sms_Connect|gw.example.cn|0|wy01||3|0")});
    EXPECT_EQ(storedPassword(), QString());
    // The close button leaves without the station and writes nothing.
    writeIni("[smslib]\r\nUserID=x\r\n");
    drive<w_dx_login>(QStringLiteral("w_dx_login"), {}, [&](w_dx_login *w) { click(w, QStringLiteral("cb_2")); });
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_Connect")).size(), 1);
    EXPECT_EQ(storedPassword(), QStringLiteral("x"));
}

TEST_F(SmsLoginDb, TheStoredPasswordIsShownAsItReads)
{
    const QString sealed = protectSecret(QStringLiteral("秘密 pw"));
    struct Case {
        const char *name;
        QByteArray file;
        QString shown;
    };
    const Case cases[] = {
        {"missing file", QByteArray(), QString()},
        {"missing key", "[smslib]\r\nOther=1\r\n", QString()},
        {"plain legacy", "[smslib]\r\nUserID=old pass\r\n", QStringLiteral("old pass")},
        {"protected", "[smslib]\r\nuserid=" + sealed.toLatin1() + "\r\n", QStringLiteral("秘密 pw")},
        {"empty", "[smslib]\r\nUserID=\r\n", QString()},
        {"unreadable", "[smslib]\r\nUserID=" + sealed.left(20).toLatin1() + "\r\n", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ini());
        if (!c.file.isNull())
            writeIni(c.file);
        QString shown;
        drive<w_dx_login>(QStringLiteral("w_dx_login"), {}, [&](w_dx_login *w) {
            shown = w->sle_6->text();
            click(w, QStringLiteral("cb_2"));
        });
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_TRUE(fake.calls().isEmpty());
}

TEST_F(SmsLoginDb, AMissingLibraryEndsTheLoginWithNothingWrittenAndTheWindowOpen)
{
    setProfileString(sinifile, QStringLiteral("SMS"), QStringLiteral("Library"), work.filePath(QStringLiteral("none/SmsSdk.so")));
    writeIni("[smslib]\r\nUserID=old\r\n");
    bool stillOpen = false;
    drive<w_dx_login>(QStringLiteral("w_dx_login"), {}, [&](w_dx_login *w) {
        // No station opens: an unscripted window would fail the test.
        click(w, QStringLiteral("cb_1"));
        stillOpen = ui::isValid(w);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_TRUE(error().Text.contains(QStringLiteral("SmsSdk"))) << error().Text.toStdString();
    EXPECT_EQ(storedPassword(), QStringLiteral("old"));
    sms::useLibrary(QStringLiteral(VQ_FAKE_SMS));
}

TEST_F(SmsLoginDb, TheTestWindowTellsEachAnswerOfTheGateway)
{
    const QString s = QStringLiteral("SMS");
    setProfileString(sinifile, s, QStringLiteral("TestServer"), QStringLiteral("test.gw"));
    setProfileString(sinifile, s, QStringLiteral("TestCorpId"), QStringLiteral("77"));
    setProfileString(sinifile, s, QStringLiteral("TestLoginName"), QStringLiteral("tester"));
    setProtectedProfileString(sinifile, s, QStringLiteral("TestPassword"), QStringLiteral("tpw"));
    auto *w = dynamic_cast<w_smslib *>(open(QStringLiteral("w_smslib")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->sle_3->text(), QStringLiteral("test.gw"));
    EXPECT_EQ(w->sle_6->text(), QStringLiteral("tpw"));
    EXPECT_TRUE(w->sle_6->password());
    struct Case {
        const char *button;
        const char *op;
        qint64 result;
        const char *text;
    };
    const Case cases[] = {
        {"cb_1", "Sms_Connect", 0, "连接初始化成功！"},   {"cb_1", "Sms_Connect", 1, ""},
        {"cb_1", "Sms_Connect", -1, "连接短信服务器失败！"}, {"cb_1", "Sms_Connect", -2, "连接短信服务器超时！"},
        {"cb_1", "Sms_Connect", -3, "登录失败或帐号有误！"}, {"cb_1", "Sms_Connect", -4, ""},
        {"cb_1", "Sms_Connect", -9, ""},                  {"cb_1", "Sms_Connect", 0xFFFFFFFFll, "连接短信服务器失败！"},
        {"cb_4", "Sms_Status", 0, ""},                    {"cb_4", "Sms_Status", -1, "接口未初始化！"},
        {"cb_4", "Sms_Status", -2, "等数据返回超时！"},    {"cb_4", "Sms_Status", -3, "找不到此短信！"},
        {"cb_4", "Sms_Status", -4, ""},                   {"cb_3", "Sms_KYSms", 0, "0"},
        {"cb_3", "Sms_KYSms", 1, "1"},                    {"cb_3", "Sms_KYSms", -1, "4294967295"},
        {"cb_3", "Sms_KYSms", 0xFFFFFFFFll, "4294967295"}, {"cb_3", "Sms_KYSms", -9, "4294967287"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.result));
        responder.clear();
        fake.script(c.op, {c.result});
        responder.answer(1);
        click(w, QString::fromLatin1(c.button));
        EXPECT_EQ(responder.messageTexts(), QStringList{QString::fromUtf8(c.text)});
    }
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_Connect")).value(0), QStringLiteral("Sms_Connect|test.gw|77|tester|tpw|3|0"));
    // Disconnect shows nothing, with or without a connection; closing does not disconnect.
    responder.clear();
    click(w, QStringLiteral("cb_5"));
    click(w, QStringLiteral("cb_5"));
    EXPECT_TRUE(responder.messageTexts().isEmpty());
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_DisConnect")).size(), 2);
    EXPECT_FALSE(grab(w, QStringLiteral("w_smslib.png")).isEmpty());
    w->close();
    processEvents();
    EXPECT_EQ(fake.calls(QStringLiteral("Sms_DisConnect")).size(), 2);
}

} // namespace
