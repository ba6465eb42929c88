#pragma once
// Ends the program from wherever the session stands: every window closes without asking its
// closequery, and the program's event loop stops. A test reads halted() instead of seeing the
// process end.

namespace vq {

void halt();
bool halted();
// Starts the program again: every window closes without asking, sqlca is disconnected, and once
// the current event is over the start-up runs as at the program's start (login or first-run set-up).
void restartProgram();
// The program runs again (tests, between cases).
void resetHalt();
// Set by the program's entry: halt then also stops the event loops. Tests leave it off, since a
// stop requested with no loop running would end every later modal loop at once.
void setHaltStopsEventLoop(bool on);

} // namespace vq
