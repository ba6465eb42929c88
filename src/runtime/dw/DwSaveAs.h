#pragma once
// SaveAs and import of a DataStore's rows.
//
// Every save writes the primary rows, one field per table column in column order followed by the
// computed fields of the detail band, and is written whole or not at all (the old file stays on a
// failure). Headings are the texts of the "<name>_t" header objects, else the names.
//   Text      tab-separated (or the chosen separator and quote), CR LF, UTF-8 with a byte-order mark
//   Excel     the same tab-separated text: the system saves "Excel" to .xls names and expects that
//   CSV       comma-separated, quoted where needed (RFC 4180), UTF-8 with a byte-order mark
//   XLSX      a real workbook through libxlsxwriter, numbers and dates typed
//   DBase3    dBASE III table, field names from the columns' dbName, texts in code page 936
//   HtmlTable an HTML page holding one table, UTF-8

#include <QChar>
#include <QString>

namespace vq::dw {

class DataStore;

enum class SaveAsType { Text, Excel, CSV, XLSX, DBase3, HtmlTable };

// 1, or -1 with *error.
int saveAs(const DataStore &ds, const QString &path, SaveAsType type, bool headings = true, QString *error = nullptr);

// Plain text with a chosen separator and quote (an empty quote writes values bare; a quote inside a
// value is doubled).
int saveAsText(const DataStore &ds, const QString &path, QChar separator, const QString &quote, bool headings,
               QString *error = nullptr);

// How many fields a line must hold: one per table column, or at most that many (the columns
// after its last field are null).
enum class ImportFields { All, AtMost };

// Tab-separated rows appended to the primary buffer: one line per row, one field per table column
// in column order, an empty field null. A line that does not fit (field count, a value the column's
// type cannot take) imports nothing and answers -1 with *error naming the line; else the rows added.
int importString(DataStore &ds, const QString &text, QString *error = nullptr, ImportFields fields = ImportFields::All);
// The same from a file, read as UTF-8 (with or without a byte-order mark) or else as code page 936.
int importFile(DataStore &ds, const QString &path, QString *error = nullptr, ImportFields fields = ImportFields::All);
// The file's text as importFile reads it (UTF-16 refused); 1, or -1 with *error.
int readImportText(const QString &path, QString &text, QString *error = nullptr);

} // namespace vq::dw
