#include "smslib/notices/sms_settings.h"

#include "fun/globals.h"
#include "runtime/core/Ini.h"
#include "runtime/core/Paths.h"
#include "runtime/core/ProtectedSetting.h"
#include "runtime/sms/SmsGateway.h"

namespace vq {

namespace {
const QString kSection = QStringLiteral("SMS");
}

SmsSettings smsSettings()
{
    auto read = [](const char *key) { return profileString(sinifile, kSection, QString::fromLatin1(key), QString()); };
    SmsSettings s;
    s.library = read("Library");
    s.server = read("Server");
    s.corpId = read("CorpId");
    s.loginName = read("LoginName");
    s.testServer = read("TestServer");
    s.testCorpId = read("TestCorpId");
    s.testLoginName = read("TestLoginName");
    s.testPassword = protectedProfileString(sinifile, kSection, QStringLiteral("TestPassword"));
    return s;
}

void bindSmsLibrary()
{
    sms::useLibrary(smsSettings().library, gs_workpath);
}

QString smsIniFile()
{
    return workPath(gs_workpath, QStringLiteral("smslib.ini"));
}

qint32 smsCorpId(const QString &text)
{
    bool ok = false;
    const qint32 v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString smsConnectText(qint32 result, bool accountInUse)
{
    switch (result) {
    case -1:
        return QStringLiteral("连接短信服务器失败！");
    case -2:
        return QStringLiteral("连接短信服务器超时！");
    case -3:
        return QStringLiteral("登录失败或帐号有误！");
    case -4:
        return accountInUse ? QStringLiteral("登录帐号正在使用！") : QString();
    default:
        return QString();
    }
}

QString smsStatusText(qint32 result)
{
    switch (result) {
    case -1:
        return QStringLiteral("接口未初始化！");
    case -2:
        return QStringLiteral("等数据返回超时！");
    case -3:
        return QStringLiteral("找不到此短信！");
    default:
        return QString();
    }
}

} // namespace vq
