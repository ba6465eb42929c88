// SaveAs dBASE III: a header, one 32-byte descriptor per field, fixed-width records.
// Field names come from the columns' dbName (the system sets it to the header texts before the
// save); texts are code page 936 bytes, as the program's users' tools read them.

#include "runtime/core/Decimal.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Text.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwExportColumns.h"

#include <QDate>
#include <QSet>
#include <algorithm>

namespace vq::dw {

namespace {

struct DbfField {
    QByteArray name;   // at most 10 bytes
    char type = 'C';
    int width = 1;
    int decimals = 0;
    const ExportField *source = nullptr;
};

// The first `max` bytes of the cp936 text, never half a character.
QByteArray cp936Prefix(const QString &text, int max)
{
    return text::toCp936(text::left(text, max));
}

int scaleOfFormat(const QString &format)
{
    const qsizetype dot = format.indexOf(u'.');
    if (dot < 0)
        return 0;
    int n = 0;
    for (qsizetype i = dot + 1; i < format.size() && (format[i] == u'0' || format[i] == u'#'); ++i)
        ++n;
    return n;
}

bool isNumber(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Decimal>();
}

DbfField describeField(const DataStore &ds, const ExportField &f)
{
    DbfField d;
    d.source = &f;
    auto maxBytes = [&] {
        int m = 1;
        for (int r = 1; r <= ds.rowCount(); ++r)
            m = std::max(m, int(text::toCp936(cellText(ds.getItem(r, f.number), f)).size()));
        return std::min(m, 254);
    };
    if (f.computed) {
        bool numeric = true;
        for (int r = 1; r <= ds.rowCount() && numeric; ++r) {
            const QVariant v = ds.getItem(r, f.number);
            numeric = !v.isValid() || v.isNull() || isNumber(v);
        }
        if (numeric) {
            d.type = 'N';
            d.decimals = std::min(scaleOfFormat(f.format), 15);
            d.width = 18;
        } else {
            d.width = maxBytes();
        }
        return d;
    }
    switch (f.type.type) {
    case ColType::Char:
        d.width = f.type.size > 0 && f.type.size <= 254 ? f.type.size : maxBytes();
        break;
    case ColType::Decimal:
        d.type = 'N';
        d.decimals = std::min(f.type.size, 15);
        d.width = 18;
        break;
    case ColType::Long:
        d.type = 'N';
        d.width = 11;
        break;
    case ColType::Number:
    case ColType::Real:
        d.type = 'N';
        d.decimals = 4;
        d.width = 18;
        break;
    case ColType::Date:
        d.type = 'D';
        d.width = 8;
        break;
    case ColType::DateTime:
        d.width = 19;
        break;
    case ColType::Time:
        d.width = 8;
        break;
    case ColType::Blob:
        d.width = 0;   // not written
        break;
    }
    return d;
}

QByteArray fieldValue(const DbfField &d, const QVariant &v)
{
    const bool null = !v.isValid() || v.isNull();
    QByteArray out;
    switch (d.type) {
    case 'N':
        if (!null) {
            const auto n = Decimal::fromVariant(v);
            out = n ? n->toString(d.decimals).toLatin1() : QByteArray();
            if (out.size() > d.width)
                out = QByteArray(d.width, '*');   // does not fit, as dBASE marks it
        }
        return QByteArray(d.width - out.size(), ' ') + out;
    case 'D':
        if (!null) {
            const QDate date = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            out = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        }
        return out.leftJustified(d.width, ' ', true);
    default:
        if (!null)
            out = cp936Prefix(cellText(v, *d.source), d.width);
        return out + QByteArray(d.width - out.size(), ' ');
    }
}

void putLe(QByteArray &b, int at, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

} // namespace

int saveAsDbf(const DataStore &ds, const QString &path, bool headings, QString *error)
{
    const std::vector<ExportField> fields = exportFields(ds);
    std::vector<DbfField> dbf;
    QSet<QByteArray> used;
    for (const ExportField &f : fields) {
        DbfField d = describeField(ds, f);
        if (d.width <= 0)
            continue;
        QString wanted = (headings ? f.dbName : f.name).trimmed();
        if (wanted.isEmpty())
            wanted = QStringLiteral("FIELD");
        QByteArray name = cp936Prefix(wanted, 10);
        // Names cut to ten bytes may meet: the later one ends in a number.
        for (int n = 2; used.contains(name.toUpper()); ++n) {
            const QByteArray suffix = QByteArray::number(n);
            name = cp936Prefix(wanted, 10 - int(suffix.size())) + suffix;
        }
        used.insert(name.toUpper());
        d.name = name;
        dbf.push_back(d);
    }

    int recordLength = 1;
    for (const DbfField &d : dbf)
        recordLength += d.width;
    const int headerLength = 32 + 32 * int(dbf.size()) + 1;
    QByteArray out(headerLength, '\0');
    const QDate today = clock::today();
    out[0] = 0x03;
    out[1] = char(today.year() - 1900);
    out[2] = char(today.month());
    out[3] = char(today.day());
    putLe(out, 4, quint32(ds.rowCount()), 4);
    putLe(out, 8, quint32(headerLength), 2);
    putLe(out, 10, quint32(recordLength), 2);
    out[29] = char(0x7A);   // language driver: code page 936
    for (size_t i = 0; i < dbf.size(); ++i) {
        const int at = 32 + 32 * int(i);
        const DbfField &d = dbf[i];
        for (int k = 0; k < d.name.size(); ++k)
            out[at + k] = d.name[k];
        out[at + 11] = d.type;
        out[at + 16] = char(d.width);
        out[at + 17] = char(d.decimals);
    }
    out[headerLength - 1] = 0x0D;
    out.reserve(headerLength + recordLength * ds.rowCount() + 1);
    for (int r = 1; r <= ds.rowCount(); ++r) {
        out += ' ';
        for (const DbfField &d : dbf)
            out += fieldValue(d, ds.getItem(r, d.source->number));
    }
    out += char(0x1A);
    return writeWhole(path, out, error) ? 1 : -1;
}

} // namespace vq::dw
