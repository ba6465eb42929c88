#pragma once
// The fresh start-reading rows of a room at a move-in: one unread row per live metered fee item
// ("走表类"), made for the customer moving in, coded in a run from the next start-reading code.
// The move-in saves call it inside their transaction, after ending the room's live rows, and
// update the store there.

#include "fun/transactions/numbering.h"

#include <QString>

namespace vq {

namespace dw {
class DataStore;
}

// Gives `ads_1` the grid d_zl_rzgl_cb on `trans` and appends the rows; nothing is saved. The rows
// appended, or -1 when the fee items could not be read or no codes could be drawn (`trans` tells
// why, or `usedUp` holds a used-up sequence for the caller to say after its rollback).
int wf_cb(Transaction &trans, const QString &as_fcbm, const QString &as_khbm, dw::DataStore &ads_1, CodesUsedUp &usedUp);
// The same on sqlca.
int wf_cb(const QString &as_fcbm, const QString &as_khbm, dw::DataStore &ads_1, CodesUsedUp &usedUp);

// Ends every live start-reading row of the room, as a move-in does before it adds its own;
// the statement's SQLCode.
long wf_cb_end_room(Transaction &trans, const QString &as_fcbm);

} // namespace vq
