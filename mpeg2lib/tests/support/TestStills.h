// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace velmora::mpeg2lib::testing {

// A one-frame MPEG-2 still the tests decode, the picture it was encoded from, and the
// picture's frame rate and size as the encoder was told.
struct TestStill {
    std::string name;
    std::string stream;   // .mpg
    std::string picture;  // .jpg or .ppm
    int width;
    int height;
    double frameRate;
};

// The three 720 x 576 logo stills the build encodes for the sample firmware images.
std::vector<TestStill> SampleStills();

// Small stills of sizes that are not whole macroblocks, down to a few lines.
std::vector<TestStill> SmallStills();

}  // namespace velmora::mpeg2lib::testing
