#include "runtime/sms/SmsGateway.h"

#include "runtime/core/Text.h"
#include "runtime/ui/EventHost.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <memory>

#ifdef _WIN32
#define VQ_SMS_CALL __stdcall
#else
#define VQ_SMS_CALL
#endif

namespace vq::sms {

namespace {

using ConnectFn = quint32(VQ_SMS_CALL *)(char *, qint32, char *, char *, qint32, quint32);
using SendFn = quint32(VQ_SMS_CALL *)(char *, char *, qint32 *);
using NoArgFn = quint32(VQ_SMS_CALL *)();
using StatusFn = quint32(VQ_SMS_CALL *)(qint32);
using GetFn = quint32(VQ_SMS_CALL *)(char *, char *, char *);

struct Binding {
    QString path = defaultLibraryName();
    std::unique_ptr<QLibrary> library;
};

Binding &binding()
{
    static Binding b;
    return b;
}

QLibrary &loaded()
{
    Binding &b = binding();
    if (!b.library)
        b.library = std::make_unique<QLibrary>(b.path);
    if (!b.library->isLoaded() && !b.library->load())
        throw ui::RuntimeError(QStringLiteral("无法打开外部函数的动态库 %1：%2").arg(b.path, b.library->errorString()));
    return *b.library;
}

template <class Fn> Fn entry(const char *name)
{
    QLibrary &lib = loaded();
    auto fn = reinterpret_cast<Fn>(lib.resolve(name));
    if (!fn)
        throw ui::RuntimeError(QStringLiteral("外部函数 %1 在动态库 %2 中不存在").arg(QString::fromLatin1(name), binding().path));
    return fn;
}

// A writable copy of the text, as a by-reference string argument is handed over.
QByteArray argument(const QString &s, int room = 0)
{
    QByteArray b = text::toCp936(s);
    if (room > b.size())
        b.resize(room, '\0');
    return b;
}

} // namespace

QString defaultLibraryName()
{
    return QStringLiteral("SmsSdk");
}

void useLibrary(const QString &path, const QString &base)
{
    QString p = path.trimmed().isEmpty() ? defaultLibraryName() : path.trimmed();
    if (!base.isEmpty() && (p.contains(QLatin1Char('/')) || p.contains(QLatin1Char('\\'))) && QFileInfo(p).isRelative())
        p = QDir(base).filePath(QDir::fromNativeSeparators(p));
    Binding &b = binding();
    if (p == b.path)
        return;
    // The old library stays in the process (its connection may still be open); calls go to the new one.
    b.library.reset();
    b.path = p;
}

QString libraryPath()
{
    return binding().path;
}

void resolveEntry(const char *name)
{
    entry<QFunctionPointer>(name);
}

quint32 Sms_Connect(const QString &pserver, qint32 lcorpid, const QString &ploginname, const QString &ppasswd,
                    qint32 ltimeout, quint32 hwnd)
{
    const auto fn = entry<ConnectFn>("Sms_Connect");
    QByteArray server = argument(pserver), login = argument(ploginname), password = argument(ppasswd);
    const quint32 r = fn(server.data(), lcorpid, login.data(), password.data(), ltimeout, hwnd);
    // The password's bytes do not outlive the call.
    password.fill('\0');
    return r;
}

quint32 Sms_Send(const QString &pmobile, const QString &pmsg, qint32 &lsmsid)
{
    const auto fn = entry<SendFn>("Sms_Send");
    QByteArray mobile = argument(pmobile), msg = argument(pmsg);
    return fn(mobile.data(), msg.data(), &lsmsid);
}

quint32 Sms_KYSms()
{
    return entry<NoArgFn>("Sms_KYSms")();
}

quint32 Sms_DisConnect()
{
    return entry<NoArgFn>("Sms_DisConnect")();
}

quint32 Sms_Status(qint32 lsmsid)
{
    return entry<StatusFn>("Sms_Status")(lsmsid);
}

quint32 Sms_Get(QString &pno, QString &pmsg, QString &ptime)
{
    const auto fn = entry<GetFn>("Sms_Get");
    // Room for what the library writes back, at least as much as the texts passed.
    constexpr int room = 1024;
    QByteArray no = argument(pno, room), msg = argument(pmsg, room), time = argument(ptime, room);
    const quint32 r = fn(no.data(), msg.data(), time.data());
    pno = text::fromCp936(QByteArray(no.constData()));
    pmsg = text::fromCp936(QByteArray(msg.constData()));
    ptime = text::fromCp936(QByteArray(time.constData()));
    return r;
}

} // namespace vq::sms
