// SaveAs XLSX: a real workbook written by libxlsxwriter, numbers as numbers and dates as dates.

#include "runtime/core/Decimal.h"
#include "runtime/dw/DataStore.h"
#include "runtime/dw/DwExportColumns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <xlsxwriter.h>

namespace vq::dw {

namespace {

lxw_datetime excelTime(const QDate &d, const QTime &t)
{
    lxw_datetime x{};
    if (d.isValid()) {
        x.year = d.year();
        x.month = d.month();
        x.day = d.day();
    }
    if (t.isValid()) {
        x.hour = t.hour();
        x.min = t.minute();
        x.sec = t.second() + t.msec() / 1000.0;
    }
    return x;
}

class Sheet {
public:
    explicit Sheet(lxw_workbook *wb) : m_wb(wb), m_ws(workbook_add_worksheet(wb, "Sheet1")) {}
    bool ok() const { return m_ws != nullptr; }

    void heading(int col, const QString &text)
    {
        if (!m_bold) {
            m_bold = workbook_add_format(m_wb);
            format_set_bold(m_bold);
        }
        worksheet_write_string(m_ws, 0, lxw_col_t(col), text.toUtf8().constData(), m_bold);
    }

    void cell(int row, int col, const QVariant &v, const ExportField &f)
    {
        const lxw_row_t r = lxw_row_t(row);
        const lxw_col_t c = lxw_col_t(col);
        if (!v.isValid() || v.isNull())
            return;
        if (v.metaType() == QMetaType::fromType<Decimal>()) {
            const int scale = f.type.type == ColType::Decimal && !f.computed ? f.type.size : -1;
            worksheet_write_number(m_ws, r, c, v.value<Decimal>().toDouble(), numberFormat(scale));
            return;
        }
        switch (v.metaType().id()) {
        case QMetaType::QDate: {
            lxw_datetime x = excelTime(v.toDate(), QTime());
            worksheet_write_datetime(m_ws, r, c, &x, named("yyyy-mm-dd"));
            return;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            lxw_datetime x = excelTime(dt.date(), dt.time());
            worksheet_write_datetime(m_ws, r, c, &x, named("yyyy-mm-dd hh:mm:ss"));
            return;
        }
        case QMetaType::QTime: {
            lxw_datetime x = excelTime(QDate(), v.toTime());
            worksheet_write_datetime(m_ws, r, c, &x, named("hh:mm:ss"));
            return;
        }
        default:
            worksheet_write_string(m_ws, r, c, cellText(v, f).toUtf8().constData(), nullptr);
        }
    }

private:
    lxw_format *named(const char *numFormat)
    {
        lxw_format *&fmt = m_formats[numFormat];
        if (!fmt) {
            fmt = workbook_add_format(m_wb);
            format_set_num_format(fmt, numFormat);
        }
        return fmt;
    }
    // A decimal column keeps its scale on show; other numbers show as they are.
    lxw_format *numberFormat(int scale)
    {
        if (scale < 0)
            return nullptr;
        return named(scale == 0 ? "0" : ("0." + std::string(size_t(scale), '0')).c_str());
    }

    lxw_workbook *m_wb;
    lxw_worksheet *m_ws;
    lxw_format *m_bold = nullptr;
    std::map<std::string, lxw_format *> m_formats;
};

} // namespace

int saveAsXlsx(const DataStore &ds, const QString &path, bool headings, QString *error)
{
    const QString target = savePath(path);
    // The library writes a file of its own when it closes; its bytes then go into place whole.
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("book.xlsx"));
    lxw_workbook *wb = dir.isValid() ? workbook_new(QFile::encodeName(work).constData()) : nullptr;
    if (!wb) {
        if (error)
            *error = notWrittenText(target, dir.isValid() ? dir.path() : QDir::tempPath(), 0, QString());
        return -1;
    }
    Sheet sheet(wb);
    if (sheet.ok()) {
        const std::vector<ExportField> fields = exportFields(ds);
        int row = 0;
        if (headings) {
            for (size_t c = 0; c < fields.size(); ++c)
                sheet.heading(int(c), fields[c].heading);
            ++row;
        }
        for (int r = 1; r <= ds.rowCount(); ++r, ++row)
            for (size_t c = 0; c < fields.size(); ++c)
                sheet.cell(row, int(c), ds.getItem(r, fields[c].number), fields[c]);
    }
    const lxw_error rc = workbook_close(wb);
    QFile book(work);
    if (!sheet.ok() || rc != LXW_NO_ERROR || !book.open(QIODevice::ReadOnly)) {
        if (error)
            *error = notWrittenText(target, dir.path(), 0, QString::fromUtf8(lxw_strerror(rc)));
        return -1;
    }
    return writeWhole(target, book.readAll(), error) ? 1 : -1;
}

} // namespace vq::dw
