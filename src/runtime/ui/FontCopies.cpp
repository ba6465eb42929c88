#include "FontCopies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <map>
#include <vector>

namespace vq::ui {

namespace {

// ---- big-endian fields ------------------------------------------------------------------------

bool has(const QByteArray &b, qint64 at, qint64 n)
{
    return at >= 0 && n >= 0 && at + n <= b.size();
}

quint16 u16(const QByteArray &b, qint64 at)
{
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

quint32 u32(const QByteArray &b, qint64 at)
{
    return (quint32(u16(b, at)) << 16) | u16(b, at + 2);
}

void put16(QByteArray &b, quint32 v)
{
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, v >> 16);
    put16(b, v & 0xFFFF);
}

constexpr quint32 tag(const char (&t)[5])
{
    return (quint32(quint8(t[0])) << 24) | (quint32(quint8(t[1])) << 16) | (quint32(quint8(t[2])) << 8) | quint8(t[3]);
}

struct Table {
    quint32 tag;
    QByteArray data;
};

struct Face {
    quint32 version = 0;
    std::vector<Table> tables;
    const Table *find(quint32 t) const
    {
        for (const Table &x : tables)
            if (x.tag == t)
                return &x;
        return nullptr;
    }
};

bool readFace(const QByteArray &font, qint64 at, Face &out)
{
    if (!has(font, at, 12))
        return false;
    out.version = u32(font, at);
    const int count = u16(font, at + 4);
    if (!has(font, at + 12, qint64(count) * 16))
        return false;
    for (int i = 0; i < count; ++i) {
        const qint64 r = at + 12 + qint64(i) * 16;
        const quint32 offset = u32(font, r + 8), length = u32(font, r + 12);
        if (!has(font, offset, length))
            return false;
        out.tables.push_back({u32(font, r), font.mid(offset, length)});
    }
    return true;
}

std::vector<qint64> faceOffsets(const QByteArray &font)
{
    if (!has(font, 0, 12))
        return {};
    if (u32(font, 0) != tag("ttcf"))
        return {0};
    const quint32 n = u32(font, 8);
    std::vector<qint64> out;
    for (quint32 i = 0; i < n && has(font, 12 + qint64(i) * 4, 4); ++i)
        out.push_back(u32(font, 12 + qint64(i) * 4));
    return out;
}

// ---- names ------------------------------------------------------------------------------------

struct NameRecord {
    quint16 platform, encoding, language, id;
    QByteArray text;
};

std::vector<NameRecord> names(const QByteArray &t)
{
    std::vector<NameRecord> out;
    if (!has(t, 0, 6))
        return out;
    const int count = u16(t, 2);
    const int strings = u16(t, 4);
    for (int i = 0; i < count && has(t, 6 + qint64(i) * 12, 12); ++i) {
        const qint64 r = 6 + qint64(i) * 12;
        const int length = u16(t, r + 8), offset = u16(t, r + 10);
        if (has(t, strings + offset, length))
            out.push_back({u16(t, r), u16(t, r + 2), u16(t, r + 4), u16(t, r + 6), t.mid(strings + offset, length)});
    }
    return out;
}

QString utf16(const QByteArray &be)
{
    QString s;
    for (qsizetype i = 0; i + 1 < be.size(); i += 2)
        s.append(QChar(u16(be, i)));
    return s;
}

QByteArray utf16be(const QString &s)
{
    QByteArray b;
    for (QChar c : s)
        put16(b, c.unicode());
    return b;
}

// The face's English names on Windows' Unicode platform.
QString nameOf(const std::vector<NameRecord> &records, int id)
{
    for (const NameRecord &r : records)
        if (r.platform == 3 && r.encoding == 1 && r.language == 0x409 && r.id == id)
            return utf16(r.text);
    return QString();
}

// The copy's names: its own family, the font's copyright, version and licence kept.
QByteArray renamed(const std::vector<NameRecord> &records, const QString &family)
{
    const QString style = nameOf(records, 2).isEmpty() ? QStringLiteral("Regular") : nameOf(records, 2);
    QString postscript = family + QLatin1Char('-') + style;
    postscript.remove(QLatin1Char(' '));
    std::map<int, QString> out{{1, family}, {2, style}, {3, family + QLatin1Char(' ') + style},
                               {4, style == u"Regular" ? family : family + QLatin1Char(' ') + style}, {6, postscript}};
    for (int kept : {0, 5, 13, 14})
        if (const QString s = nameOf(records, kept); !s.isEmpty())
            out.emplace(kept, s);
    QByteArray head, strings;
    put16(head, 0);
    put16(head, quint32(out.size()));
    put16(head, quint32(6 + out.size() * 12));
    for (const auto &[id, text] : out) {
        const QByteArray b = utf16be(text);
        put16(head, 3);
        put16(head, 1);
        put16(head, 0x409);
        put16(head, quint32(id));
        put16(head, quint32(b.size()));
        put16(head, quint32(strings.size()));
        strings += b;
    }
    return head + strings;
}

// ---- the character map ------------------------------------------------------------------------

// A run of format 4: codes start..end, each glyph either code + delta or taken from its own list.
struct Segment {
    quint32 start, end;
    quint16 delta;
    std::vector<quint16> glyphs;   // empty: by delta
};

bool readFormat4(const QByteArray &t, qint64 at, std::vector<Segment> &out)
{
    if (!has(t, at, 14))
        return false;
    const int segments = u16(t, at + 6) / 2;
    const qint64 ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
    if (!has(t, ranges, 2 * segments))
        return false;
    for (int i = 0; i < segments; ++i) {
        Segment s{u16(t, starts + 2 * i), u16(t, ends + 2 * i), u16(t, deltas + 2 * i), {}};
        const int range = u16(t, ranges + 2 * i);
        if (s.start == 0xFFFF)
            continue;
        if (s.end < s.start)
            return false;
        if (range != 0) {
            const qint64 first = ranges + 2 * i + range;
            if (!has(t, first, 2 * qint64(s.end - s.start + 1)))
                return false;
            for (quint32 c = s.start; c <= s.end; ++c) {
                const quint16 g = u16(t, first + 2 * (c - s.start));
                s.glyphs.push_back(g == 0 ? 0 : quint16(g + s.delta));
            }
            s.delta = 0;
        }
        out.push_back(std::move(s));
    }
    return true;
}

// The segments without the radicals' codes: a segment reaching into them is cut, one across them
// split in two.
std::vector<Segment> withoutRadicals(const std::vector<Segment> &in)
{
    std::vector<Segment> out;
    auto part = [](const Segment &s, quint32 from, quint32 to) {
        Segment p{from, to, s.delta, {}};
        if (!s.glyphs.empty())
            p.glyphs.assign(s.glyphs.begin() + (from - s.start), s.glyphs.begin() + (to - s.start + 1));
        return p;
    };
    for (const Segment &s : in) {
        if (s.end < RadicalsFirst || s.start > RadicalsLast) {
            out.push_back(s);
            continue;
        }
        if (s.start < RadicalsFirst)
            out.push_back(part(s, s.start, RadicalsFirst - 1));
        if (s.end > RadicalsLast)
            out.push_back(part(s, RadicalsLast + 1, s.end));
    }
    return out;
}

QByteArray writeFormat4(std::vector<Segment> segments)
{
    segments.push_back({0xFFFF, 0xFFFF, 1, {}});
    const int n = int(segments.size());
    int power = 1, log = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    QByteArray ends, starts, deltas, ranges, glyphs;
    for (int i = 0; i < n; ++i) {
        const Segment &s = segments[size_t(i)];
        put16(ends, s.end);
        put16(starts, s.start);
        put16(deltas, s.glyphs.empty() ? s.delta : 0);
        if (s.glyphs.empty()) {
            put16(ranges, 0);
        } else {
            // From this entry of the range offsets to the segment's first glyph.
            put16(ranges, quint32(2 * (n - i) + glyphs.size()));
            for (quint16 g : s.glyphs)
                put16(glyphs, g);
        }
    }
    QByteArray t;
    put16(t, 4);
    const qint64 length = 16 + 8 * qint64(n) + glyphs.size();
    put16(t, quint32(std::min<qint64>(length, 0xFFFF)));
    put16(t, 0);
    put16(t, quint32(2 * n));
    put16(t, quint32(2 * power));
    put16(t, quint32(log));
    put16(t, quint32(2 * n - 2 * power));
    t += ends;
    put16(t, 0);
    t += starts + deltas + ranges + glyphs;
    return t;
}

QByteArray format12WithoutRadicals(const QByteArray &t, qint64 at)
{
    if (!has(t, at, 16))
        return QByteArray();
    const quint32 groups = u32(t, at + 12);
    if (!has(t, at + 16, qint64(groups) * 12))
        return QByteArray();
    QByteArray body;
    quint32 kept = 0;
    auto group = [&](quint32 from, quint32 to, quint32 glyph) {
        put32(body, from);
        put32(body, to);
        put32(body, glyph);
        ++kept;
    };
    for (quint32 i = 0; i < groups; ++i) {
        const qint64 g = at + 16 + qint64(i) * 12;
        const quint32 from = u32(t, g), to = u32(t, g + 4), glyph = u32(t, g + 8);
        if (to < RadicalsFirst || from > RadicalsLast) {
            group(from, to, glyph);
            continue;
        }
        if (from < RadicalsFirst)
            group(from, RadicalsFirst - 1, glyph);
        if (to > RadicalsLast)
            group(RadicalsLast + 1, to, glyph + (RadicalsLast + 1 - from));
    }
    QByteArray out;
    put16(out, 12);
    put16(out, 0);
    put32(out, 16 + kept * 12);
    put32(out, u32(t, at + 8));
    put32(out, kept);
    return out + body;
}

// The map with the radicals' codes gone from its subtables of formats 4 and 12; the others (the
// Macintosh map of single bytes, the variation sequences) as they were.
QByteArray cmapWithoutRadicals(const QByteArray &t)
{
    if (!has(t, 0, 4))
        return QByteArray();
    const int count = u16(t, 2);
    if (!has(t, 4, qint64(count) * 8))
        return QByteArray();
    struct Record {
        quint16 platform, encoding;
        quint32 offset;
    };
    std::vector<Record> records;
    std::map<quint32, QByteArray> rewritten;   // by the old offset: several records share one subtable
    for (int i = 0; i < count; ++i) {
        const Record r{u16(t, 4 + 8 * i), u16(t, 6 + 8 * i), u32(t, 8 + 8 * i)};
        records.push_back(r);
        if (rewritten.count(r.offset) || !has(t, r.offset, 2))
            continue;
        QByteArray sub;
        switch (u16(t, r.offset)) {
        case 4: {
            std::vector<Segment> segments;
            if (!readFormat4(t, r.offset, segments))
                return QByteArray();
            sub = writeFormat4(withoutRadicals(segments));
            break;
        }
        case 12:
            sub = format12WithoutRadicals(t, r.offset);
            break;
        default: {
            // Its length as its format keeps it.
            const int format = u16(t, r.offset);
            quint32 length = 0;
            if (format == 0 || format == 2 || format == 4 || format == 6)
                length = has(t, r.offset, 4) ? u16(t, r.offset + 2) : 0;
            else if (format == 14)
                length = has(t, r.offset, 6) ? u32(t, r.offset + 2) : 0;
            else
                length = has(t, r.offset, 8) ? u32(t, r.offset + 4) : 0;
            sub = has(t, r.offset, length) ? t.mid(r.offset, length) : QByteArray();
        }
        }
        if (sub.isEmpty())
            return QByteArray();
        rewritten.emplace(r.offset, sub);
    }
    QByteArray out;
    put16(out, 0);
    put16(out, quint32(count));
    std::map<quint32, quint32> placed;
    quint32 next = 4 + 8 * quint32(count);
    QByteArray bodies;
    for (const auto &[old, sub] : rewritten) {
        placed.emplace(old, next + quint32(bodies.size()));
        bodies += sub;
        while (bodies.size() % 4)
            bodies.append('\0');
    }
    for (const Record &r : records) {
        put16(out, r.platform);
        put16(out, r.encoding);
        put32(out, placed.at(r.offset));
    }
    return out + bodies;
}

// ---- the face written as a font of its own ----------------------------------------------------

quint32 checksum(const QByteArray &b)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < b.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < b.size() ? quint8(b[i + k]) : 0);
        sum += word;
    }
    return sum;
}

QByteArray written(const Face &face)
{
    std::vector<Table> tables = face.tables;
    std::sort(tables.begin(), tables.end(), [](const Table &a, const Table &b) { return a.tag < b.tag; });
    const int n = int(tables.size());
    int power = 1, log = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    put32(out, face.version);
    put16(out, quint32(n));
    put16(out, quint32(16 * power));
    put16(out, quint32(log));
    put16(out, quint32(16 * n - 16 * power));
    quint32 offset = 12 + 16 * quint32(n);
    qint64 headAt = -1;
    QByteArray bodies;
    for (Table &t : tables) {
        if (t.tag == tag("head") && t.data.size() >= 12) {
            // Worked out over the whole file once it is written.
            t.data[8] = t.data[9] = t.data[10] = t.data[11] = 0;
            headAt = offset + bodies.size() + 8;
        }
        put32(out, t.tag);
        put32(out, checksum(t.data));
        put32(out, offset + quint32(bodies.size()));
        put32(out, quint32(t.data.size()));
        bodies += t.data;
        while (bodies.size() % 4)
            bodies.append('\0');
    }
    out += bodies;
    if (headAt >= 0) {
        const quint32 adjust = 0xB1B0AFBAu - checksum(out);
        for (int k = 0; k < 4; ++k)
            out[headAt + k] = char((adjust >> (24 - 8 * k)) & 0xFF);
    }
    return out;
}

} // namespace

QByteArray withoutRadicals(const QByteArray &font, const QString &family, const QString &copyFamily)
{
    for (qint64 at : faceOffsets(font)) {
        Face face;
        if (!readFace(font, at, face))
            continue;
        const Table *name = face.find(tag("name"));
        if (!name)
            continue;
        const std::vector<NameRecord> records = names(name->data);
        if (nameOf(records, 1) != family && nameOf(records, 16) != family)
            continue;
        for (Table &t : face.tables) {
            if (t.tag == tag("cmap"))
                t.data = cmapWithoutRadicals(t.data);
            else if (t.tag == tag("name"))
                t.data = renamed(records, copyFamily);
            if (t.data.isEmpty())
                return QByteArray();
        }
        return written(face);
    }
    return QByteArray();
}

FontCopy radicalFreeCopy(const QString &source, const QString &family, const QString &copyFamily)
{
    const QFileInfo info(source);
    if (!info.isFile())
        return {};
    // Named by what it was made from, so that a changed font is copied again.
    const QByteArray key = QCryptographicHash::hash((info.absoluteFilePath() + QLatin1Char('|') + family + QLatin1Char('|')
                                                     + copyFamily + QLatin1Char('|') + QString::number(info.size())
                                                     + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch()))
                                                        .toUtf8(),
                                                    QCryptographicHash::Sha1)
                             .toHex()
                             .left(16);
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    dir += QStringLiteral("/vqhome/fonts");
    const QString file = QStringLiteral("%1/%2-%3.otf").arg(dir, QString(copyFamily).remove(QLatin1Char(' ')), QString::fromLatin1(key));
    if (QFileInfo(file).size() > 0)
        return {copyFamily, file};
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray copy = withoutRadicals(in.readAll(), family, copyFamily);
    if (copy.isEmpty() || !QDir().mkpath(dir))
        return {};
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(copy) != copy.size() || !out.commit())
        return {};
    return {copyFamily, file};
}

} // namespace vq::ui
