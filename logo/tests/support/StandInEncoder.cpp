// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/tests/support/StandInEncoder.h"

#include <cstdlib>

#include "common/testing/TestFiles.h"

namespace velmora::logo::testing {
namespace {

// Puts a shell script named mpeg2enc into a folder and that folder at the front of PATH, so that
// programs started later find the script before any installed encoder.
std::string SearchPathStartingAt(const std::filesystem::path& folder) {
    const char* path = std::getenv("PATH");
    return folder.string() + ":" + (path != nullptr ? path : "");
}

}  // namespace

StandInEncoder::StandInEncoder(const std::filesystem::path& folder, const std::string& body)
    : script_(folder / "mpeg2enc"), searchPath_("PATH", SearchPathStartingAt(folder)) {
    std::filesystem::create_directories(folder);
    Runs(body);
}

void StandInEncoder::Runs(const std::string& body) {
    // Input is drained so that the program writing into the pipe is not stopped by a closed one;
    // the empty loop leaves the last argument in $last.
    velmora::testing::WriteFile(script_.string(),
                                "#!/bin/sh\ncat >/dev/null\nfor last; do :; done\n" + body + "\n");
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
}

std::string WritesStill(const std::string& still) {
    return "cat '" + still + "' >\"$last\"";
}

}  // namespace velmora::logo::testing
