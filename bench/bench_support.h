#pragma once
// What the benches share: the best of a few timed runs, the lines they print, and a text column
// of a plain sqlite3 statement read as the program reads it.

#include <QString>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace vq::bench {

// The best of `runs` runs of `work` in milliseconds; `prepare` runs untimed before each.
inline double best(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    double ms = 1e300;
    for (int r = 0; r < runs; ++r) {
        prepare();
        const auto a = std::chrono::steady_clock::now();
        work();
        const auto b = std::chrono::steady_clock::now();
        ms = std::min(ms, std::chrono::duration<double, std::milli>(b - a).count());
    }
    return ms;
}

// "ms <name>_<ours> <v>", "ms <name>_plain <v>" (with `decimals` places) and "ratio <name> <ours / plain>".
inline void report(const char *name, const char *ours, double oursMs, double plainMs, int decimals = 2)
{
    std::printf("ms %s_%s %.*f\nms %s_plain %.*f\nratio %s %.2f\n", name, ours, decimals, oursMs, name, decimals, plainMs,
                name, oursMs / plainMs);
    std::fflush(stdout);
}

inline QString text(sqlite3_stmt *s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

} // namespace vq::bench
