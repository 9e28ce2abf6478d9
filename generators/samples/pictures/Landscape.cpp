// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/pictures/Landscape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "generators/samples/pictures/FractalNoise.h"

namespace velmora::samples {
namespace {

// Computes every pixel independently: the column gives the heights of three boundaries, the row
// then selects sky, mountain, forest or meadow, and that surface's function builds a colour from
// noise. Lens shading and grain follow. Colours stay in doubles until Channel rounds them, so
// intermediate steps may leave the 0 to 255 range.
struct Colour {
    double red, green, blue;
};

Colour Mix(Colour a, Colour b, double t) {
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
            a.blue + (b.blue - a.blue) * t};
}

Colour Scaled(Colour c, double factor) {
    return {c.red * factor, c.green * factor, c.blue * factor};
}

// The height of a ridge line at column x: rows from the top.
double Ridge(double x, double base, double rise, double scale, int layer) {
    // A fixed second coordinate turns the noise into a profile along x. The line stays above base
    // by less than rise: base 367.12 and rise 210 keep the mountains between rows 157.12 and
    // 367.12.
    return base - rise * Fractal(x / scale, 0.5, 6, layer);
}

Colour SkyAt(double x, double y, double horizon) {
    // Runs from 0 at the top row to 1 at the horizon. Squaring it holds the deep blue longer:
    // halfway down, the pale colour has a weight of only 0.25.
    const double up = std::clamp(y / horizon, 0.0, 1.0);
    const Colour sky = Mix({52, 98, 168}, {196, 214, 226}, up * up);
    const double cloud = Fractal(x / 160.0, y / 70.0, 6, 10);
    // Noise up to 0.52 leaves clear sky and 0.77 or more gives full cover, which the last line
    // thins to 40 percent at the horizon.
    const double cover = std::clamp((cloud - 0.52) * 4.0, 0.0, 1.0);
    const Colour cloudColour =
        Mix({250, 250, 252}, {150, 156, 170}, Fractal(x / 40.0, y / 25.0, 4, 20));
    return Mix(sky, cloudColour, cover * (1.0 - 0.6 * up));
}

Colour MountainAt(double x, double y, double ridge) {
    // Rock: broad light and shade with fine cracks on it; snow only near the summits,
    // broken where the rock shows through.
    const double shade = Fractal(x / 50.0, y / 35.0, 3, 30);
    const double cracks = Fractal(x / 6.0, y / 4.0, 4, 35);
    const Colour stone = Scaled(Mix({96, 84, 78}, {168, 160, 150}, shade), 0.7 + 0.6 * cracks);
    // Snow reaches 18 to 48 rows below the ridge and fades over the last 6 of them. Crack noise of
    // 0.35 or less leaves bare rock.
    const double snowLine = 18.0 + 30.0 * Fractal(x / 40.0, 0.3, 4, 38);
    const double snow = std::clamp((ridge + snowLine - y) / 6.0, 0.0, 1.0) *
                        std::clamp((cracks - 0.35) * 5.0, 0.0, 1.0);
    return Mix(stone, {236, 240, 246}, snow);
}

Colour ForestAt(double x, double y) {
    const double crowns = Fractal(x / 4.0, y / 5.0, 4, 40);
    const double canopy = Fractal(x / 14.0, y / 12.0, 4, 45);
    const double shade = Fractal(x / 60.0, y / 40.0, 3, 50);
    const Colour leaves = Mix({18, 44, 22}, {82, 122, 52}, 0.6 * canopy + 0.4 * crowns);
    return Scaled(leaves, 0.6 + 0.7 * shade);
}

Colour MeadowAt(double x, double y, double top) {
    // The caller passes only rows below top, and top is at most about 442, so the divisor stays
    // positive.
    const double depth = (y - top) / (kPictureHeight - top);  // 0 far, 1 near
    // Blades of grass: noise stretched upright, coarser towards the viewer.
    const double scale = 0.8 + 2.5 * depth;
    const double blades = Fractal(x / scale, y / (scale * 3.0), 4, 60);
    const double tufts = Fractal(x / 12.0, y / 8.0, 3, 65);
    const double patches = Fractal(x / 90.0, y / 50.0, 3, 70);
    Colour grass = Mix({60, 100, 28}, {190, 196, 84}, 0.65 * blades + 0.35 * tufts);
    grass = Scaled(grass, 0.65 + 0.55 * patches);
    // Flowers, scattered and larger near the viewer.
    const double flower = ValueNoise(x / (1.0 + 2.0 * depth), y / (1.0 + 2.0 * depth), 80);
    // Blended noise peaks and dips at lattice points, so these extreme thresholds leave small
    // separate specks instead of patches.
    if (flower > 0.985) grass = Mix(grass, {240, 220, 90}, 0.9);
    if (flower < 0.01) grass = Mix(grass, {230, 240, 250}, 0.8);
    return grass;
}

std::uint8_t Channel(double value) {
    // Shading and grain can push a value past either end; without the clamp, 258 would wrap to 2
    // in a byte.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

Canvas DrawLandscape() {
    Canvas canvas(kPictureWidth, kPictureHeight);
    const double horizon = kPictureHeight * 0.62;
    const double centreX = kPictureWidth / 2.0;
    const double centreY = kPictureHeight / 2.0;
    const double corner = std::hypot(centreX, centreY);
    for (int row = 0; row < kPictureHeight; ++row) {
        for (int column = 0; column < kPictureWidth; ++column) {
            const double x = column;
            const double y = row;
            const double mountains = Ridge(x, horizon + 10.0, 210.0, 220.0, 1);
            const double forest = Ridge(x, horizon + 30.0, 70.0, 120.0, 2);
            const double meadow = horizon + 60.0 + 25.0 * std::sin(x / 140.0);
            Colour colour;
            // Tested from the nearest surface to the farthest, because a row below the meadow's
            // edge is also below the forest's. Where the forest line rises above the mountain
            // line, the forest hides the mountain.
            if (y > meadow) {
                colour = MeadowAt(x, y, meadow);
            } else if (y > forest) {
                colour = ForestAt(x, y);
            } else if (y > mountains) {
                // Haze: the far mountains fade towards the sky's colour.
                colour = Mix(MountainAt(x, y, mountains), {170, 190, 210}, 0.15);
            } else {
                colour = SkyAt(x, y, horizon);
            }
            // The lens darkens the corners a little; the sensor adds grain.
            const double fromCentre = std::hypot(x - centreX, y - centreY) / corner;
            // One value per pixel, from -5 to just under 5, is added to all three channels, so
            // grain changes brightness rather than tint.
            const double grain = (LatticeValue(column, row, 90) - 0.5) * 10.0;
            // Falls from 1 at the centre to 0.75 at the corner; halfway out it is still about
            // 0.94.
            const double light = 1.0 - 0.25 * fromCentre * fromCentre;
            canvas.blend(
                column, row,
                {Channel(colour.red * light + grain), Channel(colour.green * light + grain),
                 Channel(colour.blue * light + grain)},
                1.0);
        }
    }
    return canvas;
}

}  // namespace velmora::samples
