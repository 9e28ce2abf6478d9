// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "logo/ParallelRuns.h"

namespace velmora::logo {
namespace {

// Checks that RunInParallel calls each index exactly once, even for a count of zero, and that a
// piece's exception reaches the caller without keeping other pieces from running.
TEST(RunInParallel, RunsEveryPieceOnceAndRaisesAFailureAfterAllHaveEnded) {
    for (const std::size_t count : {0u, 1u, 3u, 40u}) {
        std::vector<std::atomic<int>> runs(count);
        RunInParallel(count, [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << i << " of " << count;
    }
    std::vector<std::atomic<int>> runs(20);
    EXPECT_THROW(RunInParallel(runs.size(),
                               [&](std::size_t i) {
                                   // Counted before the throw, so that the failing pieces 3, 10
                                   // and 17 also show as run once.
                                   ++runs[i];
                                   if (i % 7 == 3) throw std::runtime_error("piece failed");
                               }),
                 std::runtime_error);
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i;
}

}  // namespace
}  // namespace velmora::logo
