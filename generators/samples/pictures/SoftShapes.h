// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>

#include "generators/samples/pictures/Canvas.h"

namespace velmora::samples {

// Every shape gives the signed distance of a point to its outline in pixels, negative
// inside, and the box it lies in. Painting from distances gives edges a few pixels soft,
// which keeps the encoded still small enough for its logo chunk.

struct Bounds {
    double left, top, right, bottom;
};

struct Disc {
    double centreX, centreY, radius;
    double distance(double x, double y) const;
    Bounds bounds() const;
};

// The outline of an upright ellipse, like an orbit seen at a slant.
struct EllipseOutline {
    double centreX, centreY, radiusX, radiusY, halfWidth;
    double distance(double x, double y) const;
    Bounds bounds() const;
};

// A rounded rectangle.
struct Box {
    double left, top, right, bottom, cornerRadius;
    double distance(double x, double y) const;
    Bounds bounds() const;
};

// A line segment drawn with a round pen.
struct Stroke {
    double fromX, fromY, toX, toY, halfWidth;
    double distance(double x, double y) const;
    Bounds bounds() const;
};

// A piece of a ring, symmetric around the direction `heading` (radians, 0 = right,
// counter-clockwise as seen on screen) and spanning `halfAngle` to either side of it.
struct Arc {
    double centreX, centreY, radius, halfWidth, heading, halfAngle;
    double distance(double x, double y) const;
    Bounds bounds() const;
};

inline constexpr double kEdgeSoftness = 2.5;

template <typename Shape>
void PaintSoft(Canvas& canvas, const Shape& shape, Rgb colour, double opacity = 1.0) {
    const Bounds box = shape.bounds();
    const int left = std::max(0, static_cast<int>(std::floor(box.left - kEdgeSoftness)));
    const int top = std::max(0, static_cast<int>(std::floor(box.top - kEdgeSoftness)));
    const int right = std::min(canvas.width() - 1, static_cast<int>(box.right + kEdgeSoftness));
    const int bottom = std::min(canvas.height() - 1, static_cast<int>(box.bottom + kEdgeSoftness));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double inside = 0.5 - shape.distance(x + 0.5, y + 0.5) / kEdgeSoftness;
            const double coverage = std::clamp(inside, 0.0, 1.0) * opacity;
            if (coverage > 0.0) canvas.blend(x, y, colour, coverage);
        }
    }
}

}  // namespace velmora::samples
