// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/pictures/FractalNoise.h"

#include <cmath>
#include <cstdint>

namespace velmora::samples {
namespace {

// Hashes lattice points to fixed values, blends the four around a point, and sums finer layers of
// that. No state is kept, so equal arguments repeat the same value.
double SmoothStep(double t) {
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

double LatticeValue(int x, int y, int layer) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(layer) * 2246822519u;
    // Multiplying carries bits only upwards; the shifts bring high bits back down into the 24 that
    // are kept.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double ValueNoise(double x, double y, int layer) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    // Floor keeps the fraction positive left of zero: -0.25 lies in cell -1 at 0.75.
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = SmoothStep(x - fx);
    const double ty = SmoothStep(y - fy);
    const double top = LatticeValue(ix, iy, layer) +
                       (LatticeValue(ix + 1, iy, layer) - LatticeValue(ix, iy, layer)) * tx;
    const double bottom =
        LatticeValue(ix, iy + 1, layer) +
        (LatticeValue(ix + 1, iy + 1, layer) - LatticeValue(ix, iy + 1, layer)) * tx;
    return top + (bottom - top) * ty;
}

double Fractal(double x, double y, int octaves, int layer) {
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += ValueNoise(x, y, layer + octave) * weight;
        total += weight;
        x *= 2.0;
        y *= 2.0;
        weight *= 0.5;
    }
    // Three octaves weigh 0.875 together, so dividing restores the range. Octaves must be at least
    // 1.
    return sum / total;
}

}  // namespace velmora::samples
