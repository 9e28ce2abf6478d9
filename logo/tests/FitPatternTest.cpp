// SPDX-License-Identifier: GPL-3.0-or-later
// Regular patterns that a Lanczos stretch keeps sharp and the classic path's area stretch and
// JPEG smooth: --fit takes each one the classic encoding takes, in every logo's window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/TestFiles.h"
#include "decoder/DecoderLibraryFile.h"
#include "decoder/LogoDecode.h"
#include "decoder/LogoTargets.h"
#include "decoder/Mpeg2Decoder.h"
#include "logo/LogoInsert.h"
#include "logo/LogoReplace.h"
#include "logo/StretchJpeg.h"
#include "logo/tests/support/TestJpeg.h"
#include "logo/tests/support/TestPng.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::logo {
namespace {

using testing::Colour;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

Colour BlackOr(bool white) {
    return white ? kWhite : kBlack;
}

// Bricks of 24 x 10 pixels, each row shifted by half a brick, in mortar one pixel wide.
Colour Brick(int x, int y) {
    const int row = y / 10;
    const int along = (x + (row % 2) * 12) % 24;
    return (y % 10 == 0 || along == 0) ? Colour{200, 200, 190} : Colour{150, 50, 40};
}

// Hexagons of 8 pixels' radius, outlined one pixel wide: a pixel lies on the outline when the
// two nearest centres of the hexagonal lattice are nearly as far from it.
Colour Hexagon(int x, int y) {
    constexpr double kRadius = 8.0;
    const double across = kRadius * std::sqrt(3.0);
    const double down = kRadius * 1.5;
    double nearest = 1e9;
    double next = 1e9;
    const int row = static_cast<int>(y / down);
    for (int r = row - 1; r <= row + 2; ++r) {
        const double shift = (r % 2 != 0) ? across / 2 : 0.0;
        const int column = static_cast<int>((x - shift) / across);
        for (int c = column - 1; c <= column + 2; ++c) {
            const double distance = std::hypot(x - (c * across + shift), y - r * down);
            if (distance < nearest) {
                next = nearest;
                nearest = distance;
            } else if (distance < next) {
                next = distance;
            }
        }
    }
    return next - nearest < 1.0 ? Colour{20, 20, 20} : Colour{230, 210, 60};
}

struct Pattern {
    std::string name;
    int width;
    int height;
    std::function<Colour(int, int)> paint;
};

const std::vector<Pattern>& Patterns() {
    static const std::vector<Pattern> patterns{
        {"one-pixel rows", 720, 576, [](int, int y) { return BlackOr(y % 2 != 0); }},
        {"two-pixel stripes", 720, 576, [](int x, int) { return BlackOr(x / 2 % 2 != 0); }},
        {"two-pixel rows", 720, 576, [](int, int y) { return BlackOr(y / 2 % 2 != 0); }},
        {"50 % grey dither", 400, 300, [](int x, int y) { return BlackOr((x + y) % 2 != 0); }},
        {"one-pixel checkerboard", 720, 576,
         [](int x, int y) { return BlackOr((x + y) % 2 != 0); }},
        {"two-pixel checkerboard", 720, 576,
         [](int x, int y) { return BlackOr((x / 2 + y / 2) % 2 != 0); }},
        {"bricks", 720, 576, Brick},
        {"hexagons", 720, 576, Hexagon},
    };
    return patterns;
}

struct Room {
    std::string family;  // the sample firmware that carries the logo
    decoder::Logo logo;
};

class FitPatternTest : public scratch::ScratchTest {
  protected:
    void SetUp() override {
        decoder::UnpackDecoderLibrary(TestScratch(), payloads::EmbeddedResources());
        decoder_.emplace(TestScratch().Dir());
    }

    // The classic encoding's still of the picture; none when it refuses it as too large.
    std::optional<std::vector<std::uint8_t>> ClassicStill(decoder::Logo logo,
                                                          const std::string& picture) {
        try {
            return EncodeStill(TestScratch(), payloads::EmbeddedResources(), logo, picture,
                               *decoder_, NeverStop());
        } catch (const WrongSizeImage&) {
            return std::nullopt;
        }
    }

    std::optional<decoder::Mpeg2Decoder> decoder_;
};

// Wherever the classic encoding takes a pattern, --fit writes a logo of it that fits the
// window and decodes to the whole frame; where it takes the classic encoding's still, the logo
// is that still, byte for byte, and the report says so. A pattern --fit refuses is told with
// its size above the window.
TEST_F(FitPatternTest, TakesEveryRegularPatternTheClassicEncodingTakes) {
    const Room rooms[] = {{"delta", decoder::Logo::Boot},
                          {"alpha", decoder::Logo::RadioBackground}};
    int classicStillsTaken = 0;
    for (const Pattern& pattern : Patterns()) {
        const std::string picture = temp_.file("pattern.png");
        WriteFile(picture, testing::EncodeTestPng(pattern.width, pattern.height, pattern.paint));
        for (const Room& room : rooms) {
            const decoder::LogoTarget& target = decoder::LogoTargetOf(room.logo);
            SCOPED_TRACE(pattern.name + " in " + std::string(target.chunkName));
            const std::optional<std::vector<std::uint8_t>> classic =
                ClassicStill(room.logo, picture);
            const std::string out = temp_.file("out.bin");
            std::optional<FittedLogo> fitted;
            try {
                fitted = ReplaceLogoFitted(TestScratch(), payloads::EmbeddedResources(),
                                           SamplePath(room.family), room.logo, picture, out);
            } catch (const WrongSizeImage& e) {
                EXPECT_FALSE(classic.has_value()) << "refused with " << e.size << " bytes";
                EXPECT_GT(e.size, e.limit);
                continue;
            }
            EXPECT_LE(fitted->size, target.sizeLimit);
            std::vector<std::uint8_t> logo = decoder::LogoOfFile(out, room.logo);
            const decoder::DecodedFrame shown = decoder::DecodeLogo(*decoder_, logo);
            EXPECT_EQ(shown.width, kEncoderFrame.width);
            EXPECT_EQ(shown.height, kEncoderFrame.height);
            if (fitted->classicEncoding) {
                ++classicStillsTaken;
                ASSERT_TRUE(classic.has_value());
                logo.resize(classic->size());
                EXPECT_EQ(logo, *classic);
                EXPECT_NE(FitReport(*fitted).find("the classic encoding's still"),
                          std::string::npos);
            }
            std::filesystem::remove(out);
        }
    }
    // Some pattern needs the classic encoding's still, or that case is not tested.
    EXPECT_GT(classicStillsTaken, 0);
}

}  // namespace
}  // namespace velmora::logo
