// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "scratch/tests/ScopedEnv.h"

namespace velmora::logo::testing {

// A stand-in for mjpegtools' mpeg2enc in `folder`, found first on the search path for the
// life of the object (also by the programs a test starts): a shell script that reads its
// input, has the file named by its last argument in $last, and runs `body`. The real
// jpeg2yuv still runs in front of it, so the command line is the one the product runs.
class StandInEncoder {
  public:
    StandInEncoder(const std::filesystem::path& folder, const std::string& body);

    // Makes the stand-in run `body` from now on.
    void Runs(const std::string& body);

  private:
    std::filesystem::path script_;
    scratch::ScopedEnv searchPath_;
};

// A body that writes the still file `still` (an MPEG-2 still, as the samples' stills): every
// encoding gives the same bytes at once, whatever the picture.
std::string WritesStill(const std::string& still);

}  // namespace velmora::logo::testing
