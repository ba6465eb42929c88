#pragma once
// A dependant's save and its parent's guarded delete on two workstations at once, in the three
// orders that matter: the dependant written but not committed while the delete runs; the delete
// committed before the save; the delete's transaction open, its parent locked or marked, while the
// save runs. Whichever side runs on this workstation runs whole (a window's button, say); the other
// side runs its transaction on the other workstation's connection, through saveRetrying.

#include "support/OtherWorkstation.h"

#include <functional>

namespace vq::test {

enum class TieOrder { SaveOpenWhileDeleting, DeleteCommittedFirst, DeleteOpenWhileSaving };

inline constexpr TieOrder kTieOrders[] = {TieOrder::SaveOpenWhileDeleting, TieOrder::DeleteCommittedFirst,
                                          TieOrder::DeleteOpenWhileSaving};

inline const char *tieOrderName(TieOrder o)
{
    switch (o) {
    case TieOrder::SaveOpenWhileDeleting:
        return "the dependant written, not committed, while the delete runs";
    case TieOrder::DeleteCommittedFirst:
        return "the delete committed before the save";
    case TieOrder::DeleteOpenWhileSaving:
        break;
    }
    return "the delete open, its parent locked, while the save runs";
}

struct TieSide {
    std::function<void()> here;                // the whole action on this workstation
    std::function<bool(Transaction &)> there;  // its transaction's work on another connection
};

// Runs the two sides in `order`; answers what the side on `other` ended with (0: committed).
inline int runTie(TieOrder order, Transaction &other, const TieSide &save, const TieSide &del)
{
    switch (order) {
    case TieOrder::SaveOpenWhileDeleting: {
        OtherWorkstation theirs(other, save.there, std::chrono::milliseconds(700));
        del.here();
        return theirs.finish();
    }
    case TieOrder::DeleteCommittedFirst: {
        const int rc = saveRetrying(other, [&] { return del.there(other); });
        save.here();
        return rc;
    }
    case TieOrder::DeleteOpenWhileSaving:
        break;
    }
    OtherWorkstation theirs(other, del.there, std::chrono::milliseconds(700));
    save.here();
    return theirs.finish();
}

// Which side is expected to have stored in `order`: the save where it committed first.
inline bool tieSaveWins(TieOrder order)
{
    return order == TieOrder::SaveOpenWhileDeleting;
}

} // namespace vq::test
