#pragma once
// Ends the program from wherever the session stands: every window closes without asking its
// closequery, and the program's event loop stops. A test reads halted() instead of seeing the
// process end.

namespace vq {

void halt();
bool halted();
// The program runs again (tests, between cases).
void resetHalt();
// Set by the program's entry: halt then also stops the event loops. Tests leave it off, since a
// stop requested with no loop running would end every later modal loop at once.
void setHaltStopsEventLoop(bool on);

} // namespace vq
