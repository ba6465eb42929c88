#pragma once
// The lease's ties to its room and its tenant's move-in, inside the save's transaction (run through
// saveRetrying): each writes the row it depends on first, and only while that row is as it needs
// it, so that of two workstations the second meets the first's write and, retried, reads it.

#include <QString>

namespace vq {

class Transaction;
struct CodesUsedUp;

enum class Tie { Done, Gone, Failed };

// Lets the room to a lease: only a live room still vacant ('0'); Gone when another workstation let,
// sealed or deleted it meanwhile.
Tie letVacantRoom(Transaction &t, const QString &room);

struct MoveIn {
    QString lease, tenant, room;
};
enum class MoveInResult { Done, Occupied, LeaseGone, RoomGone, Failed };
// The tenant of a live lease registered in its room (kind '1'), the lease marked moved in, the room
// occupied and the tenant's payer account made; refused while a resident has not moved out.
MoveInResult moveIn(Transaction &t, const MoveIn &m, CodesUsedUp &usedUp);

// Marks the lease deleted and frees its room, with its tenant when no other lease or registration
// carries them; MovedIn when a live registration carries the lease (counted under the lease's lock).
enum class LeaseDelete { Done, MovedIn, Failed };
LeaseDelete deleteLease(Transaction &t, const QString &lease, const QString &tenant, const QString &room);

} // namespace vq
