// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/StillSsim.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace velmora::bench {
namespace {

namespace logo = velmora::logo;

constexpr int kWindow = 8;
constexpr int kStep = 4;
constexpr double kWindowSamples = kWindow * kWindow;
// The usual stabilising constants for 8-bit samples: (0.01 x 255)^2 and (0.03 x 255)^2.
constexpr double kC1 = (0.01 * 255) * (0.01 * 255);
constexpr double kC2 = (0.03 * 255) * (0.03 * 255);

// A view of one plane whose rows are packed end to end, width samples apart. It holds a reference,
// so the frame must outlive it.
struct Plane {
    const std::vector<std::uint8_t>& samples;
    int width;
    int height;
};

// Sums of one window fit an int: 64 x 255 x 255 at most.
double WindowSsim(const Plane& a, const Plane& b, int left, int top) {
    int sumA = 0;
    int sumB = 0;
    int sumAA = 0;
    int sumBB = 0;
    int sumAB = 0;
    for (int y = top; y < top + kWindow; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * a.width;
        for (int x = left; x < left + kWindow; ++x) {
            const int p = a.samples[row + x];
            const int q = b.samples[row + x];
            sumA += p;
            sumB += q;
            sumAA += p * p;
            sumBB += q * q;
            sumAB += p * q;
        }
    }
    const double meanA = sumA / kWindowSamples;
    const double meanB = sumB / kWindowSamples;
    // Variances and covariance over 63, as ffmpeg's filter has them in effect.
    const double unbiased = kWindowSamples - 1;
    // The sum of squares less sum times mean is the sum of squared deviations, which saves a
    // second pass: 32 samples of 0 and 32 of 2 give 128 - 64 x 1 = 64, over 63 about 1.016.
    const double varianceA = (sumAA - sumA * meanA) / unbiased;
    const double varianceB = (sumBB - sumB * meanB) / unbiased;
    const double covariance = (sumAB - sumA * meanB) / unbiased;
    // Two flat windows have no variance, so the kC2 factors cancel and only brightness counts: 100
    // against 110 gives 22006.5 / 22106.5, about 0.9955. Two black ones give 1 rather than 0 / 0.
    return (2 * meanA * meanB + kC1) * (2 * covariance + kC2) /
           ((meanA * meanA + meanB * meanB + kC1) * (varianceA + varianceB + kC2));
}

double PlaneSsim(const Plane& a, const Plane& b) {
    double sum = 0;
    int windows = 0;
    // Only whole windows are taken: a width of 18 gives left edges 0, 4 and 8, and the last two
    // columns go unseen.
    for (int top = 0; top + kWindow <= a.height; top += kStep) {
        for (int left = 0; left + kWindow <= a.width; left += kStep) {
            sum += WindowSsim(a, b, left, top);
            ++windows;
        }
    }
    return sum / windows;
}

// WindowSsim indexes without bounds checks, so the plane sizes must match exactly here: 720 x 576
// needs 414720 luma samples and 103680 of each colour difference.
void RequireFrame(const logo::YuvFrame& frame, const logo::FrameSize& size) {
    const auto luma = static_cast<std::size_t>(size.width) * size.height;
    if (frame.size.width != size.width || frame.size.height != size.height ||
        frame.luma.size() != luma || frame.blue.size() != luma / 4 ||
        frame.red.size() != luma / 4) {
        throw std::invalid_argument("the frames to compare are not 4:2:0 frames of one size");
    }
}

}  // namespace

double Ssim(const logo::YuvFrame& reference, const logo::YuvFrame& decoded) {
    const logo::FrameSize size = reference.size;
    // The halved colour planes must still hold one 8 x 8 window, or PlaneSsim would average over
    // none; even sides make luma / 4 exactly halfWidth x halfHeight.
    if (size.width < 2 * kWindow || size.height < 2 * kWindow || size.width % 2 != 0 ||
        size.height % 2 != 0) {
        throw std::invalid_argument("the frames to compare are too small or of an odd side");
    }
    RequireFrame(reference, size);
    RequireFrame(decoded, size);
    const int halfWidth = size.width / 2;
    const int halfHeight = size.height / 2;
    const double luma = PlaneSsim({reference.luma, size.width, size.height},
                                  {decoded.luma, size.width, size.height});
    const double blue =
        PlaneSsim({reference.blue, halfWidth, halfHeight}, {decoded.blue, halfWidth, halfHeight});
    const double red =
        PlaneSsim({reference.red, halfWidth, halfHeight}, {decoded.red, halfWidth, halfHeight});
    const auto lumaSamples = static_cast<double>(reference.luma.size());
    const auto differenceSamples = static_cast<double>(reference.blue.size());
    // Luma at 0.9 with both colour planes at 0.6 gives (4 x 0.9 + 1.2) / 6 = 0.8.
    return (luma * lumaSamples + (blue + red) * differenceSamples) /
           (lumaSamples + 2 * differenceSamples);
}

}  // namespace velmora::bench
