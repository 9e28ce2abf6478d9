// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "common/Error.h"
#include "generators/samples/pictures/SampleScenes.h"
#include "generators/samples/pictures/SoftShapes.h"

namespace velmora::samples {
namespace {

// Finds a sample scene by name and paints it on a new canvas in layers: background gradient,
// emblem, then caption. Each emblem is built from soft shapes at fixed pixel positions meant for
// the 720 x 576 picture, and later shapes cover earlier ones. Angles are in radians,
// counter-clockwise from the right.
constexpr double kDegree = std::numbers::pi / 180.0;

struct Point {
    double x, y;
};

// The point at `distance` from `from` in direction `angle` (counter-clockwise on screen).
Point toward(Point from, double angle, double distance) {
    // The sine is subtracted because rows grow downwards: 225 degrees leads to the lower left.
    return {from.x + distance * std::cos(angle), from.y - distance * std::sin(angle)};
}

void paintSatelliteDish(Canvas& canvas, Rgb colour) {
    // The dish opens towards the satellite in the upper right; its bowl is the part of a
    // circle facing the other way, with the receiving head at the mirror's focus.
    const Point centre{270, 250};
    const double radius = 130;
    const double bowlFacing = 225 * kDegree;
    // With centre (270, 250) and radius 130, the bowl's middle falls near (178, 342) and the
    // focus, at half the radius as for a spherical mirror, near (224, 296).
    const Point bowl = toward(centre, bowlFacing, radius);
    const Point focus = toward(centre, bowlFacing, radius / 2);
    // The half angle counts to both sides of the heading, so the bowl spans 116 degrees.
    PaintSoft(canvas, Arc{centre.x, centre.y, radius, 9, bowlFacing, 58 * kDegree}, colour);
    PaintSoft(canvas, Stroke{bowl.x, bowl.y, focus.x, focus.y, 4}, colour);
    PaintSoft(canvas, Disc{focus.x, focus.y, 11}, colour);
    PaintSoft(canvas, Stroke{bowl.x, bowl.y, bowl.x + 20, 400, 7}, colour);
    PaintSoft(canvas, Box{bowl.x - 40, 396, bowl.x + 80, 412, 6}, colour);

    const Point satellite{560, 120};
    PaintSoft(canvas,
              Box{satellite.x - 18, satellite.y - 18, satellite.x + 18, satellite.y + 18, 4},
              colour);
    for (const double side : {-1.0, 1.0}) {
        // On the left side outer is smaller than inner (468 against 534), so the box below sorts
        // them: its distance needs left below right.
        const double inner = satellite.x + side * 26;
        const double outer = satellite.x + side * 92;
        PaintSoft(canvas,
                  Box{std::min(inner, outer), satellite.y - 14, std::max(inner, outer),
                      satellite.y + 14, 3},
                  Rgb{70, 110, 200});
    }
    // The waves head for the dish at 225 degrees, with radii 45, 67 and 89 and a strength falling
    // from 0.8 to 0.4.
    for (int wave = 0; wave < 3; ++wave) {
        PaintSoft(canvas,
                  Arc{satellite.x, satellite.y, 45.0 + 22 * wave, 3, 225 * kDegree, 25 * kDegree},
                  colour, 0.8 - 0.2 * wave);
    }
}

void paintRadioMast(Canvas& canvas, Rgb colour) {
    const Point top{360, 140};
    const double foot = 390;
    PaintSoft(canvas, Stroke{top.x, top.y, top.x - 55, foot, 6}, colour);
    PaintSoft(canvas, Stroke{top.x, top.y, top.x + 55, foot, 6}, colour);
    for (const double height : {0.35, 0.65}) {
        const double y = top.y + (foot - top.y) * height;
        // The legs spread 55 pixels over the mast's full height, so the same fraction of 55 ends
        // each bar on them: at 0.35 the bar lies at y = 227.5 and reaches 19.25 to either side.
        const double half = 55 * height;
        PaintSoft(canvas, Stroke{top.x - half, y, top.x + half, y, 4}, colour);
    }
    PaintSoft(canvas, Disc{top.x, top.y, 14}, colour);
    for (int wave = 0; wave < 3; ++wave) {
        for (const double heading : {0.0, 180 * kDegree}) {
            PaintSoft(canvas, Arc{top.x, top.y, 45.0 + 38 * wave, 6, heading, 35 * kDegree}, colour,
                      1.0 - 0.25 * wave);
        }
    }
}

void paintOrbits(Canvas& canvas, Rgb colour) {
    // The disc's centre lies below the last row, so only its cap from row 360 down shows.
    PaintSoft(canvas, Disc{150, 620, 260}, Rgb{24, 70, 80}, 0.7);
    for (int orbit = 0; orbit < 4; ++orbit) {
        // Radii run from 140 to 350. Stretched by 1.4, the two largest pass the left and right
        // edges, where the canvas ignores them.
        const double radius = 140.0 + 70 * orbit;
        PaintSoft(canvas, EllipseOutline{360, 300, radius * 1.4, radius * 0.55, 3}, colour, 0.35);
    }
}

}  // namespace

// The reference points into the constexpr scene table and stays valid for the whole run. The error
// text lists the names by hand, so it has to change along with the table.
const SampleScene& SceneNamed(std::string_view name) {
    const auto* scene = std::find_if(kSampleScenes.begin(), kSampleScenes.end(),
                                     [&](const SampleScene& s) { return s.name == name; });
    if (scene == kSampleScenes.end()) {
        throw Error("Unknown sample picture \"" + std::string(name) +
                    "\"; known are bootlogo, radiologo and radioback");
    }
    return *scene;
}

Canvas DrawScene(const SampleScene& scene) {
    Canvas canvas(kPictureWidth, kPictureHeight);
    FillVerticalGradient(canvas, scene.top, scene.bottom);
    // There is no default case: a new Emblem needs its own case, or its scene gets only background
    // and caption.
    switch (scene.emblem) {
        case Emblem::SatelliteDish:
            paintSatelliteDish(canvas, scene.emblemColour);
            break;
        case Emblem::RadioMast:
            paintRadioMast(canvas, scene.emblemColour);
            break;
        case Emblem::Orbits:
            paintOrbits(canvas, scene.emblemColour);
            break;
    }
    PaintBlockText(canvas, scene.caption);
    return canvas;
}

}  // namespace velmora::samples
