// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <vector>

#include "scratch/ScratchLists.h"

namespace velmora::scratch {
namespace {

using ::testing::ElementsAreArray;

TEST(ScratchLists, ScratchFilesInCleanUpOrder) {
    // The size is fixed at 22: a name dropped from the braces leaves an empty view at the end, and
    // the comparison fails.
    constexpr std::array<std::string_view, 22> kCleanUpOrder{
        "144.gps", "jpeg2yuv.exe", "mpeg2enc.exe", "con66.bat",   "cygjpeg6b.dll", "cygwin1.dll",
        "061.jpg", "061.mpg",      "con669.bat",   "con6677.bin", "con6644.bin",   "062.jpg",
        "062.mpg", "con6688.bin",  "set.txt",      "con668.bat",  "123.mpm",       "124.mpm",
        "55.nin",  "56.mpg",       "57.mpg",       "58.mpg",
    };
    // Compares length and order as well as names, so moving an entry in ScratchFiles fails here
    // too.
    EXPECT_THAT(ScratchFiles, ElementsAreArray(kCleanUpOrder));
}

// The encoder run must leave the encoded pictures for the logo insertion and clear the rest.
TEST(ScratchLists, EncoderScratchFilesAreScratchFilesWithoutEncodedPictures) {
    // copy_if keeps the order, so the encoder list must follow ScratchFiles: 22 names less five
    // .mpg ones leaves 17.
    std::vector<std::string_view> expected;
    std::ranges::copy_if(ScratchFiles, std::back_inserter(expected),
                         [](std::string_view name) { return !name.ends_with(".mpg"); });
    EXPECT_THAT(EncoderScratchFiles, ElementsAreArray(expected));
}

}  // namespace
}  // namespace velmora::scratch
