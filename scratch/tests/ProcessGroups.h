// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/TestFiles.h"

namespace velmora::scratch::testing {

// The number a batch or a stand-in program wrote as one line into `file`, once it has: the
// shell's redirection may make the file before its line is in it.
inline pid_t NumberIn(const std::string& file) {
    std::string text;
    for (int tries = 0; tries < 2000 && !text.ends_with('\n'); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (std::filesystem::exists(file)) {
            const std::vector<std::uint8_t> bytes = velmora::testing::ReadFile(file);
            text.assign(bytes.begin(), bytes.end());
        }
    }
    return static_cast<pid_t>(std::stol(text));
}

// Whether any process of the group is left a few seconds later: a killed program whose
// parent is gone waits a moment to be collected by the system.
inline bool GroupLives(pid_t group) {
    for (int tries = 0; tries < 300 && ::kill(-group, 0) == 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ::kill(-group, 0) == 0;
}

}  // namespace velmora::scratch::testing
