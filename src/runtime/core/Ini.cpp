#include "runtime/core/Ini.h"

#include "runtime/core/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <optional>
#include <vector>

namespace vq {

namespace {

enum class Encoding { Utf8, Cp936, Utf16LE, Utf16BE };

// Lines as read, with their decoded text for the lookup: a rewrite writes back the bytes of every
// line it does not change, so bytes of no known encoding survive it untouched.
struct Profile {
    bool opened = false;
    QString error;                // why the file could not be read, when it exists
    QStringList lines;            // decoded, without line ends
    std::vector<QByteArray> raw;  // the bytes of each line, line end included
    bool lastOpen = false;        // the last line has no line end
    QByteArray bom;
    Encoding encoding = Encoding::Utf8;   // kept on write
    QString eol = QStringLiteral("\n");   // new lines get the line ends the file came with
    bool oddByte = false;         // UTF-16 cut short: a line written after it would be out of step
};

bool wide(Encoding e)
{
    return e == Encoding::Utf16LE || e == Encoding::Utf16BE;
}

// A UTF-16 file without a byte-order mark: the zero bytes its ASCII characters leave in every other
// place, which a text in an 8-bit encoding never holds. Little-endian where they stand at odd places.
std::optional<Encoding> unmarkedUtf16(const QByteArray &b)
{
    if (b.size() < 2 || b.size() % 2 != 0)
        return std::nullopt;
    const qsizetype n = std::min<qsizetype>(b.size(), 512);
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (b[i] == '\0')
            ++(i % 2 ? odd : even);
    const qsizetype pairs = n / 2;
    if (odd * 4 >= pairs && even * 8 < odd)
        return Encoding::Utf16LE;
    if (even * 4 >= pairs && odd * 8 < even)
        return Encoding::Utf16BE;
    return std::nullopt;
}

QString decode(const QByteArray &bytes, Encoding e)
{
    switch (e) {
    case Encoding::Utf8:
        return QString::fromUtf8(bytes);
    case Encoding::Cp936:
        return text::fromCp936(bytes);
    case Encoding::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless)(bytes);
    case Encoding::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless)(bytes);
    }
    return QString();
}

QByteArray encode(const QString &text, Encoding e)
{
    switch (e) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Cp936:
        return text::toCp936(text);
    case Encoding::Utf16LE:
        return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless)(text);
    case Encoding::Utf16BE:
        return QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::Stateless)(text);
    }
    return QByteArray();
}

Profile readProfile(const QString &file)
{
    Profile p;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (QFileInfo::exists(file))
            p.error = f.errorString();
        return p;
    }
    p.opened = true;
    QByteArray bytes = f.readAll();
    // The BOM goes before the encoding is decided, so that it never sticks to the first section.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        p.bom = bytes.left(3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        p.bom = bytes.left(2);
        p.encoding = Encoding::Utf16LE;
    } else if (bytes.startsWith("\xFE\xFF")) {
        p.bom = bytes.left(2);
        p.encoding = Encoding::Utf16BE;
    } else if (const auto utf16 = unmarkedUtf16(bytes)) {
        p.encoding = *utf16;
    }
    bytes.remove(0, p.bom.size());
    p.oddByte = wide(p.encoding) && bytes.size() % 2 != 0;
    if (!wide(p.encoding)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString whole = utf8(bytes);
        if (utf8.hasError())
            p.encoding = Encoding::Cp936;   // the code page of a Chinese Windows workstation
    }
    // Lines end at LF (a CR before it is part of the line end), or at CR in a file without any LF,
    // read in the file's code units.
    const qsizetype unit = wide(p.encoding) ? 2 : 1;
    auto at = [&](qsizetype i) -> char16_t {
        if (i + unit > bytes.size())
            return 0;
        if (unit == 1)
            return char16_t(uchar(bytes[i]));
        const uchar a = uchar(bytes[i]), b = uchar(bytes[i + 1]);
        return p.encoding == Encoding::Utf16LE ? char16_t(a | b << 8) : char16_t(b | a << 8);
    };
    bool anyLf = false;
    for (qsizetype i = 0; i + unit <= bytes.size() && !anyLf; i += unit)
        anyLf = at(i) == u'\n';
    const char16_t end = anyLf ? u'\n' : u'\r';
    qsizetype crlf = 0, start = 0;
    for (qsizetype i = 0; i + unit <= bytes.size(); i += unit) {
        if (at(i) != end)
            continue;
        qsizetype body = i;
        if (anyLf && body - start >= unit && at(body - unit) == u'\r') {
            body -= unit;
            ++crlf;
        }
        p.lines << decode(bytes.mid(start, body - start), p.encoding);
        p.raw.push_back(bytes.mid(start, i + unit - start));
        start = i + unit;
    }
    if (start < bytes.size()) {
        p.lines << decode(bytes.mid(start), p.encoding);
        p.raw.push_back(bytes.mid(start));
        p.lastOpen = true;
    }
    const bool crOnly = !anyLf && !p.raw.empty() && (p.raw.size() > 1 || !p.lastOpen);
    p.eol = crOnly ? QStringLiteral("\r") : crlf > 0 ? QStringLiteral("\r\n") : QStringLiteral("\n");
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

QString profileProblem(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return QStringLiteral("不存在");
    if (info.isDir())
        return QStringLiteral("是一个文件夹，不是配置文件");
    const Profile p = readProfile(file);
    if (!p.opened)
        return QStringLiteral("无法读取（%1）").arg(p.error);
    for (const QString &line : p.lines)
        if (!line.trimmed().isEmpty())
            return QString();
    return QStringLiteral("是空的");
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
    // A file that cannot be read is not replaced by the one entry.
    if ((!profile.opened && !profile.error.isEmpty()) || profile.oddByte)
        return -1;
    QStringList &lines = profile.lines;
    const QString wantSection = section.trimmed(), wantKey = key.trimmed();
    // In the file's own encoding and with its own line ends, whatever they are.
    const QByteArray eol = encode(profile.eol, profile.encoding);
    auto encoded = [&](const QString &line) { return encode(line, profile.encoding) + eol; };
    auto insert = [&](qsizetype at, const QString &line) {
        lines.insert(at, line);
        profile.raw.insert(profile.raw.begin() + at, encoded(line));
    };
    const QString entry = wantKey + u'=' + value.trimmed();
    // A code-page file cannot hold every character: written as "??", the value would be read back changed.
    for (const QString &line : {entry, u'[' + wantSection + u']'})
        if (decode(encode(line, profile.encoding), profile.encoding) != line)
            return -1;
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
                if (i == lines.size() - 1)
                    profile.lastOpen = false;
                done = true;
            }
            sectionEnd = i + 1;
        }
    }
    // The last line may end without a line end; whatever follows it starts a line of its own.
    if (profile.lastOpen)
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
    // Unbuffered, so that a full disk fails the write rather than an empty file being committed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return -1;
    QByteArray out = profile.bom;
    for (const QByteArray &line : profile.raw)
        out += line;
    if (f.write(out) != out.size())
        return -1;
    return f.commit() ? 1 : -1;
}

} // namespace vq
