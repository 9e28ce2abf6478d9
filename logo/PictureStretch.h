// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "logo/PictureRows.h"

namespace velmora::logo {

// How a picture is resampled to the frame.
enum class StretchFilter {
    // An axis that shrinks is averaged over the stretch of picture each frame pixel covers,
    // so fine detail turns into its mean colour instead of flickering; an axis that grows is
    // interpolated between the two nearest picture pixels, so an enlarged picture shows no
    // blocks. Fast, a little soft; the classic encoding's stretch.
    Area,
    // A Lanczos filter three lobes wide (widened by the shrink factor when shrinking): sharp,
    // with no aliasing and no blur beyond what the frame's size asks for.
    Lanczos3,
};

// Stretches a picture of `channels` samples a pixel, handed over one row at a time from the
// top, to a frame of exactly width x height pixels. Each axis is scaled on its own, so the
// picture fills the frame whatever its shape; the edges repeat the edge pixels.
//
// Only the frame being built is kept, never the whole picture, so a large photograph
// costs no more memory than the frame.
class PictureStretch {
  public:
    // All four sizes must be at least 1, the channel count 1, 2 or 3.
    PictureStretch(int sourceWidth, int sourceHeight, int width, int height,
                   StretchFilter filter = StretchFilter::Area, int channels = 3);

    // The next row of the picture, sourceWidth pixels; at most sourceHeight rows.
    void AddRow(std::span<const std::uint8_t> samples);
    void AddRow(std::span<const float> samples);

    // The frame: `height` rows from the top of `width` pixels, `channels` samples a pixel,
    // rounded into 0..255. Rows of the picture never added count as black.
    std::vector<std::uint8_t> Frame() const;

    // The same frame before rounding, of a stretch that takes float rows (a Lanczos filter
    // may overshoot 0..255 at edges).
    const std::vector<float>& FrameSamples() const;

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
    static Axis MapAxis(int source, int target, StretchFilter filter);
    static Axis MapAreaAxis(int source, int target);
    static Axis MapLanczosAxis(int source, int target);

    template <typename Sample>
    void AddSamples(std::span<const Sample> samples);

    int sourceWidth_;
    int channels_;
    Axis columns_;
    Axis rows_;
    int nextRow_ = 0;
    int firstOpenFrameRow_ = 0;     // frame rows above it need no more picture rows
    std::vector<float> line_;       // the current picture row, stretched across
    std::vector<float> frameSums_;  // the frame, as weighted sums
    // A picture of the frame's own size (the usual 720 x 576 logo picture) stretched by area
    // is taken as it stands: its rows are the frame's rows.
    bool sameSize_;
    std::vector<std::uint8_t> sameSizeFrame_;
};

// A picture's rows, as its decoder hands them over, stretched by area to a frame of
// width x height pixels: what every stretched picture of the classic encoding is made of.
class AreaStretchRows : public PictureRows {
  public:
    AreaStretchRows(int width, int height) : width_(width), height_(height) {}
    void Start(int width, int height) override;
    void AddRow(std::span<const std::uint8_t> rgb) override { stretch_->AddRow(rgb); }
    // The frame, RGB rows from the top.
    std::vector<std::uint8_t> Frame() const { return stretch_->Frame(); }

  private:
    int width_;
    int height_;
    std::optional<PictureStretch> stretch_;
};

}  // namespace velmora::logo
