#include "runtime/core/Decimal.h"
#include "runtime/core/Paths.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwExportColumns.h"
#include "runtime/dw/DwSaveAs.h"
#include "runtime/dw/Format.h"

#include <QSaveFile>
#include <functional>

namespace vq::dw {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

QString quoted(const QString &value, const QString &quote)
{
    if (quote.isEmpty())
        return value;
    QString v = value;
    v.replace(quote, quote + quote);
    return quote + v + quote;
}

QString csvCell(const QString &v)
{
    if (!v.contains(u',') && !v.contains(u'"') && !v.contains(u'\n') && !v.contains(u'\r'))
        return v;
    return quoted(v, QStringLiteral("\""));
}

// Delimited lines: the headings, then one line per primary row; `wrap` quotes a cell.
QByteArray delimited(const DataStore &ds, bool headings, QChar separator, const std::function<QString(const QString &)> &wrap)
{
    const std::vector<ExportField> fields = exportFields(ds);
    QString out;
    auto line = [&](auto cell) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i)
                out += separator;
            out += wrap(cell(fields[i]));
        }
        out += QLatin1String("\r\n");
    };
    if (headings)
        line([](const ExportField &f) { return f.heading; });
    for (int row = 1; row <= ds.rowCount(); ++row)
        line([&](const ExportField &f) { return cellText(ds.getItem(row, f.number), f); });
    return utf8Bom + out.toUtf8();
}

QByteArray htmlTable(const DataStore &ds, bool headings)
{
    const std::vector<ExportField> fields = exportFields(ds);
    const PropertyMap &html = ds.layout().htmltable;
    QString out = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n</head>\r\n<body>\r\n<table");
    for (const char16_t *attr : {u"border", u"cellpadding", u"cellspacing"}) {
        const QString v = html.value(attr);
        if (!v.isEmpty())
            out += QStringLiteral(" %1=\"%2\"").arg(QString::fromUtf16(attr), v.toHtmlEscaped());
    }
    out += QLatin1String(">\r\n");
    if (headings) {
        out += QLatin1String("<tr>");
        for (const ExportField &f : fields)
            out += QStringLiteral("<th>%1</th>").arg(f.heading.toHtmlEscaped());
        out += QLatin1String("</tr>\r\n");
    }
    for (int row = 1; row <= ds.rowCount(); ++row) {
        out += QLatin1String("<tr>");
        for (const ExportField &f : fields) {
            const QVariant v = ds.getItem(row, f.number);
            const bool right = f.type.isNumeric() || v.metaType() == QMetaType::fromType<Decimal>();
            out += right ? QLatin1String("<td align=\"right\">") : QLatin1String("<td>");
            out += cellText(v, f).toHtmlEscaped();
            out += QLatin1String("</td>");
        }
        out += QLatin1String("</tr>\r\n");
    }
    out += QLatin1String("</table>\r\n</body>\r\n</html>\r\n");
    return out.toUtf8();
}

int result(bool ok)
{
    return ok ? 1 : -1;
}

} // namespace

QString savePath(const QString &path)
{
    return normalizeSeparators(path);
}

std::vector<ExportField> exportFields(const DataStore &ds)
{
    std::vector<ExportField> fields;
    const DwLayout &l = ds.layout();
    auto headingOf = [&](const QString &name) {
        const DwObject *t = l.findObject(name + QStringLiteral("_t"));
        return t && t->kind == u"text" ? t->props.value(u"text", name) : name;
    };
    auto shortDbName = [](const QString &dbname, const QString &name) {
        const QString n = dbname.mid(dbname.lastIndexOf(u'.') + 1).trimmed();
        return n.isEmpty() ? name : n;
    };
    for (int c = 1; c <= ds.columnCount(); ++c) {
        ExportField f;
        f.number = c;
        f.name = ds.columnName(c);
        f.heading = headingOf(f.name);
        f.dbName = shortDbName(l.columns[size_t(c - 1)].value(u"dbname"), f.name);
        f.type = ds.columnType(c);
        if (const DwObject *o = l.columnObject(c))
            f.format = o->props.value(u"format");
        fields.push_back(std::move(f));
    }
    for (const DwObject &o : l.objects) {
        if (o.kind != u"compute" || o.props.value(u"band", QStringLiteral("detail")).compare(u"detail", Qt::CaseInsensitive) != 0)
            continue;
        ExportField f;
        f.name = o.name();
        f.number = ds.columnNumber(f.name);
        if (f.number <= ds.columnCount())
            continue;
        f.heading = headingOf(f.name);
        f.dbName = shortDbName(o.props.value(u"dbname"), f.name);
        f.computed = true;
        f.format = o.props.value(u"format");
        fields.push_back(std::move(f));
    }
    return fields;
}

QString cellText(const QVariant &v, const ExportField &f)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<Decimal>() && f.type.type == ColType::Decimal && !f.computed)
        return v.value<Decimal>().toString(f.type.size);
    return formatValue(v, QString());
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(savePath(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1 cannot be written: %2").arg(savePath(path), file.errorString());
        return false;
    }
    return true;
}

int saveAsText(const DataStore &ds, const QString &path, QChar separator, const QString &quote, bool headings, QString *error)
{
    return result(writeWhole(path, delimited(ds, headings, separator, [&](const QString &v) { return quoted(v, quote); }), error));
}

int saveAs(const DataStore &ds, const QString &path, SaveAsType type, bool headings, QString *error)
{
    switch (type) {
    case SaveAsType::Text:
    case SaveAsType::Excel:
        return saveAsText(ds, path, u'\t', QString(), headings, error);
    case SaveAsType::CSV:
        return result(writeWhole(path, delimited(ds, headings, u',', csvCell), error));
    case SaveAsType::HtmlTable:
        return result(writeWhole(path, htmlTable(ds, headings), error));
    case SaveAsType::XLSX:
        return saveAsXlsx(ds, path, headings, error);
    case SaveAsType::DBase3:
        return saveAsDbf(ds, path, headings, error);
    }
    return -1;
}

} // namespace vq::dw
