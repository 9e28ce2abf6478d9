// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/pictures/WovenCloth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "generators/samples/pictures/FractalNoise.h"

namespace velmora::samples {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kThread = 5;  // pixels across one thread

// Noise layers, one for each thing that varies on its own.
enum Layer { kWarpTone = 1, kWeftTone, kWarpFibres, kWeftFibres, kWash, kGrain = 20 };

struct Colour {
    double red, green, blue;
};

std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// The colour of the cloth at one pixel, before the wash and the grain.
Colour threadAt(int x, int y) {
    const int warp = x / kThread;  // the upright thread through the pixel
    const int weft = y / kThread;  // the crosswise one
    // Three-over-one twill: the warp covers three wefts of four, one step further on each
    // weft, which draws the diagonal rib of denim.
    const bool warpOnTop = (warp + weft) % 4 != 0;
    const int across = warpOnTop ? x % kThread : y % kThread;
    // A round thread is lit along its crest and shaded where it dips beside the next one.
    const double crest = std::sin(std::numbers::pi * (across + 0.5) / kThread);
    if (warpOnTop) {
        // Fibres run along the thread: the noise changes every pixel across it, slowly along.
        const double fibres = ValueNoise(x, y / 6.0, kWarpFibres);
        const double tone = 0.85 + 0.3 * LatticeValue(warp, 0, kWarpTone);
        const double light = (0.45 + 0.55 * crest) * (0.7 + 0.6 * fibres) * tone;
        return {38 * light, 60 * light, 118 * light};
    }
    const double fibres = ValueNoise(x / 6.0, y, kWeftFibres);
    const double tone = 0.9 + 0.2 * LatticeValue(0, weft, kWeftTone);
    const double light = (0.55 + 0.45 * crest) * (0.8 + 0.4 * fibres) * tone;
    return {204 * light, 196 * light, 176 * light};
}

}  // namespace

Canvas DrawWovenCloth() {
    Canvas canvas(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Colour thread = threadAt(x, y);
            // Washing fades the indigo in broad patches.
            const double wash = Fractal(x / 150.0, y / 110.0, 4, kWash);
            const double fade = std::clamp((wash - 0.45) * 1.5, 0.0, 0.5);
            const double grain = (LatticeValue(x, y, kGrain) - 0.5) * 12.0;
            canvas.blend(x, y,
                         {channel(thread.red + (200 - thread.red) * fade * 0.5 + grain),
                          channel(thread.green + (210 - thread.green) * fade * 0.5 + grain),
                          channel(thread.blue + (230 - thread.blue) * fade * 0.5 + grain)},
                         1.0);
        }
    }
    return canvas;
}

}  // namespace velmora::samples
