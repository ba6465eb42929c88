#pragma once
// The workstation's clock as the program reads it, and getdate() on SQLite, where the workstation
// is the server. It is the real clock unless a test has set it; a set clock runs on from the time
// set, so a test neither waits for real time nor sees a day change in the middle of a run.

#include <QDateTime>

namespace vq::clock {

QDateTime now();
inline QDate today() { return now().date(); }

// From now on the clock shows `t` and runs on from there; a null `t` puts the real clock back.
// Connections opened afterwards on PostgreSQL see the same shift in their getdate().
void set(const QDateTime &t);
// Milliseconds the clock runs ahead of the real one (0: the real clock).
qint64 offset();

} // namespace vq::clock
