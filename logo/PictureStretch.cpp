// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/PictureStretch.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace velmora::logo {
namespace {

// Resamples a picture to a fixed frame size while its rows arrive from the top. The constructor
// works out, for both axes, which picture pixels make up a frame pixel and with what weights.
// AddRow stretches a row across into `line_` and adds it, weighted, to the frame rows it belongs
// to; Frame rounds the sums to bytes. Rows must come in order, because their position is counted
// and not passed in. When both sizes match, rows are copied and the weights go unused.
constexpr int kChannels = 3;

}  // namespace

// Weights of all frame pixels lie one after another in a single list, and `at` marks where the
// current pixel's begin. Shrinking 5 pixels to 2 gives a scale of 2.5: pixel 0 covers [0, 2.5)
// with weights 0.4, 0.4, 0.2, and pixel 1 covers [2.5, 5) with 0.2, 0.4, 0.4.
PictureStretch::Axis PictureStretch::MapAxis(int source, int target) {
    Axis axis;
    axis.taps.reserve(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        const std::size_t at = axis.weights.size();
        if (target < source) {
            // Shrinking: the frame pixel covers [low, high) of the picture; each picture
            // pixel counts by how much of it lies inside.
            const double low = i * scale;
            // The last pixel ends exactly at the picture's edge, so rounding in the product cannot
            // cut off or overrun the final picture pixel.
            const double high = (i + 1 == target) ? source : (i + 1) * scale;
            const int first = static_cast<int>(std::floor(low));
            const int end = std::min(source, static_cast<int>(std::ceil(high)));
            double total = 0;
            for (int k = first; k < end; ++k) {
                const double inside = std::min<double>(high, k + 1) - std::max<double>(low, k);
                axis.weights.push_back(static_cast<float>(inside));
                total += inside;
            }
            // Dividing by the total makes the weights add up to 1, so an evenly coloured area
            // keeps its colour.
            for (std::size_t w = at; w < axis.weights.size(); ++w) {
                axis.weights[w] = static_cast<float>(axis.weights[w] / total);
            }
            axis.taps.push_back({first, end - first, at});
        } else {
            // Growing (or the same size): the frame pixel's centre, in picture pixels,
            // lies between two picture pixel centres; the edges repeat the edge pixels.
            const double centre =
                std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(source - 1));
            const int first = std::min(static_cast<int>(std::floor(centre)), source - 1);
            const double fraction = centre - first;
            // The last picture pixel has no right-hand neighbour, so it stands alone with full
            // weight.
            if (first + 1 < source) {
                axis.weights.push_back(static_cast<float>(1.0 - fraction));
                axis.weights.push_back(static_cast<float>(fraction));
                axis.taps.push_back({first, 2, at});
            } else {
                axis.weights.push_back(1.0f);
                axis.taps.push_back({first, 1, at});
            }
        }
    }
    return axis;
}

PictureStretch::PictureStretch(int sourceWidth, int sourceHeight, int width, int height)
    : sourceWidth_(sourceWidth),
      columns_(MapAxis(sourceWidth, width)),
      rows_(MapAxis(sourceHeight, height)),
      line_(static_cast<std::size_t>(width) * kChannels),
      sameSize_(sourceWidth == width && sourceHeight == height) {
    assert(sourceWidth > 0 && sourceHeight > 0 && width > 0 && height > 0);
    const std::size_t frameSamples =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
    // Just one of the two frame buffers is allocated. Both start at zero, which is what makes
    // missing rows black.
    if (sameSize_) {
        sameSizeFrame_.resize(frameSamples, 0);
    } else {
        frameSums_.resize(frameSamples, 0.0f);
    }
}

void PictureStretch::AddRow(std::span<const std::uint8_t> rgb) {
    assert(rgb.size() >= static_cast<std::size_t>(sourceWidth_) * kChannels);
    const int row = nextRow_++;
    const int height = static_cast<int>(rows_.taps.size());
    if (sameSize_) {
        if (row >= height) return;
        const std::size_t rowBytes = static_cast<std::size_t>(sourceWidth_) * kChannels;
        std::copy_n(rgb.begin(), rowBytes,
                    sameSizeFrame_.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
        return;
    }

    // Frame rows are made of picture rows in order, so those that end above this row are
    // done for good.
    while (firstOpenFrameRow_ < height) {
        const Taps& taps = rows_.taps[static_cast<std::size_t>(firstOpenFrameRow_)];
        if (taps.first + taps.count > row) break;
        ++firstOpenFrameRow_;
    }
    if (firstOpenFrameRow_ == height) return;

    // The row is stretched across once, however many frame rows use it; repeating this per frame
    // row would give the same sums at more cost.
    for (std::size_t x = 0; x < columns_.taps.size(); ++x) {
        const Taps& taps = columns_.taps[x];
        float sums[kChannels] = {};
        for (int t = 0; t < taps.count; ++t) {
            const float weight = columns_.weights[taps.weightsAt + static_cast<std::size_t>(t)];
            const std::uint8_t* pixel =
                rgb.data() + static_cast<std::size_t>(taps.first + t) * kChannels;
            for (int c = 0; c < kChannels; ++c) sums[c] += weight * pixel[c];
        }
        for (int c = 0; c < kChannels; ++c) line_[x * kChannels + c] = sums[c];
    }

    // A picture row can feed several frame rows. With 5 rows shrunk to 2, row 2 adds 0.2 of itself
    // to both. The first frame row that starts below this one ends the loop, as the later ones
    // start no higher.
    for (int y = firstOpenFrameRow_; y < height; ++y) {
        const Taps& taps = rows_.taps[static_cast<std::size_t>(y)];
        if (taps.first > row) break;
        if (row >= taps.first + taps.count) continue;
        const float weight =
            rows_.weights[taps.weightsAt + static_cast<std::size_t>(row - taps.first)];
        float* sums = frameSums_.data() + static_cast<std::size_t>(y) * line_.size();
        for (std::size_t i = 0; i < line_.size(); ++i) sums[i] += weight * line_[i];
    }
}

std::vector<std::uint8_t> PictureStretch::Frame() const {
    if (sameSize_) return sameSizeFrame_;
    std::vector<std::uint8_t> frame(frameSums_.size());
    std::transform(frameSums_.begin(), frameSums_.end(), frame.begin(), [](float sum) {
        // Rounds to the nearest value, so a sum of 254.9999 becomes 255 and not 254. The clamp
        // comes before the narrowing because float error may push a sum out of range, and 256
        // would wrap to 0.
        return static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
    });
    return frame;
}

}  // namespace velmora::logo
