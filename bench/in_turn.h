#pragma once
// Our side and the plain side timed in turn, one round of each at a time (ours, plain, ours,
// plain, ...), so that both meet the disk and the machine's load at the same pace; events still
// pending after a round are handled between the rounds, outside the timed spans. The best of
// `rounds` rounds of each side, ours first.

#include "bench_support.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <utility>

namespace vq::bench {

inline std::pair<double, double> inTurn(int rounds, const std::function<void()> &prepareOurs, const std::function<void()> &ours,
                                        const std::function<void()> &preparePlain, const std::function<void()> &plain)
{
    double oursMs = 1e300, plainMs = 1e300;
    for (int r = 0; r < rounds; ++r) {
        oursMs = std::min(oursMs, best(1, prepareOurs, ours));
        QCoreApplication::processEvents();
        plainMs = std::min(plainMs, best(1, preparePlain, plain));
        QCoreApplication::processEvents();
    }
    return {oursMs, plainMs};
}

} // namespace vq::bench
