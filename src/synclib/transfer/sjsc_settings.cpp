#include "synclib/transfer/sjsc_settings.h"

#include "runtime/core/Ini.h"
#include "runtime/core/Paths.h"
#include "runtime/core/ProtectedSetting.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vq {

namespace {

const QString kDest = QStringLiteral("dest");

struct Server {
    QString host;
    QString port;
};

// "host", "host:port" or a socket folder; a "port=" of the driver's parameters counts too.
Server serverOf(const ConnectSettings &s)
{
    Server out{s.ServerName.trimmed(), QString()};
    static const QRegularExpression withPort(QStringLiteral("^(.*):(\\d+)$"));
    if (const QRegularExpressionMatch m = withPort.match(out.host); m.hasMatch()) {
        out.host = m.captured(1);
        out.port = m.captured(2);
    }
    static const QRegularExpression portParm(QStringLiteral("(?:^|[;\\s])port\\s*=\\s*(\\d+)"), QRegularExpression::CaseInsensitiveOption);
    if (out.port.isEmpty())
        if (const QRegularExpressionMatch m = portParm.match(s.DBParm); m.hasMatch())
            out.port = m.captured(1);
    if (out.port.isEmpty())
        out.port = QStringLiteral("5432");
    if (out.host.isEmpty() || out.host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        out.host = QStringLiteral("127.0.0.1");
    return out;
}

QString fileOf(const QString &database, const QString &besides)
{
    const QFileInfo f(database.trimmed());
    const QString path = f.isRelative() ? QFileInfo(besides).absoluteDir().absoluteFilePath(database.trimmed()) : f.absoluteFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

QString inWorkFolder(const QString &workpath, const QString &name, bool trimmed)
{
    // Either separator ends a folder here; the file systems of this platform take "/" alone.
    const QString probe = trimmed ? workpath.trimmed() : workpath;
    const bool ends = probe.endsWith(QLatin1Char('\\')) || probe.endsWith(QLatin1Char('/'));
    return normalizeSeparators(ends ? workpath + name : workpath + QLatin1Char('/') + name);
}

QString sjscIniPath(const QString &workpath)
{
    return inWorkFolder(workpath, QStringLiteral("sjsc.ini"), true);
}

ConnectSettings destinationSettings(const QString &iniFile)
{
    ConnectSettings s;
    s.DBMS = profileString(iniFile, kDest, QStringLiteral("DBMS"), QString());
    s.Database = profileString(iniFile, kDest, QStringLiteral("Database"), QString());
    s.ServerName = profileString(iniFile, kDest, QStringLiteral("ServerName"), QString());
    s.LogId = profileString(iniFile, kDest, QStringLiteral("LogId"), QString());
    s.LogPass = protectedProfileString(iniFile, kDest, QStringLiteral("LogPassword"));
    s.AutoCommit = true;
    s.DBParm = profileString(iniFile, kDest, QStringLiteral("DBParm"), QString());
    if (s.DBMS.trimmed().compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0 && !s.Database.trimmed().isEmpty())
        s.Database = fileOf(s.Database, iniFile);
    return s;
}

bool sameDatabase(const ConnectSettings &a, const QString &aFile, const ConnectSettings &b, const QString &bFile)
{
    if (a.DBMS.trimmed().compare(b.DBMS.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (a.DBMS.trimmed().compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0)
        return fileOf(a.Database, aFile) == fileOf(b.Database, bFile);
    const Server sa = serverOf(a), sb = serverOf(b);
    return sa.host == sb.host && sa.port == sb.port && a.Database.trimmed() == b.Database.trimmed();
}

} // namespace vq
