// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/pictures/CaptionPicture.h"

#include <cmath>

#include "generators/samples/pictures/BlockLetters.h"

namespace velmora::samples {
namespace {

// Builds the picture in paint order: the gradient sets every pixel, then the text, rules and
// progress bar replace or blend over what lies beneath. Text goes through PaintBlockText, while
// rules and the bar fill whole pixels directly. Positions are fixed for this canvas size, so a
// change of size means moving them too.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kCentre = kWidth / 2.0;

constexpr Rgb kNight{12, 24, 70};
constexpr Rgb kSea{24, 112, 150};
constexpr Rgb kDusk{236, 168, 92};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGold{250, 206, 90};

// The subtraction runs in int, so a channel may fall as well as rise. Weight must stay within 0 to
// 1 to keep the result between the two colours: 12 to 24 at 0.5 gives 18.
Rgb mix(Rgb from, Rgb to, double weight) {
    const auto channel = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * weight));
    };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

// Night blue at the top, sea blue halfway down, dusk orange at the bottom.
void fillThreeColourGradient(Canvas& canvas) {
    // With 720 rows this is 359.5, so row 359 ends the first blend and row 360 starts the second.
    // At least two rows are needed, or the divisor is zero.
    const double middle = (canvas.height() - 1) / 2.0;
    for (int y = 0; y < canvas.height(); ++y) {
        const Rgb colour =
            y <= middle ? mix(kNight, kSea, y / middle) : mix(kSea, kDusk, (y - middle) / middle);
        for (int x = 0; x < canvas.width(); ++x) canvas.blend(x, y, colour, 1.0);
    }
}

// Lines on whole pixels, one or a few pixels thick, without smoothing.
void paintRule(Canvas& canvas, int left, int top, int right, int bottom, Rgb colour) {
    // Right and bottom are exclusive: top 262 with bottom 263 paints one row.
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) canvas.blend(x, y, colour, 1.0);
    }
}

void paintProgressBar(Canvas& canvas, int left, int top, int right, int bottom, double done) {
    paintRule(canvas, left, top, right, top + 1, kWhite);
    paintRule(canvas, left, bottom - 1, right, bottom, kWhite);
    paintRule(canvas, left, top, left + 1, bottom, kWhite);
    paintRule(canvas, right - 1, top, right, bottom, kWhite);
    // The offset of 3 leaves the one-pixel border and a two-pixel gap. From 440 to 840 at 0.4, 394
    // * 0.4 truncates to 157, so the fill ends before column 600.
    const int filled = left + 3 + static_cast<int>((right - left - 6) * done);
    paintRule(canvas, left + 3, top + 3, filled, bottom - 3, kGold);
}

}  // namespace

Canvas DrawCaptionPicture() {
    Canvas canvas(kWidth, kHeight);
    fillThreeColourGradient(canvas);
    PaintBlockText(canvas, {"VELMORA", kCentre, 100, 18, kGold});
    paintRule(canvas, 200, 262, 1080, 263, kWhite);
    PaintBlockText(canvas, {"SATELLITE RECEIVER", kCentre, 296, 7, kWhite});
    PaintBlockText(canvas, {"DIGITAL TV AND RADIO", kCentre, 386, 5, kWhite});
    paintRule(canvas, 360, 462, 920, 464, kWhite);
    PaintBlockText(canvas, {"PLEASE WAIT", kCentre, 500, 3, kWhite});
    paintProgressBar(canvas, 440, 548, 840, 572, 0.4);
    return canvas;
}

}  // namespace velmora::samples
