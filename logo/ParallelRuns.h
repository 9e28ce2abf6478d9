// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

namespace velmora::logo {

// The cores this process may run on: those of its CPU affinity (taskset, a container's
// share), else those the machine has; at least 1.
int UsableCores();

// Runs work(0) to work(count - 1), as many at once as the machine has cores, and returns
// when all have ended. The first exception one of them raised is raised again here, after
// all have ended.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace velmora::logo
