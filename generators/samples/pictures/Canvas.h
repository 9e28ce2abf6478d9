// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velmora::samples {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// The size the receiver shows a logo at, and the size the logo insertion scales to.
inline constexpr int kPictureWidth = 720;
inline constexpr int kPictureHeight = 576;

// An RGB picture, rows from top to bottom, three bytes a pixel.
class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const std::uint8_t> row(int y) const;
    std::span<const std::uint8_t> pixels() const { return pixels_; }

    // Mixes colour into the pixel: coverage 0 leaves it, 1 replaces it. Pixels outside
    // the canvas are ignored, so shapes may reach past the edges.
    void blend(int x, int y, Rgb colour, double coverage);

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

void FillVerticalGradient(Canvas& canvas, Rgb top, Rgb bottom);

}  // namespace velmora::samples
