#pragma once
// The parents of the receivables a save writes: their fee items and their rooms, live, read and held
// inside the save's transaction (fun/transactions/parent_tie.h), one statement for all the items and
// one for all the rooms however many rows the save writes. The fee item's and the room's deletes
// lock them before they count the receivables.

#include <QStringList>

namespace vq {

class Transaction;

enum class ReceivableParents { Live, ItemGone, RoomGone, Failed };

ReceivableParents holdReceivableParents(Transaction &t, QStringList items, QStringList rooms);

// What the window tells after the rollback when a parent was gone.
QString receivableParentGone(ReceivableParents held);

} // namespace vq
