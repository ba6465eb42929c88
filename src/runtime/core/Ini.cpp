#include "runtime/core/Ini.h"

#include "runtime/core/Text.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace vq {

namespace {

struct Profile {
    QStringList lines;
    bool bom = false;
    bool crlf = false;    // written back with the line ends it came with
    bool cp936 = false;   // not UTF-8: the code page of a Chinese Windows workstation, kept on write
};

Profile readProfile(const QString &file)
{
    Profile p;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return p;
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        text = text::fromCp936(bytes);
        p.cp936 = true;
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
        p.bom = true;
    }
    p.crlf = text.contains(QLatin1String("\r\n"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    p.lines = text.split(u'\n');
    if (!p.lines.isEmpty() && p.lines.last().isEmpty())
        p.lines.removeLast();
    return p;
}

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// "[name]" -> name; a null string when the line is no section header.
QString sectionOf(const QString &trimmed)
{
    if (trimmed.size() >= 2 && trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0)
            return trimmed.mid(1, close - 1).trimmed();
    }
    return QString();
}

// "key = value" -> key and value, both trimmed; false for other lines.
bool splitEntry(const QString &trimmed, QString &key, QString &value)
{
    const qsizetype eq = trimmed.indexOf(u'=');
    if (eq <= 0)
        return false;
    key = trimmed.left(eq).trimmed();
    value = trimmed.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString profileString(const QString &file, const QString &section, const QString &key,
                      const QString &defaultValue)
{
    bool inSection = false;
    const QString wantSection = section.trimmed(), wantKey = key.trimmed();
    for (const QString &line : readProfile(file).lines) {
        const QString t = line.trimmed();
        if (t.isEmpty() || isComment(t))
            continue;
        const QString sec = sectionOf(t);
        if (!sec.isNull()) {
            inSection = same(sec, wantSection);
            continue;
        }
        QString k, v;
        if (inSection && splitEntry(t, k, v) && same(k, wantKey))
            return v;
    }
    return defaultValue;
}

int profileInt(const QString &file, const QString &section, const QString &key, int defaultValue)
{
    bool ok = false;
    const int v = profileString(file, section, key).toInt(&ok);
    return ok ? v : defaultValue;
}

int setProfileString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    Profile profile = readProfile(file);
    QStringList &lines = profile.lines;
    const QString wantSection = section.trimmed(), wantKey = key.trimmed();
    const QString entry = wantKey + u'=' + value.trimmed();
    qsizetype sectionEnd = -1;   // after the last entry of the section found
    bool inSection = false, done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString t = lines[i].trimmed();
        const QString sec = sectionOf(t);
        if (!sec.isNull()) {
            if (inSection)
                break;
            inSection = same(sec, wantSection);
            if (inSection)
                sectionEnd = i + 1;
            continue;
        }
        if (!inSection || t.isEmpty() || isComment(t))
            continue;
        QString k, v;
        if (splitEntry(t, k, v)) {
            if (same(k, wantKey)) {
                lines[i] = entry;
                done = true;
            }
            sectionEnd = i + 1;
        }
    }
    if (!done) {
        if (sectionEnd < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QString());
            lines.append(u'[' + wantSection + u']');
            lines.append(entry);
        } else {
            lines.insert(sectionEnd, entry);
        }
    }
    // All or nothing: a crash halfway must not leave a truncated profile behind.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    const QLatin1String eol(profile.crlf ? "\r\n" : "\n");
    QByteArray out = profile.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const QString body = lines.join(eol) + eol;
    out += profile.cp936 ? text::toCp936(body) : body.toUtf8();
    if (f.write(out) != out.size())
        return -1;
    return f.commit() ? 1 : -1;
}

} // namespace vq
