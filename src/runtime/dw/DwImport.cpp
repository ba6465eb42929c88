// ImportString and ImportFile: tab-separated rows, all of them or none.

#include "runtime/core/Decimal.h"
#include "runtime/core/Paths.h"
#include "runtime/core/Text.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DataStoreImpl.h"
#include "runtime/dw/DwSaveAs.h"

#include <QFile>
#include <QStringDecoder>
#include <vector>

namespace vq::dw {

namespace {

// A byte-order mark of UTF-16, or the zero bytes its ASCII characters leave every other byte.
bool isUtf16(const QByteArray &b)
{
    if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF"))
        return true;
    const qsizetype n = std::min<qsizetype>(b.size(), 512);
    qsizetype zeros = 0;
    for (qsizetype i = 0; i < n; ++i)
        zeros += b[i] == '\0';
    return n >= 2 && zeros * 4 >= n;
}

// The whole file as UTF-8 when it is valid UTF-8; otherwise each line as cp936 (the code page
// of Chinese Windows exports), or as UTF-8 when only that reads it. A line neither reads is refused.
bool decodeLines(const QByteArray &bytes, QString &out, QString *error)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = utf8(bytes);
    if (!utf8.hasError())
        return true;
    out.clear();
    qsizetype at = 0;
    for (int line = 1; at < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', at);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArray raw = bytes.mid(at, end - at);
        at = end;
        // cp936 has no character that iconv would give back as U+FFFD: one means a broken byte.
        QString decoded = text::fromCp936(raw);
        if (decoded.contains(QChar(QChar::ReplacementCharacter))) {
            QStringDecoder lineUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            decoded = lineUtf8(raw);
            if (lineUtf8.hasError()) {
                if (error)
                    *error = QStringLiteral("第%1行既不是 UTF-8 也不是 GBK（cp936）文本").arg(line);
                return false;
            }
        }
        out += decoded;
    }
    return true;
}

} // namespace

int importString(DataStore &ds, const QString &text, QString *error, ImportFields fieldCount)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return -1;
    };
    if (!ds.isValid())
        return refuse(noLayoutText());
    QString body = text;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = body.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // the line end after the last row
    const int columns = ds.columnCount();

    // Every value is converted before the first row goes in.
    std::vector<QVariantList> rows;
    rows.reserve(size_t(lines.size()));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QStringList fields = lines[n].split(u'\t');
        if (fieldCount == ImportFields::AtMost ? fields.size() > columns : fields.size() != columns)
            return refuse(QStringLiteral("第%1行有%2个字段，数据窗口有%3列").arg(n + 1).arg(fields.size()).arg(columns));
        QVariantList values;
        values.reserve(columns);
        for (int c = 1; c <= columns; ++c) {
            const QString field = c <= fields.size() ? fields[c - 1] : QString();
            bool ok = true;
            const ColumnType type = ds.columnType(c);
            const QVariant v = field.isEmpty() ? QVariant() : DataStore::convert(field, type, &ok);
            // A field of megabytes is quoted by its start: the message stays one to read.
            const QString where = QStringLiteral("第%1行第%2列（%3）的“%4”")
                                      .arg(n + 1)
                                      .arg(c)
                                      .arg(ds.columnName(c), text::shortened(field));
            if (!ok)
                return refuse((Decimal::parse(field) ? QStringLiteral("%1超出了 %2 的范围") : QStringLiteral("%1不是 %2 类型的值"))
                                  .arg(where, type.text()));
            // The column's length counts cp936 bytes, as the database's does.
            if (type.type == ColType::Char && type.size > 0 && vq::text::len(field) > type.size)
                return refuse(QStringLiteral("%1超过%2个字节").arg(where).arg(type.size));
            values.append(v);
        }
        rows.push_back(std::move(values));
    }
    const int before = ds.rowCount();
    for (const QVariantList &values : rows) {
        const int row = ds.insertRow(0);
        bool ok = row > 0;
        // Empty fields are null, whatever initial value a new row would get.
        for (int c = 1; ok && c <= columns; ++c)
            ok = ds.setItem(row, c, values[c - 1]) == 1;
        if (!ok) {
            if (ds.rowCount() > before)
                ds.rowsDiscard(before + 1, ds.rowCount(), Buffer::Primary);
            return refuse(QStringLiteral("不能增加行：%1").arg(ds.lastError()));
        }
    }
    if (error)
        error->clear();
    return int(rows.size());
}

int readImportText(const QString &path, QString &text, QString *error)
{
    QFile f(normalizeSeparators(path));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("文件%1不能读取：%2").arg(f.fileName(), f.errorString());
        return -1;
    }
    QByteArray bytes = f.readAll();
    if (isUtf16(bytes)) {
        if (error)
            *error = QStringLiteral("文件%1是 UTF-16 文本：请另存为 UTF-8 或 GBK 文本后再读入").arg(f.fileName());
        return -1;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return decodeLines(bytes, text, error) ? 1 : -1;
}

int importFile(DataStore &ds, const QString &path, QString *error, ImportFields fields)
{
    QString text;
    if (readImportText(path, text, error) != 1)
        return -1;
    return importString(ds, text, error, fields);
}

} // namespace vq::dw
