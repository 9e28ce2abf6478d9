// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/pictures/Canvas.h"

#include <cmath>

namespace velmora::samples {
namespace {

// Keeps a picture as packed RGB bytes that start out black and changes them one pixel at a time.
// Both the gradient and outside painters go through blend, which drops positions off the canvas
// and moves each channel towards the new colour by the coverage, rounded to the nearest value.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, double weight) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * weight));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height) * 3) {}

// Does not check y, which must lie in [0, height). The span is a view into the canvas's own
// pixels.
std::span<const std::uint8_t> Canvas::row(int y) const {
    const auto rowBytes = static_cast<std::size_t>(width_) * 3;
    return std::span(pixels_).subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes);
}

void Canvas::blend(int x, int y, Rgb colour, double coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    pixel[0] = mix(pixel[0], colour.red, coverage);
    pixel[1] = mix(pixel[1], colour.green, coverage);
    pixel[2] = mix(pixel[2], colour.blue, coverage);
}

void FillVerticalGradient(Canvas& canvas, Rgb top, Rgb bottom) {
    for (int y = 0; y < canvas.height(); ++y) {
        // Runs from 0 in the first row to exactly 1 in the last, so the canvas must be more than
        // one row high.
        const double weight = static_cast<double>(y) / (canvas.height() - 1);
        const Rgb colour{mix(top.red, bottom.red, weight), mix(top.green, bottom.green, weight),
                         mix(top.blue, bottom.blue, weight)};
        for (int x = 0; x < canvas.width(); ++x) canvas.blend(x, y, colour, 1.0);
    }
}

}  // namespace velmora::samples
