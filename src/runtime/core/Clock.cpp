#include "runtime/core/Clock.h"

#include <atomic>

namespace vq::clock {

namespace {

std::atomic<qint64> g_offset{0};

} // namespace

QDateTime now()
{
    const QDateTime real = QDateTime::currentDateTime();
    const qint64 shift = g_offset.load(std::memory_order_relaxed);
    return shift ? real.addMSecs(shift) : real;
}

void set(const QDateTime &t)
{
    g_offset.store(t.isValid() ? QDateTime::currentDateTime().msecsTo(t) : 0, std::memory_order_relaxed);
}

qint64 offset()
{
    return g_offset.load(std::memory_order_relaxed);
}

} // namespace vq::clock
