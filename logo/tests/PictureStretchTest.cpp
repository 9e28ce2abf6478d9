// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "logo/PictureStretch.h"

namespace velmora::logo {
namespace {

// Stretches a grey line of pixels, laid out either as one row or as one column, and
// returns the grey values of the result in the same direction.
std::vector<int> StretchLine(const std::vector<int>& greys, int length, bool vertical) {
    const int count = static_cast<int>(greys.size());
    PictureStretch stretch(vertical ? 1 : count, vertical ? count : 1, vertical ? 1 : length,
                           vertical ? length : 1);
    if (vertical) {
        for (const int grey : greys) {
            const std::uint8_t value = static_cast<std::uint8_t>(grey);
            stretch.AddRow(std::vector<std::uint8_t>{value, value, value});
        }
    } else {
        std::vector<std::uint8_t> row;
        for (const int grey : greys) row.insert(row.end(), 3, static_cast<std::uint8_t>(grey));
        stretch.AddRow(row);
    }
    const std::vector<std::uint8_t> frame = stretch.Frame();
    std::vector<int> result;
    for (std::size_t i = 0; i < frame.size(); i += 3) {
        EXPECT_EQ(frame[i], frame[i + 1]);
        EXPECT_EQ(frame[i], frame[i + 2]);
        result.push_back(frame[i]);
    }
    return result;
}

struct LineCase {
    std::string_view name;
    std::vector<int> greys;
    int length;
    std::vector<int> expected;
};

const LineCase kLineCases[] = {
    // Shrinking averages each frame pixel's share of the picture.
    {"halving averages pairs", {0, 100, 200, 60}, 2, {50, 130}},
    {"two of three shares the middle pixel", {0, 90, 180}, 2, {30, 150}},
    {"one pixel is the mean of all", {10, 20, 30, 40, 50}, 1, {30}},
    // Growing interpolates between pixel centres and repeats the edges.
    {"doubling interpolates", {0, 255}, 4, {0, 64, 191, 255}},
    {"one pixel fills the line", {123}, 5, {123, 123, 123, 123, 123}},
    {"the same length keeps every pixel", {5, 77, 200}, 3, {5, 77, 200}},
};

TEST(PictureStretchTest, ShrinksByAreaAndGrowsByInterpolationAlongEitherAxis) {
    for (const LineCase& c : kLineCases) {
        for (const bool vertical : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (vertical ? ", as a column" : ", as a row"));
            EXPECT_EQ(StretchLine(c.greys, c.length, vertical), c.expected);
        }
    }
}

TEST(PictureStretchTest, ScalesEachAxisOnItsOwnAndEachColourApart) {
    // Two rows averaged into one, two columns spread over four.
    PictureStretch stretch(2, 2, 4, 1);
    stretch.AddRow(std::vector<std::uint8_t>{0, 255, 10, 200, 0, 30});
    stretch.AddRow(std::vector<std::uint8_t>{100, 255, 50, 100, 0, 90});
    // The outer frame pixels lie beyond the picture's pixel centres and repeat the edge
    // pixels; the inner ones lie a quarter and three quarters of the way between them.
    const std::vector<std::uint8_t> expected{
        50,  255, 30,  // the left column's mean
        75,  191, 38,  //
        125, 64,  53,  //
        150, 0,   60,  // the right column's mean
    };
    EXPECT_EQ(stretch.Frame(), expected);
}

}  // namespace
}  // namespace velmora::logo
