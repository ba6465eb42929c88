#pragma once
// The room's tie to what is written under it: what keeps it from being deleted (a live registration
// in it, or money owed on it), and the hold a save writing a registration takes on it.

#include <QString>

#include <optional>

namespace vq {

class Transaction;

enum class RoomHeld { Free, Resident, Owed, Failed };

// Counted before the delete's question with `lock` false, and again inside its transaction with
// `lock` true: the room is then locked first, so that a move-in or a receivable being written for it
// meanwhile (each holds the room) is either seen here or refused there.
RoomHeld roomHeld(Transaction &t, const QString &room, bool lock);
// The live registrations in the room; none when the count cannot be read.
std::optional<qlonglong> liveRegistrations(Transaction &t, const QString &room);

// Inside a save writing a registration in the room: true when the room is live, held against its
// delete; `gone` says whether it was deleted meanwhile (else the read failed).
bool holdRoom(Transaction &t, const QString &room, bool &gone);
// Told after the rollback when it was.
QString roomGoneText();

} // namespace vq
