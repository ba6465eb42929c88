#pragma once
// What the save formats share: the fields written, their headings and their values as text.

#include "runtime/dw/DwLayout.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace vq::dw {

class DataStore;

struct ExportField {
    int number = 0;          // column number in the DataStore (computed fields after the table columns)
    QString name;
    QString heading;         // the header text, else the name
    QString dbName;          // the dbName without its table, else the name
    ColumnType type;         // of a table column; computed fields: Char
    bool computed = false;
    QString format;          // the display format of the field's object
};

std::vector<ExportField> exportFields(const DataStore &ds);
// The value as a text cell: decimals with their column's scale, dates as yyyy-mm-dd [hh:mm:ss].
QString cellText(const QVariant &v, const ExportField &f);
// Writes the whole file through a temporary file renamed into place; false with *error.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error);
// Why `target` was not written, in words: a missing or read-only folder, a read-only file, a full
// disk (less than `bytes` left on `folder`'s disk), else `reason`.
QString notWrittenText(const QString &target, const QString &folder, qint64 bytes, const QString &reason);
// The save path as the system writes it (backslashes allowed).
QString savePath(const QString &path);

int saveAsXlsx(const DataStore &ds, const QString &path, bool headings, QString *error);
int saveAsDbf(const DataStore &ds, const QString &path, bool headings, QString *error);

} // namespace vq::dw
