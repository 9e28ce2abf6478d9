#pragma once

#include <chrono>

namespace velmora::bench {

// The mean time of one run of `work` over `rounds` runs, after one run that warms the
// caches and pages in the buffers.
template <typename Work>
double SecondsPerRound(int rounds, Work&& work) {
    using Clock = std::chrono::steady_clock;
    work();
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) work();
    return std::chrono::duration<double>(Clock::now() - start).count() / rounds;
}

}  // namespace velmora::bench
