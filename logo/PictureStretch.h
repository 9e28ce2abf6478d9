// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora::logo {

// Stretches an RGB picture (three bytes a pixel), handed over one row at a time from the
// top, to a frame of exactly width x height pixels. Each axis is scaled on its own, so
// the picture fills the frame whatever its shape. An axis that shrinks is averaged over
// the stretch of picture each frame pixel covers, so fine detail turns into its mean
// colour instead of flickering; an axis that grows is interpolated between the two
// nearest picture pixels, so an enlarged picture shows no blocks.
//
// Only the frame being built is kept, never the whole picture, so a large photograph
// costs no more memory than the frame.
class PictureStretch {
  public:
    // All four sizes must be at least 1.
    PictureStretch(int sourceWidth, int sourceHeight, int width, int height);

    // The next row of the picture, sourceWidth pixels; at most sourceHeight rows.
    void AddRow(std::span<const std::uint8_t> rgb);

    // The frame: `height` rows from the top of `width` pixels, three bytes a pixel. Rows of
    // the picture never added count as black.
    std::vector<std::uint8_t> Frame() const;

  private:
    // The picture pixels one frame pixel of an axis is made of: `count` consecutive ones
    // from `first`, with the weights at `weightsAt` in the axis's weight list.
    struct Taps {
        int first;
        int count;
        std::size_t weightsAt;
    };
    struct Axis {
        std::vector<Taps> taps;  // one per frame pixel
        std::vector<float> weights;
    };
    static Axis MapAxis(int source, int target);

    int sourceWidth_;
    Axis columns_;
    Axis rows_;
    int nextRow_ = 0;
    int firstOpenFrameRow_ = 0;     // frame rows above it need no more picture rows
    std::vector<float> line_;       // the current picture row, stretched across
    std::vector<float> frameSums_;  // the frame, as weighted sums
    // A picture of the frame's own size (the usual 720 x 576 logo picture) is taken as it
    // stands: its rows are the frame's rows.
    bool sameSize_;
    std::vector<std::uint8_t> sameSizeFrame_;
};

}  // namespace velmora::logo
