#include "runtime/core/Decimal.h"
#include "runtime/core/Paths.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwExportColumns.h"
#include "runtime/dw/DwSaveAs.h"
#include "runtime/dw/Format.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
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
        // A cross-tab's value column is headed on the screen by its group's label above its own.
        f.heading = l.columns[size_t(c - 1)].value(u"crosstab.label") + headingOf(f.name);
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

QString notWrittenText(const QString &target, const QString &folder, qint64 bytes, const QString &reason)
{
    const QFileInfo dir(folder), file(target);
    const QStorageInfo disk(folder);
    QString why;
    if (!dir.isDir())
        why = QStringLiteral("文件夹“%1”不存在").arg(QDir::toNativeSeparators(folder));
    else if (disk.isReadOnly() || !dir.isWritable())
        why = QStringLiteral("文件夹“%1”是只读的，不能写入").arg(QDir::toNativeSeparators(folder));
    else if (file.exists() && (file.isDir() || !file.isWritable()))
        why = file.isDir() ? QStringLiteral("同名的文件夹已经存在") : QStringLiteral("该文件是只读的");
    // The file that did not fit was taken away again: what is left is less than it needed.
    else if (disk.isValid() && disk.isReady() && disk.bytesAvailable() < bytes + 65536)
        why = QStringLiteral("磁盘已满");
    else
        why = reason.isEmpty() ? QStringLiteral("写入时出错") : reason;
    return QStringLiteral("文件“%1”没有保存：%2").arg(QDir::toNativeSeparators(target), why);
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString target = savePath(path);
    QSaveFile file(target);
    // Unbuffered: a buffered write that fails only at the flush inside commit() is not seen there,
    // and an empty file would take the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = notWrittenText(target, QFileInfo(target).absolutePath(), bytes.size(), file.errorString());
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
