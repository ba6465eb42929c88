#pragma once
// The SMS gateway's client library, bound by name at the first call of each function (QLibrary) to
// the library set with useLibrary. The library keeps the gateway connection between calls: no
// handle passes. Strings go as code-page-936 bytes; every result is the library's unsigned 32-bit
// number, which callers keep as a signed long (asSigned) except the balance.
// A library that cannot be loaded, or lacks the entry point, is a ui::RuntimeError: the calling
// script ends at the call, as any run-time error ends it.

#include <QString>
#include <QtGlobal>

namespace vq::sms {

// The client library to bind: a path (relative paths from `base`), or a bare name the loader
// searches for. The next call binds it; the one bound before stays loaded.
void useLibrary(const QString &path, const QString &base = QString());
QString libraryPath();
// The default name of the provider's library, without its platform suffix.
QString defaultLibraryName();

// Binds `name` now, raising the run-time error its call would raise: a caller that must do something
// before the call (claim a message) finds a missing library or entry point first.
void resolveEntry(const char *name);

quint32 Sms_Connect(const QString &pserver, qint32 lcorpid, const QString &ploginname, const QString &ppasswd,
                    qint32 ltimeout, quint32 hwnd);
// `lsmsid` receives the gateway's message id.
quint32 Sms_Send(const QString &pmobile, const QString &pmsg, qint32 &lsmsid);
quint32 Sms_KYSms();
quint32 Sms_DisConnect();
quint32 Sms_Status(qint32 lsmsid);
// Declared by the system, called by none of its windows; the three texts come back as written.
quint32 Sms_Get(QString &pno, QString &pmsg, QString &ptime);

// A result as the windows keep it: the same 32 bits, read as a signed number.
inline qint32 asSigned(quint32 result) { return qint32(result); }

} // namespace vq::sms
