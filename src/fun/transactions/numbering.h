#pragma once
// The system's numbering rule, written once: a code is a prefix and a zero-padded sequence number,
// the highest in use under the prefix plus one.
//
// The highest code is read on the connection that stores the new one, inside the transaction that
// stores it, and the column is unique: of two workstations saving at once one stores the code and
// the other's save is refused, and saveRetrying runs that save again from the start, where it reads
// the code the first one stored.
//
// Nothing here shows a message: a box standing while the save's transaction is open would hold its
// locks (on SQLite every other workstation's writes). A used-up sequence is answered in
// CodesUsedUp, which the window says once the transaction has ended.

#include <QString>
#include <QVariantList>

#include <functional>

namespace vq {

class Transaction;

struct CodeSequence {
    QString table;        // the program's own names, never outside input
    QString column;
    QString where;        // picks the codes under the prefix; its values are bound through `args`
    QVariantList args;
    QString prefix;
    int width = 0;        // trailing characters read as the number, and the width it is padded to
    QString fullMessage;  // told to the operator when the next number outgrows the width
    // A tail that is no whole number counts as 0; when false no code is handed out.
    bool otherTailCountsAsZero = true;
};

// The codes beginning with `prefix` and a tail of `width` digits. They are read as a range of the
// column's index, which every code column has as its key: a condition on a function of the column
// reads the whole table, and on PostgreSQL such a read conflicts with every other writer of it.
// The range ends at the prefix and `width` nines, where every collation puts the last of them.
CodeSequence prefixedSequence(const QString &table, const QString &column, const QString &prefix, int width,
                              const QString &fullMessage);

// Filled by a numbering call that hands out no code because its sequence is used up.
struct CodesUsedUp {
    QString message;   // the sequence's fullMessage; empty while nothing is used up
    explicit operator bool() const { return !message.isEmpty(); }
    // Says the message to the operator, once the save's transaction has ended, and forgets it;
    // true when there was something to say.
    bool tell();
};

// The next code, or null when none can be handed out: a table or column that is not a plain name,
// an empty condition, a failed read, a tail that does not count, or a full width (in `usedUp`).
QString nextCode(Transaction &trans, const CodeSequence &seq, CodesUsedUp &usedUp);

// The digits with zeros in front up to `width`; a longer number is never cut.
QString zeroPadded(const QString &digits, int width);

// Runs `save` as one whole save on `trans`, which has no transaction open: begins the outermost,
// serializable transaction, calls `save` (false: it failed, `trans` tells why) and commits.
// A save the database refuses because another workstation's save came first (a serialization
// failure, a lock not granted in time, a unique key taken meanwhile) is rolled back and run
// again, up to `attempts` times, after a short random pause that grows with each attempt; on
// PostgreSQL the attempt after a refusal runs alone (the saves under way end first, those not yet
// begun wait for it), so that a workstation saving without pause cannot win every meeting. `save`
// must therefore start from scratch each time (a DataStore's update without resetting its flags,
// resetUpdate() after the commit).
// What an attempt tells through tellOutside() (a DataWindow's database-error box) is told after it
// has ended; a refused attempt that is run again tells nothing. A tie's refusal is told in its
// declared text, and the window's own failure box after it stays silent (ui::refusalTold).
// 0 when committed; -1 after the rollback, with the failure's status left in `trans`.
int saveRetrying(Transaction &trans, const std::function<bool()> &save, int attempts = 5);

// True while saveRetrying runs a save on `trans`: what a sweep of the statements run reads.
bool inRetriedSave(const Transaction &trans);

// True when the last failure of `trans` is such a refusal.
bool refusedByConcurrentSave(const Transaction &trans);

} // namespace vq
