// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/PictureStretch.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace velmora::logo {
namespace {

// Resamples a picture to a frame in two separate passes while its rows arrive from the top. The
// constructor works out, for each axis, which picture pixels make up a frame pixel and with what
// weights. An added row is then stretched across into one line buffer, and that line is added,
// weighted, to the sums of the frame rows it belongs to; reading the frame rounds the sums. An
// area stretch between equal sizes copies the rows instead and keeps no sums.
constexpr int kLanczosLobes = 3;

double Sinc(double x) {
    // The limit at zero, where the division below would be 0/0.
    if (x == 0.0) return 1.0;
    const double angle = std::numbers::pi * x;
    return std::sin(angle) / angle;
}

double Lanczos(double x) {
    return std::abs(x) < kLanczosLobes ? Sinc(x) * Sinc(x / kLanczosLobes) : 0.0;
}

}  // namespace

PictureStretch::Axis PictureStretch::MapAxis(int source, int target, StretchFilter filter) {
    return filter == StretchFilter::Area ? MapAreaAxis(source, target)
                                         : MapLanczosAxis(source, target);
}

PictureStretch::Axis PictureStretch::MapAreaAxis(int source, int target) {
    Axis axis;
    axis.taps.reserve(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        const std::size_t at = axis.weights.size();
        if (target < source) {
            // Shrinking: the frame pixel covers [low, high) of the picture; each picture
            // pixel counts by how much of it lies inside.
            const double low = i * scale;
            // The last frame pixel ends exactly at the picture's edge, whatever rounding (i + 1) *
            // scale would bring.
            const double high = (i + 1 == target) ? source : (i + 1) * scale;
            const int first = static_cast<int>(std::floor(low));
            const int end = std::min(source, static_cast<int>(std::ceil(high)));
            double total = 0;
            for (int k = first; k < end; ++k) {
                // From 5 pixels to 2 the scale is 2.5: frame pixel 0 covers [0, 2.5) and takes 1,
                // 1 and 0.5 of pixels 0 to 2, which become the weights 0.4, 0.4 and 0.2; pixel 2
                // gives its other half to frame pixel 1.
                const double inside = std::min<double>(high, k + 1) - std::max<double>(low, k);
                axis.weights.push_back(static_cast<float>(inside));
                total += inside;
            }
            // Dividing by the total makes the weights sum to 1, so an even area keeps its level.
            for (std::size_t w = at; w < axis.weights.size(); ++w) {
                axis.weights[w] = static_cast<float>(axis.weights[w] / total);
            }
            axis.taps.push_back({first, end - first, at});
        } else {
            // Growing (or the same size): the frame pixel's centre, in picture pixels,
            // lies between two picture pixel centres; the edges repeat the edge pixels.
            const double centre =
                std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(source - 1));
            // From 2 pixels to 4, frame pixel 1 has its centre at 1.5 * 0.5 - 0.5 = 0.25 and takes
            // 0.75 of pixel 0 and 0.25 of pixel 1; frame pixel 0 would lie at -0.25 and is clamped
            // to 0.
            const int first = std::min(static_cast<int>(std::floor(centre)), source - 1);
            const double fraction = centre - first;
            // On the last picture pixel there is no right neighbour to read, so a single tap takes
            // the full weight.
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

PictureStretch::Axis PictureStretch::MapLanczosAxis(int source, int target) {
    Axis axis;
    axis.taps.reserve(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    // Shrinking widens the filter by the shrink factor, so that it also keeps out the
    // detail the frame is too small to hold.
    const double widening = std::max(1.0, scale);
    const double reach = kLanczosLobes * widening;
    // One scratch row serves all frame pixels; only the span a pixel uses is cleared before its
    // weights are summed.
    std::vector<double> weights(static_cast<std::size_t>(source));
    for (int i = 0; i < target; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        // The whole positions strictly inside the reach. From 1440 to 720 the reach is 6 and frame
        // pixel 0 has its centre at 0.5, which gives -5 to 6; the weights of -5 to 0 all gather on
        // picture pixel 0.
        const int low = static_cast<int>(std::floor(centre - reach)) + 1;
        const int high = static_cast<int>(std::ceil(centre + reach)) - 1;
        // Taps past an edge fall on the edge pixel.
        int first = std::clamp(low, 0, source - 1);
        int last = std::clamp(high, 0, source - 1);
        std::fill(weights.begin() + first, weights.begin() + last + 1, 0.0);
        double total = 0;
        for (int k = low; k <= high; ++k) {
            const double weight = Lanczos((k - centre) / widening);
            // Added rather than assigned, since several positions past an edge share the edge
            // pixel.
            weights[static_cast<std::size_t>(std::clamp(k, 0, source - 1))] += weight;
            total += weight;
        }
        // The filter's zeros fall on picture pixels when the sizes match: no taps for them.
        constexpr double kNone = 1e-9;
        while (first < last && std::abs(weights[static_cast<std::size_t>(first)]) < kNone) ++first;
        while (last > first && std::abs(weights[static_cast<std::size_t>(last)]) < kNone) --last;
        const std::size_t at = axis.weights.size();
        for (int p = first; p <= last; ++p) {
            axis.weights.push_back(
                static_cast<float>(weights[static_cast<std::size_t>(p)] / total));
        }
        axis.taps.push_back({first, last - first + 1, at});
    }
    return axis;
}

PictureStretch::PictureStretch(int sourceWidth, int sourceHeight, int width, int height,
                               StretchFilter filter, int channels)
    : sourceWidth_(sourceWidth),
      channels_(channels),
      columns_(MapAxis(sourceWidth, width, filter)),
      rows_(MapAxis(sourceHeight, height, filter)),
      line_(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels)),
      sameSize_(filter == StretchFilter::Area && sourceWidth == width && sourceHeight == height) {
    assert(sourceWidth > 0 && sourceHeight > 0 && width > 0 && height > 0);
    assert(channels >= 1 && channels <= 3);
    const std::size_t frameSamples = static_cast<std::size_t>(height) * line_.size();
    // Only one of the two frame buffers is ever filled, so AddRow, Frame and FrameSamples must all
    // follow this same choice.
    if (sameSize_) {
        sameSizeFrame_.resize(frameSamples, 0);
    } else {
        frameSums_.resize(frameSamples, 0.0f);
    }
}

void PictureStretch::AddRow(std::span<const std::uint8_t> samples) {
    const int row = nextRow_;
    if (sameSize_) {
        ++nextRow_;
        // Rows beyond the frame's height are dropped, as the copy would otherwise run past the
        // buffer.
        if (row >= static_cast<int>(rows_.taps.size())) return;
        const std::size_t rowBytes = line_.size();
        assert(samples.size() >= rowBytes);
        std::copy_n(samples.begin(), rowBytes,
                    sameSizeFrame_.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
        return;
    }
    AddSamples(samples);
}

void PictureStretch::AddRow(std::span<const float> samples) {
    // Float rows need the weighted sums, which an area stretch between equal sizes does not have.
    assert(!sameSize_);
    AddSamples(samples);
}

namespace {

// One picture row stretched across: each frame pixel the weighted sum of its taps.
template <int Channels, typename Sample, typename Axis>
void StretchAcross(const Axis& columns, const Sample* samples, float* line) {
    for (std::size_t x = 0; x < columns.taps.size(); ++x) {
        const auto& taps = columns.taps[x];
        const float* weights = columns.weights.data() + taps.weightsAt;
        // Samples of a pixel lie side by side, so positions are multiplied by the channel count.
        const Sample* pixel = samples + static_cast<std::size_t>(taps.first) * Channels;
        float sums[Channels] = {};
        for (int t = 0; t < taps.count; ++t) {
            for (int c = 0; c < Channels; ++c) sums[c] += weights[t] * pixel[t * Channels + c];
        }
        for (int c = 0; c < Channels; ++c) line[x * Channels + c] = sums[c];
    }
}

// Adds the stretched row, weighted, to a frame row's sums.
void AddWeighted(float* __restrict sums, const float* __restrict line, std::size_t count,
                 float weight) {
    for (std::size_t i = 0; i < count; ++i) sums[i] += weight * line[i];
}

}  // namespace

template <typename Sample>
void PictureStretch::AddSamples(std::span<const Sample> samples) {
    assert(samples.size() >=
           static_cast<std::size_t>(sourceWidth_) * static_cast<std::size_t>(channels_));
    const int row = nextRow_++;
    const int height = static_cast<int>(rows_.taps.size());

    // Frame rows are made of picture rows in order, so those that end above this row are
    // done for good.
    while (firstOpenFrameRow_ < height) {
        const Taps& taps = rows_.taps[static_cast<std::size_t>(firstOpenFrameRow_)];
        // Taps starting at 4 with a count of 3 need rows 4 to 6, so the frame row is closed when
        // row 7 arrives.
        if (taps.first + taps.count > row) break;
        ++firstOpenFrameRow_;
    }
    // With every frame row closed, the remaining picture rows skip the stretch across.
    if (firstOpenFrameRow_ == height) return;

    // Turns the channel count into a template argument, so the inner loops run a fixed number of
    // times; the constructor's assertion leaves 3 for the default.
    switch (channels_) {
        case 1:
            StretchAcross<1>(columns_, samples.data(), line_.data());
            break;
        case 2:
            StretchAcross<2>(columns_, samples.data(), line_.data());
            break;
        default:
            StretchAcross<3>(columns_, samples.data(), line_.data());
            break;
    }

    for (int y = firstOpenFrameRow_; y < height; ++y) {
        const Taps& taps = rows_.taps[static_cast<std::size_t>(y)];
        if (taps.first > row) break;
        // A frame row below the first open one may have ended already; its weight index would then
        // run into the weights of another frame row.
        if (row >= taps.first + taps.count) continue;
        const float weight =
            rows_.weights[taps.weightsAt + static_cast<std::size_t>(row - taps.first)];
        AddWeighted(frameSums_.data() + static_cast<std::size_t>(y) * line_.size(), line_.data(),
                    line_.size(), weight);
    }
}

std::vector<std::uint8_t> PictureStretch::Frame() const {
    if (sameSize_) return sameSizeFrame_;
    std::vector<std::uint8_t> frame(frameSums_.size());
    // Clamped before the cast, which would otherwise wrap: negative Lanczos weights can bring a
    // sum of 259, which must become 255 and not 3.
    std::transform(frameSums_.begin(), frameSums_.end(), frame.begin(), [](float sum) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
    });
    return frame;
}

const std::vector<float>& PictureStretch::FrameSamples() const {
    assert(!sameSize_);
    return frameSums_;
}

// The arguments are the picture's size, the members the frame's. Start must come before AddRow and
// Frame, which use the stretch made here; a further Start drops the frame built so far.
void AreaStretchRows::Start(int width, int height) {
    stretch_.emplace(width, height, width_, height_);
}

}  // namespace velmora::logo
