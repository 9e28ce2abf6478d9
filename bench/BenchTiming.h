// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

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

// The time of one run of `work`.
template <typename Work>
double Seconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

}  // namespace velmora::bench
