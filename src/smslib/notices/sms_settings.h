#pragma once
// The SMS settings of the deployment, section "SMS" of zoma.ini: the provider's client library,
// the gateway server, the enterprise ID and the default login account, and the test window's
// defaults (its password kept protected). "smslib.ini", which remembers the last login's
// password, lives in the work folder.

#include <QString>

namespace vq {

struct SmsSettings {
    QString library;        // "Library": path of the client library (relative to the work folder) or its name
    QString server;         // "Server"
    QString corpId;         // "CorpId"
    QString loginName;      // "LoginName"
    QString testServer;     // "TestServer"
    QString testCorpId;     // "TestCorpId"
    QString testLoginName;  // "TestLoginName"
    QString testPassword;   // "TestPassword", stored protected
};

SmsSettings smsSettings();
// Points the gateway layer at the library the settings name.
void bindSmsLibrary();
// The file that remembers the password of the last successful gateway login.
QString smsIniFile();
// The enterprise ID as the gateway takes it: a text that is not a number gives 0.
qint32 smsCorpId(const QString &text);

// The texts the windows show for the gateway's results; empty for a result they do not name.
QString smsConnectText(qint32 result, bool accountInUse);
QString smsStatusText(qint32 result);

} // namespace vq
