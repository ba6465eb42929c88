#include "runtime/core/Ini.h"

#include "runtime/core/Text.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <vector>

namespace vq {

namespace {

// Lines as read, with their decoded text for the lookup: a rewrite writes back the bytes of every
// line it does not change, so bytes of no known encoding survive it untouched.
struct Profile {
    QStringList lines;            // decoded, without line ends
    std::vector<QByteArray> raw;  // the bytes of each line, line end included
    QByteArray bom;
    bool crlf = false;    // new lines get the line ends the file came with
    bool cp936 = false;   // not UTF-8: the code page of a Chinese Windows workstation, kept on write
};

Profile readProfile(const QString &file)
{
    Profile p;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return p;
    QByteArray bytes = f.readAll();
    // The BOM goes before the encoding is decided, so that it never sticks to the first section.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        p.bom = bytes.left(3);
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString whole = utf8(bytes);
    p.cp936 = utf8.hasError();
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        end = end < 0 ? bytes.size() : end + 1;
        QByteArray line = bytes.mid(at, end - at);
        at = end;
        QByteArray body = line;
        if (body.endsWith('\n'))
            body.chop(1);
        if (body.endsWith('\r')) {
            body.chop(1);
            p.crlf = true;
        }
        p.lines << (p.cp936 ? text::fromCp936(body) : QString::fromUtf8(body));
        p.raw.push_back(std::move(line));
    }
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
    // A line break in any part would write lines (or a section) of its own.
    for (const QString *part : {&section, &key, &value})
        if (part->contains(u'\n') || part->contains(u'\r'))
            return -1;
    Profile profile = readProfile(file);
    QStringList &lines = profile.lines;
    const QString wantSection = section.trimmed(), wantKey = key.trimmed();
    const QByteArray eol(profile.crlf ? "\r\n" : "\n");
    auto encoded = [&](const QString &line) { return (profile.cp936 ? text::toCp936(line) : line.toUtf8()) + eol; };
    auto insert = [&](qsizetype at, const QString &line) {
        lines.insert(at, line);
        profile.raw.insert(profile.raw.begin() + at, encoded(line));
    };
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
                profile.raw[size_t(i)] = encoded(entry);
                done = true;
            }
            sectionEnd = i + 1;
        }
    }
    // The last line may end without a line end; whatever follows it starts a line of its own.
    if (!profile.raw.empty() && !profile.raw.back().endsWith('\n'))
        profile.raw.back() += eol;
    if (!done) {
        if (sectionEnd < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                insert(lines.size(), QString());
            insert(lines.size(), u'[' + wantSection + u']');
            insert(lines.size(), entry);
        } else {
            insert(sectionEnd, entry);
        }
    }
    // All or nothing: a crash halfway must not leave a truncated profile behind.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    QByteArray out = profile.bom;
    for (const QByteArray &line : profile.raw)
        out += line;
    if (f.write(out) != out.size())
        return -1;
    return f.commit() ? 1 : -1;
}

} // namespace vq
