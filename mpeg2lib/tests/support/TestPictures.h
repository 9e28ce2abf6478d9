// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::mpeg2lib::testing {

// A picture as red-green-blue pixels, rows from top to bottom.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// A JPEG (.jpg) or binary PPM (.ppm) picture file.
RgbPicture ReadPicture(const std::string& path);

// How the rows and colour samples of a decoded frame are taken.
struct FrameLayout {
    bool bottomLineFirst;
    bool blueFirst;
};

// The mean difference per colour sample that one pass through the encoder leaves at most
// between a picture and its still, down to pictures of two by two pixels.
inline constexpr double kEncodingLoss = 8.0;

// What the decoder library delivers: the bottom line first, blue-green-red pixels.
inline constexpr FrameLayout kLibraryFrameLayout{true, true};

// Mean absolute difference per colour sample between a decoded frame of picture.height
// rows of picture.width pixels, taken in the given layout, and the picture.
double MeanFrameDifference(const std::uint8_t* frame, const RgbPicture& picture,
                           FrameLayout layout = kLibraryFrameLayout);

}  // namespace velmora::mpeg2lib::testing
