// ImportString and ImportFile: tab-separated rows, all of them or none.

#include "runtime/core/Paths.h"
#include "runtime/core/Text.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwSaveAs.h"

#include <QFile>
#include <QStringDecoder>
#include <vector>

namespace vq::dw {

int importString(DataStore &ds, const QString &text, QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return -1;
    };
    if (!ds.isValid())
        return refuse(QStringLiteral("the DataStore has no layout"));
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
        if (fields.size() != columns)
            return refuse(QStringLiteral("line %1: %2 fields for %3 columns").arg(n + 1).arg(fields.size()).arg(columns));
        QVariantList values;
        values.reserve(columns);
        for (int c = 1; c <= columns; ++c) {
            const QString &field = fields[c - 1];
            bool ok = true;
            const QVariant v = field.isEmpty() ? QVariant() : DataStore::convert(field, ds.columnType(c), &ok);
            if (!ok)
                return refuse(QStringLiteral("line %1, column %2 (%3): '%4' is no %5")
                                  .arg(n + 1).arg(c).arg(ds.columnName(c), field, ds.columnType(c).text()));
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
            return refuse(QStringLiteral("rows cannot be added: %1").arg(ds.lastError()));
        }
    }
    if (error)
        error->clear();
    return int(rows.size());
}

int importFile(DataStore &ds, const QString &path, QString *error)
{
    QFile f(normalizeSeparators(path));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1 cannot be read: %2").arg(f.fileName(), f.errorString());
        return -1;
    }
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = text::fromCp936(bytes);
    return importString(ds, text, error);
}

} // namespace vq::dw
