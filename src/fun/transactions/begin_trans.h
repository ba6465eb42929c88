#pragma once
// One database transaction around a multi-table save, on the shared connection sqlca.
// None of them tests the outcome: the caller reads sqlca's status.

namespace vq {

// Opens the transaction "action_begin" at SERIALIZABLE; the level stays for the session.
void begin_trans();
void commit_trans();
void rollback_trans();

} // namespace vq
