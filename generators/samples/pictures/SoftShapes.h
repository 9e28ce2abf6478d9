// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>

#include "generators/samples/pictures/Canvas.h"

namespace velmora::samples {

// Every shape gives the signed distance of a point to its outline in pixels, negative
// inside, and the box it lies in. Painting from distances gives the logos' edges a few
// pixels soft, which keeps the encoded still small enough for its logo chunk.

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

// A triangle with its corners in any order. The distance is that to the farthest side's
// line: exact along the sides, short of the true one beyond a corner, where the painting
// stops at the bounds, so the corners stay pointed.
struct Triangle {
    double x1, y1, x2, y2, x3, y3;
    double distance(double x, double y) const;
    Bounds bounds() const;
};

// Paints the shape with an edge `edgeWidth` pixels wide, across which the colour fades out.
template <typename Shape>
void PaintWithEdge(Canvas& canvas, const Shape& shape, Rgb colour, double edgeWidth,
                   double opacity) {
    const Bounds box = shape.bounds();
    const int left = std::max(0, static_cast<int>(std::floor(box.left - edgeWidth)));
    const int top = std::max(0, static_cast<int>(std::floor(box.top - edgeWidth)));
    const int right = std::min(canvas.width() - 1, static_cast<int>(box.right + edgeWidth));
    const int bottom = std::min(canvas.height() - 1, static_cast<int>(box.bottom + edgeWidth));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double inside = 0.5 - shape.distance(x + 0.5, y + 0.5) / edgeWidth;
            const double coverage = std::clamp(inside, 0.0, 1.0) * opacity;
            if (coverage > 0.0) canvas.blend(x, y, colour, coverage);
        }
    }
}

inline constexpr double kEdgeSoftness = 2.5;

template <typename Shape>
void PaintSoft(Canvas& canvas, const Shape& shape, Rgb colour, double opacity = 1.0) {
    PaintWithEdge(canvas, shape, colour, kEdgeSoftness, opacity);
}

// The edge of clip art: one pixel of smoothing, so that flat colours meet as in a drawing
// made for the screen rather than a logo made for the receiver's still.
template <typename Shape>
void PaintSharp(Canvas& canvas, const Shape& shape, Rgb colour) {
    PaintWithEdge(canvas, shape, colour, 1.0, 1.0);
}

}  // namespace velmora::samples
