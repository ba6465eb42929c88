#pragma once
// Making stored meter readings effective, the one rule for every window that does it: each reading
// still not effective is flagged with the date, raises its receivable (the desk bills what an
// effective reading owes) and supersedes the live unused initial reading of its room's meter, so
// that the next reading starts from it. Runs inside the caller's transaction; says nothing.
//
// Windows of the libraries below reach it, and the reading codes, by name on their own connection:
//   usp_cbjlb_codes (count [, day])   the next `count` reading codes of the day (the server's
//                                     day the save has read, else read here), one a row
//   usp_cbjlb_effective (date, codes) makes those readings effective
// A used-up sequence answers one row (null, message) for the window to tell after the rollback;
// any other failure leaves SQLCode -1 on the transaction.

#include <QDateTime>
#include <QStringList>

namespace vq {

class Transaction;
struct CodesUsedUp;
enum class ReceivableParents;

// The readings of `codes` made effective on `date`, the server's day, which the receivables'
// codes carry too; `flagged` receives those this call flagged (a
// reading already effective is left alone and bills nothing twice). False on a failed statement,
// used-up receivable codes (in `usedUp`), or a fee item or room of the readings deleted meanwhile
// (in `parents`, when given: the receivables' parents are held, all in two statements).
bool makeReadingsEffective(Transaction &trans, const QStringList &codes, const QDateTime &date, CodesUsedUp &usedUp,
                           QStringList *flagged = nullptr, ReceivableParents *parents = nullptr);

} // namespace vq
