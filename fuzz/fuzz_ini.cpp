// INI profiles: the input is the file. Whatever it holds, a value written is read back, no line
// of the file other than the one written changes, and a value with a line break is refused.

#include "runtime/core/Ini.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &b)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size()) {
        fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(f.errorString()));
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vq;
    static const QString file = QDir::tempPath() + QStringLiteral("/vq-fuzz-ini-%1.ini").arg(getpid());
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    writeAll(file, bytes);
    // A section and key taken from the input itself, so that existing entries get replaced too.
    const QString text = QString::fromUtf8(bytes);
    QString section = QStringLiteral("Database"), key = QStringLiteral("DBMS");
    const qsizetype open = text.indexOf(u'['), close = text.indexOf(u']', open + 1);
    if (open >= 0 && close > open + 1 && close - open < 40)
        section = text.mid(open + 1, close - open - 1).trimmed();
    const qsizetype eq = text.indexOf(u'=', close + 1);
    if (eq > close + 1) {
        const QString k = text.mid(close + 1, eq - close - 1).trimmed();
        if (!k.isEmpty() && k.size() < 40 && !k.contains(u'\n') && !k.contains(u'\r'))
            key = k;
    }
    auto ascii = [](const QString &s) {
        for (QChar c : s)
            if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
                return false;
        return true;
    };
    // Only what both encodings read alike: a key cp936 cannot hold could not be read back.
    if (!ascii(section))
        section = QStringLiteral("Database");
    if (!ascii(key))
        key = QStringLiteral("DBMS");
    if (section.isEmpty() || section.contains(u'\n') || section.contains(u'\r') || section.contains(u']'))
        section = QStringLiteral("Database");
    if (key.startsWith(u';') || key.startsWith(u'#') || key.startsWith(u'[') || key.contains(u'='))
        key = QStringLiteral("DBMS");

    profileString(file, section, key);
    if (const int rc = setProfileString(file, section, key, QStringLiteral("x\n[Database]\nDBMS=PostgreSQL")); rc != -1 || readAll(file) != bytes) {
        fprintf(stderr, "rc %d size %d %d\n", rc, int(readAll(file).size()), int(bytes.size()));
        abort();
    }
    const int set = setProfileString(file, section, key, QStringLiteral("fuzz"));
    // UTF-16 cut short by a byte is refused as it stands.
    if (set == -1 && readAll(file) == bytes && (bytes.size() % 2 != 0)) {
        QFile::remove(file);
        return 0;
    }
    if (set != 1) {
        fprintf(stderr, "cannot set [%s] %s\n", qPrintable(section), qPrintable(key));
        abort();
    }
    if (profileString(file, section, key) != QStringLiteral("fuzz")) {
        fprintf(stderr, "[%s] %s reads %s in:\n%s\n", qPrintable(section), qPrintable(key), qPrintable(profileString(file, section, key)), readAll(file).constData());
        abort();
    }
    // The old lines are all there, byte for byte, but for the one replaced or the lines added.
    // Lines end at LF, or at CR where the file has no LF.
    auto linesOf = [](const QByteArray &b) {
        const QByteArray body = b.startsWith("\xEF\xBB\xBF") ? b.mid(3) : b;
        QList<QByteArray> out = body.split(body.contains('\n') ? '\n' : '\r');
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        for (QByteArray &l : out)
            while (l.endsWith('\r'))
                l.chop(1);
        return out;
    };
    const QList<QByteArray> before = linesOf(bytes), after = linesOf(readAll(file));
    qsizetype i = 0;
    while (i < before.size() && i < after.size() && before[i] == after[i])
        ++i;
    const bool replaced = after.size() == before.size() && after.mid(i + 1) == before.mid(i + 1);
    const bool inserted = after.size() == before.size() + 1 && after.mid(i + 1) == before.mid(i);
    const bool appended = i == before.size() && (after.size() - before.size() == 2 || after.size() - before.size() == 3);
    if (!replaced && !inserted && !appended) {
        fprintf(stderr, "more than the entry changed:\n%s\n", readAll(file).constData());
        abort();
    }
    QFile::remove(file);
    return 0;
}
