// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "generators/samples/pictures/BenchmarkPictures.h"

namespace velmora::samples {
namespace {

std::tuple<int, int, int> colourAt(const Canvas& canvas, int x, int y) {
    const auto pixel = canvas.row(y).subspan(static_cast<std::size_t>(x) * 3, 3);
    return {pixel[0], pixel[1], pixel[2]};
}

double lumaAt(const Canvas& canvas, int x, int y) {
    const auto [red, green, blue] = colourAt(canvas, x, y);
    return 0.299 * red + 0.587 * green + 0.114 * blue;
}

// Clip art: nearly every pixel lies inside a patch of one colour (its eight neighbours
// match it), and the patches share a handful of colours. Only a pixel or so along each edge
// is blended; edges as soft as the logos' would leave fewer than 93% in the patches.
::testing::AssertionResult isFlatColours(const Canvas& canvas) {
    std::set<std::tuple<int, int, int>> colours;
    int flat = 0;
    for (int y = 1; y + 1 < canvas.height(); ++y) {
        for (int x = 1; x + 1 < canvas.width(); ++x) {
            const auto colour = colourAt(canvas, x, y);
            bool same = true;
            for (int dy = -1; dy <= 1 && same; ++dy) {
                for (int dx = -1; dx <= 1 && same; ++dx) {
                    same = colourAt(canvas, x + dx, y + dy) == colour;
                }
            }
            if (!same) continue;
            ++flat;
            colours.insert(colour);
        }
    }
    const double share = flat / double((canvas.width() - 2) * (canvas.height() - 2));
    if (share >= 0.93 && colours.size() <= 12) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << share * 100 << "% of the pixels in flat patches of " << colours.size() << " colours";
}

// A caption: down both side edges, clear of the text, the background changes by at most
// two steps a row yet spans a wide range; in between, letters and rules stand out from it.
::testing::AssertionResult isTextOnGradient(const Canvas& canvas) {
    for (const int x : {0, canvas.width() - 1}) {
        int lowest = 255, highest = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            const auto [red, green, blue] = colourAt(canvas, x, y);
            lowest = std::min({lowest, red, green, blue});
            highest = std::max({highest, red, green, blue});
            if (y == 0) continue;
            const auto [upRed, upGreen, upBlue] = colourAt(canvas, x, y - 1);
            if (std::max({std::abs(red - upRed), std::abs(green - upGreen),
                          std::abs(blue - upBlue)}) > 2) {
                return ::testing::AssertionFailure() << "a step at column " << x << ", row " << y;
            }
        }
        if (highest - lowest < 100) {
            return ::testing::AssertionFailure()
                   << "column " << x << " spans only " << highest - lowest << " steps";
        }
    }
    // The edge column gives each row's background; letters and rules stand out from it.
    int standingOut = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        const double background = lumaAt(canvas, 0, y);
        for (int x = 0; x < canvas.width(); ++x) {
            if (std::abs(lumaAt(canvas, x, y) - background) >= 100) ++standingOut;
        }
    }
    const double share = standingOut / (double(canvas.width()) * canvas.height());
    if (share >= 0.03) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "only " << share * 100 << "% of the pixels are text";
}

// A fine texture: neighbouring pixels differ strongly on average, across as well as down,
// so the detail is not stripes of one direction.
::testing::AssertionResult isFineTexture(const Canvas& canvas) {
    double across = 0, down = 0;
    for (int y = 1; y < canvas.height(); ++y) {
        for (int x = 1; x < canvas.width(); ++x) {
            across += std::abs(lumaAt(canvas, x, y) - lumaAt(canvas, x - 1, y));
            down += std::abs(lumaAt(canvas, x, y) - lumaAt(canvas, x, y - 1));
        }
    }
    const double pairs = double(canvas.width() - 1) * (canvas.height() - 1);
    across /= pairs;
    down /= pairs;
    if (across >= 12 && down >= 12) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "neighbours differ by " << across << " across and " << down << " down on average";
}

struct PictureCase {
    std::string_view name;
    int width;
    int height;
    ::testing::AssertionResult (*showsItsKind)(const Canvas&);
};

// Each at a size other than a logo's 720 x 576, so that the encoder stretches it.
constexpr PictureCase kPictures[] = {
    {"drawing", 1024, 768, isFlatColours},
    {"caption", 1280, 720, isTextOnGradient},
    {"texture", 800, 600, isFineTexture},
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class BenchmarkPictureTest : public ::testing::TestWithParam<PictureCase> {
  protected:
    static Canvas draw() {
        const BenchmarkPicture* picture = BenchmarkPictureNamed(GetParam().name);
        if (picture == nullptr) throw std::runtime_error("no picture of that name");
        return picture->draw();
    }
};

TEST_P(BenchmarkPictureTest, HasItsSizeAndShowsItsKind) {
    const Canvas canvas = draw();
    ASSERT_EQ(canvas.width(), GetParam().width);
    ASSERT_EQ(canvas.height(), GetParam().height);
    EXPECT_TRUE(GetParam().showsItsKind(canvas));
}

// The benchmarks compare runs on these pictures, so every drawing must give the same bytes.
TEST_P(BenchmarkPictureTest, IsTheSameOnEveryDrawing) {
    const Canvas first = draw();
    const Canvas second = draw();
    EXPECT_TRUE(std::ranges::equal(first.pixels(), second.pixels()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, BenchmarkPictureTest, ::testing::ValuesIn(kPictures),
                         [](const auto& picture) { return std::string(picture.param.name); });

}  // namespace
}  // namespace velmora::samples
