#pragma once
// A meter reading's usage, loss, billed usage, unit price and amount, worked out one way for the
// reading grid of the fee-entry sheet and for the reading at the collection desk (their ue_jejs).

#include "runtime/core/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vq {

class Transaction;
namespace dw {
class DataStore;
}

namespace finlib {

class uo_cwcal;

// How the standard of a reading's room and fee item charges it: its loss rate, unit price and mode
// (0 by unit price, anything else, none included, by its rule text); a reading without a standard
// is charged by a unit price of 0. `places`: the fee item's rounding.
struct ReadingCharge {
    bool found = false;
    Decimal loss, price;
    std::optional<Decimal> mode = Decimal(0);
    int places = 0;
};
ReadingCharge readingCharge(uo_cwcal &calc, const QString &item, const QString &account, const QString &room);

// Whose reading is priced: the reading entry's (the desk's too) stores as loss the standard's
// share of the metered usage and refuses a billed usage below zero; a move-out's final reading
// stores as loss all the billed usage holds beyond the plain difference of the readings (so that
// billed usage = difference + loss + shared), and takes a negative shared quantity as it lowers
// the billed usage, below zero too, priced by the standard.
enum class ReadingRule { Entry, MoveOut };

// Recomputes row `row` of a reading store (fdn_bb, fds_ejfybm, fds_zhbm, fds_fcbm read; fdn_byyl,
// fdn_shl, fdn_sjyl, fdn_ysje, fdn_dj written) from the previous and current readings and the
// shared amount given, an empty one counting 0, and an empty ratio 1: 0 done; -1 the current
// reading below the previous; -2 the billed usage below zero (told; not for a move-out), or a
// charge that cannot be computed (told by the calculator); -3 an amount below `settled`, what the
// reading's receivable has been paid (told unless `quiet`). On -1, -2 and -3 the row is left as it was.
int recomputeReading(dw::DataStore &ds, int row, const std::optional<Decimal> &syyl, const std::optional<Decimal> &yl,
                     const std::optional<Decimal> &gtl, const ReadingCharge &bz, uo_cwcal &calc,
                     const std::optional<Decimal> &settled = std::nullopt, bool quiet = false,
                     ReadingRule rule = ReadingRule::Entry);

// What the receivable of reading `cbbm` has been paid, when above 0.
std::optional<Decimal> readingSettled(const QString &cbbm);
// The same on the transaction of a save, read again there: none when not above 0; false when the
// read failed.
bool readingSettled(Transaction &trans, const QString &cbbm, std::optional<Decimal> &settled);
// Tells that an amount may not fall below what its receivable has been paid.
void tellBelowSettled(const Decimal &settled);
QString belowSettledText(const Decimal &settled);

// The rows a run of recomputations (apportionment, recalculation, import) left whole because their
// receivables are paid beyond what the run would bill: named to the operator once, at its end.
class LeftPaid {
public:
    void add(const dw::DataStore &ds, int row, const Decimal &settled);
    bool isEmpty() const { return m_rows.isEmpty(); }
    // One box naming them, none when there are none; empties the list.
    void tell();

private:
    QStringList m_rows;
};

} // namespace finlib
} // namespace vq
