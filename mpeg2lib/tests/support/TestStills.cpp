// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg2lib/tests/support/TestStills.h"

#include <string_view>


namespace velmora::mpeg2lib::testing {
namespace {

// Both encoders run with the PAL frame rate; the samples' logos are whole PAL frames.
constexpr double kEncodedFrameRate = 25.0;
constexpr int kLogoWidth = 720;
constexpr int kLogoHeight = 576;

}  // namespace

std::vector<TestStill> SampleStills() {
    std::vector<TestStill> stills;
    for (const std::string_view logo : {"bootlogo", "radiologo", "radioback"}) {
        const std::string path = std::string(VELMORA_SAMPLE_STILLS) + "/" + std::string(logo);
        stills.push_back({std::string(logo), path + ".mpg", path + ".jpg", kLogoWidth, kLogoHeight,
                          kEncodedFrameRate});
    }
    return stills;
}

std::vector<TestStill> SmallStills() {
    struct Size {
        int width;
        int height;
    };
    std::vector<TestStill> stills;
    // The same sizes as the build draws and encodes (tests/CMakeLists.txt).
    for (const Size size : {Size{34, 18}, Size{64, 4}, Size{2, 2}}) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        const std::string path = std::string(VELMORA_SMALL_STILLS) + "/" + name;
        stills.push_back(
            {name, path + ".mpg", path + ".ppm", size.width, size.height, kEncodedFrameRate});
    }
    return stills;
}

}  // namespace velmora::mpeg2lib::testing
