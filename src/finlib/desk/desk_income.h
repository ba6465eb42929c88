#pragma once
// Income records booked at the desk without a receipt: a reduction ("减免") or a carry-over from
// the payer account's balance ("帐户结转"), one record per receivable, written through d_cw_srjl.
//
// Everything the desk checked on what it listed is checked again inside the save's transaction:
// each receivable must still owe at least its amount, and a carry-over's total must not exceed
// the balance stored now, which is lowered in the same transaction. So of two cashiers working on
// the same receivables or the same account one stores and the other is refused, and no balance
// goes below 0. Nothing here shows a message: the desk speaks once the transaction has ended.

#include "runtime/core/Decimal.h"

#include <QList>
#include <QString>

namespace vq {

class Transaction;
struct CodesUsedUp;

namespace finlib {

struct IncomeLine {
    QString ysbm;      // receivable
    QString ejfybm;    // fee item
    QString ysyf;      // its billing month
    Decimal amount;    // positive
};

struct IncomeBooking {
    QString type;      // "减免" or "帐户结转"
    QString month;     // the accounting month the desk checked; the save books the one it reads
    QString account;   // payer account (debited for a carry-over)
    QString room;
    QString operatorCode;
    QString businessPoint;
    QList<IncomeLine> lines;
    bool debitsBalance = false;
};

enum class IncomeRefusal {
    None,
    Settled,   // a receivable owes less than its amount now
    Balance,   // the total exceeds the balance stored now (in `balance`)
};

struct IncomeOutcome {
    IncomeRefusal refusal = IncomeRefusal::None;
    Decimal balance;   // the balance read in the transaction (carry-over)
    QStringList codes; // the codes stored, in line order
};

// Books `b` on `trans`, whose transaction is open (inside saveRetrying); false when it stored
// nothing, with the reason in `out` (a refusal), in `usedUp`, or in the transaction's status.
bool bookIncome(Transaction &trans, const IncomeBooking &b, IncomeOutcome &out, CodesUsedUp &usedUp);

// What the receivable owes now, as the outstanding view derives it; null when it is not found.
std::optional<Decimal> owedNow(Transaction &trans, const QString &ysbm);

} // namespace finlib
} // namespace vq
