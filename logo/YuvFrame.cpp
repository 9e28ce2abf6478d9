// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/YuvFrame.h"

#include <cmath>
#include <limits>

namespace velmora::logo {

// Measures the loss between two frames as one sum over all three planes, which PsnrOf relates to
// their total sample count; a mean squared error of 1 gives about 48.1 dB.
double PsnrOf(const YuvFrame& frame, std::uint64_t squaredError) {
    if (squaredError == 0) return std::numeric_limits<double>::infinity();
    const auto samples =
        static_cast<double>(frame.luma.size() + frame.blue.size() + frame.red.size());
    return 10.0 * std::log10(255.0 * 255.0 * samples / static_cast<double>(squaredError));
}

std::uint64_t SquaredError(const YuvFrame& a, const YuvFrame& b) {
    std::uint64_t sum = 0;
    const auto add = [&sum](const std::vector<std::uint8_t>& x,
                            const std::vector<std::uint8_t>& y) {
        // Stops at the shorter plane's end, so samples without a counterpart add nothing to the
        // sum.
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
            const int difference = int{x[i]} - int{y[i]};
            sum += static_cast<std::uint64_t>(difference * difference);
        }
    };
    add(a.luma, b.luma);
    add(a.blue, b.blue);
    add(a.red, b.red);
    return sum;
}

}  // namespace velmora::logo
