#pragma once
// Every row of every table as another workstation reads them, kept so that two reads compare: what
// a walk over the windows left changed, whichever table it was.

#include "runtime/db/Transaction.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace vq::test {

// Each table's rows (their values tab-joined, sorted), by table name; those in `leftOut` not read.
using TableDigest = QMap<QString, QStringList>;

inline TableDigest tableDigest(Transaction &other, const QSet<QString> &leftOut = {})
{
    const QString tables = other.dbms() == Dbms::SQLite
                               ? QStringLiteral("select name from sqlite_master where type = 'table' order by name")
                               : QStringLiteral("select table_name from information_schema.tables where table_schema = "
                                                "'public' and table_type = 'BASE TABLE' order by table_name");
    QStringList names;
    for (auto c = other.open(tables); c->fetch() == 0;)
        names << c->value(0).toString();
    TableDigest digest;
    for (const QString &name : std::as_const(names)) {
        if (leftOut.contains(name))
            continue;
        QStringList &of = digest[name];
        for (auto c = other.open(QStringLiteral("select * from ") + name); c->fetch() == 0;) {
            QStringList v;
            for (int i = 0; i < c->columnCount(); ++i)
                v << c->value(i).toString();
            of << v.join(u'\t');
        }
        of.sort();
    }
    return digest;
}

// The digest as one list: "table:rows" followed by the table's rows.
inline QStringList everyRow(Transaction &other, const QSet<QString> &leftOut = {})
{
    QStringList rows;
    const TableDigest digest = tableDigest(other, leftOut);
    for (auto it = digest.cbegin(); it != digest.cend(); ++it)
        rows << it.key() + u':' + QString::number(it.value().size()) << it.value();
    return rows;
}

// The tables whose rows differ between two digests.
inline QStringList tablesChanged(const TableDigest &before, const TableDigest &after)
{
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key();
    return changed;
}

} // namespace vq::test
