// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "logo/YuvStretch.h"
#include "logo/tests/support/TestJpeg.h"
#include "logo/tests/support/TestPng.h"

namespace velmora::logo {
namespace {

using testing::Colour;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

class YuvStretchTest : public ::testing::Test {
  protected:
    std::string picture(const std::vector<std::uint8_t>& bytes, const std::string& name) {
        const std::string file = temp_.file(name);
        WriteFile(file, bytes);
        return file;
    }
    TempDir temp_;
};

// BT.601 in studio range, as an MPEG-2 still holds colours.
struct Studio {
    double luma, blue, red;
};
Studio StudioOf(Colour c) {
    const double y = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
    return {16 + y * 219 / 255, 128 + (c.blue - y) / 1.772 * 224 / 255,
            128 + (c.red - y) / 1.402 * 224 / 255};
}

// A picture of one colour is that colour everywhere in the frame, exactly, whatever the
// stretch: the filter's weights add up to one.
TEST_F(YuvStretchTest, APictureOfOneColourIsThatColourInStudioRangeAtEveryStretch) {
    struct Case {
        Colour colour;
        int luma, blue, red;
    };
    const Case colours[] = {
        {{0, 0, 0}, 16, 128, 128},   {{255, 255, 255}, 235, 128, 128},
        {{255, 0, 0}, 81, 90, 240},  {{0, 255, 0}, 145, 54, 34},
        {{0, 0, 255}, 41, 240, 110}, {{128, 128, 128}, 126, 128, 128},
    };
    const FrameSize stretches[][2] = {{{32, 16}, {32, 16}},  // the same size
                                      {{50, 30}, {32, 16}},  // shrunk, another shape
                                      {{10, 6}, {64, 48}}};  // enlarged
    for (const Case& c : colours) {
        for (const auto& [source, frameSize] : stretches) {
            SCOPED_TRACE(std::to_string(c.colour.red) + "," + std::to_string(c.colour.green) + "," +
                         std::to_string(c.colour.blue) + " from " + std::to_string(source.width) +
                         " x " + std::to_string(source.height));
            const std::string file =
                picture(testing::EncodeTestPng(source.width, source.height,
                                               [&](int, int) { return c.colour; }),
                        "colour.png");
            const YuvFrame frame = StretchToYuvFrame(file, frameSize);
            EXPECT_EQ(frame.size.width, frameSize.width);
            EXPECT_EQ(frame.size.height, frameSize.height);
            const auto samples = static_cast<std::size_t>(frameSize.width * frameSize.height);
            ASSERT_EQ(frame.luma.size(), samples);
            ASSERT_EQ(frame.blue.size(), samples / 4);
            ASSERT_EQ(frame.red.size(), samples / 4);
            EXPECT_EQ(std::count(frame.luma.begin(), frame.luma.end(), c.luma), samples);
            EXPECT_EQ(std::count(frame.blue.begin(), frame.blue.end(), c.blue), samples / 4);
            EXPECT_EQ(std::count(frame.red.begin(), frame.red.end(), c.red), samples / 4);
        }
    }
}

// Colours that vary from pixel to pixel, the same pixel here and there.
Colour Busy(int x, int y) {
    return {static_cast<std::uint8_t>((x * 37 + y * 11) % 256),
            static_cast<std::uint8_t>((x * 5 + y * 53) % 256),
            static_cast<std::uint8_t>((x * y + 7 * x) % 256)};
}

// A picture of the frame's own size keeps every pixel's luma: the filter does not blur it.
// Each colour difference sample comes from the 2 x 2 pixels it covers and their neighbours.
TEST_F(YuvStretchTest, APictureOfTheFramesSizeKeepsEveryLumaSample) {
    const FrameSize size{96, 64};
    const YuvFrame frame = StretchToYuvFrame(
        picture(testing::EncodeTestPng(size.width, size.height, Busy), "busy.png"), size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const double expected = StudioOf(Busy(x, y)).luma;
            ASSERT_NEAR(frame.luma[static_cast<std::size_t>(y * size.width + x)], expected, 0.51)
                << x << "," << y;
        }
    }
}

// Stripes a pixel wide, halved, are grey: the shrink keeps out what the frame cannot hold
// instead of folding it into broad bands.
TEST_F(YuvStretchTest, DetailTooFineForTheFrameTurnsGreyInsteadOfIntoBands) {
    const auto stripes = [](int x, int) {
        const std::uint8_t level = x % 2 == 0 ? 0 : 255;
        return Colour{level, level, level};
    };
    const FrameSize frameSize{64, 48};
    const YuvFrame frame = StretchToYuvFrame(
        picture(testing::EncodeTestPng(128, 96, stripes), "stripes.png"), frameSize);
    const double grey = StudioOf({128, 128, 128}).luma;
    // Away from the edges, which repeat the edge pixels.
    for (int y = 0; y < frameSize.height; ++y) {
        for (int x = 4; x < frameSize.width - 4; ++x) {
            ASSERT_NEAR(frame.luma[static_cast<std::size_t>(y * frameSize.width + x)], grey, 2.0)
                << x << "," << y;
        }
    }
}

// A large JPEG is decoded reduced by its codec (here by half) and stretched the rest of the
// way; each quadrant keeps its colour, as the same picture stored as a PNG does.
TEST_F(YuvStretchTest, ALargeJpegAndThePngOfTheSamePictureGiveTheSameFrame) {
    const int width = 2880;
    const int height = 2304;
    const auto quadrants = [&](int x, int y) {
        return testing::QuadrantColour(x, y, width, height);
    };
    const YuvFrame fromJpeg = StretchToYuvFrame(
        picture(testing::EncodeTestJpeg(width, height, quadrants), "large.jpg"), kEncoderFrame);
    const YuvFrame fromPng = StretchToYuvFrame(
        picture(testing::EncodeTestPng(width, height, quadrants), "large.png"), kEncoderFrame);
    for (const testing::Quadrant& q : testing::kQuadrants) {
        SCOPED_TRACE(std::string(q.right ? "right" : "left") + (q.bottom ? " bottom" : " top"));
        const int x = q.right ? 540 : 180;
        const int y = q.bottom ? 432 : 144;
        const Studio expected = StudioOf(q.colour);
        const auto at = static_cast<std::size_t>(y * kEncoderFrame.width + x);
        const auto half = static_cast<std::size_t>(y / 2 * kEncoderFrame.width / 2 + x / 2);
        EXPECT_NEAR(fromPng.luma[at], expected.luma, 0.51);
        EXPECT_NEAR(fromPng.blue[half], expected.blue, 0.51);
        EXPECT_NEAR(fromPng.red[half], expected.red, 0.51);
        EXPECT_NEAR(fromJpeg.luma[at], expected.luma, 3);
        EXPECT_NEAR(fromJpeg.blue[half], expected.blue, 3);
        EXPECT_NEAR(fromJpeg.red[half], expected.red, 3);
    }
}

TEST_F(YuvStretchTest, RefusesAnOddFrameAndWhatIsNoPicture) {
    const std::string grey = picture(testing::EncodeTestPng(8, 8,
                                                            [](int, int) {
                                                                return Colour{90, 90, 90};
                                                            }),
                                     "grey.png");
    EXPECT_THROW(StretchToYuvFrame(grey, {31, 16}), Error);
    EXPECT_THROW(StretchToYuvFrame(grey, {32, 15}), Error);
    const std::string notPicture = picture(std::vector<std::uint8_t>(100, 0x42), "not.jpg");
    try {
        StretchToYuvFrame(notPicture, kEncoderFrame);
        ADD_FAILURE() << "a file that is no picture was stretched";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("neither a JPEG nor a PNG picture"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace velmora::logo
