// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/ParallelRuns.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora::logo {

// Spreads numbered jobs over the calling thread and a few helper threads, all drawing the next
// index from one shared counter until it reaches the count. The usable cores bound the helpers,
// and the first exception is held under a lock until every helper has been joined.
int UsableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return std::max(1, CPU_COUNT(&allowed));
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    const auto cores = static_cast<std::size_t>(UsableCores());
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread works too: 10 jobs on 4 cores start 3 helpers, and
    // a single job starts none.
    for (std::size_t i = 1; i < std::min(count, cores); ++i) helpers.emplace_back(worker);
    worker();
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace velmora::logo
