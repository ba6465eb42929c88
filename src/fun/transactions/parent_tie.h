#pragma once
// A row is written under its parent only while the parent is there, and a guarded delete meets the
// dependant being written: both touch the parent row inside their own transaction.
//
// On PostgreSQL the save reads its parent `for share` (not `for key share`, which a soft delete's
// update does not conflict with) and the delete takes it `for update` before it counts its
// dependants. Of two crossing transactions one then waits for the other and fails to serialize;
// run both through saveRetrying, so that the retry reads the parent gone or counts the dependant.
// SQLite's single writer (BEGIN IMMEDIATE) serialises the same steps, so it takes no clause.
//
// Call these inside the save's transaction. Nothing here tells the operator: the caller rolls back,
// then tells its own refusal.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vq {

class Transaction;
namespace dw {
class DataStore;
}

struct ParentRow {
    QString table;            // the program's own names, never outside input
    QString where;            // picks the parent rows, with any state the save needs; values bound through args
    QVariantList args;
    bool softDeleted = true;  // the table carries fdb_scbs: a row with 1 counts as gone
};

enum class Parent { Live, Gone, Failed };

// The parent read and held against a delete until the transaction ends: Live when at least one row
// matches, Gone when none does, Failed when the read failed (`trans` tells why).
Parent holdParent(Transaction &trans, const ParentRow &parent);

// For a save that writes under many parents at once: how many live rows `parents.where` matches,
// all held in one statement; -1 when the read failed. Compare with the number the save needs.
long holdParents(Transaction &trans, const ParentRow &parents);

// For a save that writes under parents of one table: every one of `codes` (blanks and repeats left
// out) a live row of `table` by its column `key`, all held in one statement. Live also for no code.
Parent holdEach(Transaction &trans, const QString &table, const QString &key, QStringList codes, bool softDeleted = true);

// The parents a DataWindow's save writes rows under: the distinct `column` of its new rows and of
// the rows whose `column` changed. A row kept under its parent needs no hold: it kept the parent's
// delete from running before.
QStringList parentsWritten(const dw::DataStore &rows, const QString &column);

// For a guarded delete: the parent locked for update before its dependants are counted.
Parent lockParent(Transaction &trans, const ParentRow &parent);

// For a guarded delete: the parent locked (lockParent), then its dependants counted by `count`, a
// `select count(*) ...` with its values in `args`: their number, or -1 when a read failed. A parent
// gone meanwhile is counted all the same.
long long lockAndCount(Transaction &trans, const ParentRow &parent, const QString &count, const QVariantList &args);

} // namespace vq
