#pragma once
// One table's rows moved from one database to another through the client (a full upload between
// two SQLite files from the site's file attached read-only at the centre): the receiving side's
// rows are replaced inside one transaction, rolled back when anything fails, every value bound and
// every column named from the sending side's own list. Each call answers an empty text when the
// table was moved, else the reason, as the operator is to read it.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

class Transaction;

// The columns of a table in their order, lower case; empty when the table is not there.
QStringList tableColumns(Transaction &t, const QString &table);

// Download: the rows of `table` at `site` replaced by the central ones; with `ywdbm`, only those of
// that business point on both sides.
QString downloadTable(Transaction &centre, Transaction &site, const QString &table, const std::optional<QString> &ywdbm);

struct UploadTable {
    QString table;
    QString key;          // the column that tells one site's rows apart
    QString ywdbm;        // the site's business point: only its rows are read and replaced
    bool incremental = false;
    // Incremental: rows entered or changed after this time; none: every row with an entry time.
    std::optional<QDateTime> since;
};

// Upload: full, the site's rows at the centre replaced by its current ones; incremental, the rows
// the site deleted removed at the centre and those entered or changed since replaced.
QString uploadTable(Transaction &site, Transaction &centre, const UploadTable &u);

} // namespace vq
