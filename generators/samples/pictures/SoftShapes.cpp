// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/pictures/SoftShapes.h"

namespace velmora::samples {

double Disc::distance(double x, double y) const {
    return std::hypot(x - centreX, y - centreY) - radius;
}

Bounds Disc::bounds() const {
    return {centreX - radius, centreY - radius, centreX + radius, centreY + radius};
}

// Distance in the ellipse's own scale, brought back to pixels by its smaller radius:
// exact on the axes and close enough elsewhere for a soft edge.
double EllipseOutline::distance(double x, double y) const {
    const double scaled = std::hypot((x - centreX) / radiusX, (y - centreY) / radiusY);
    return std::abs(scaled - 1.0) * std::min(radiusX, radiusY) - halfWidth;
}

Bounds EllipseOutline::bounds() const {
    return {centreX - radiusX - halfWidth, centreY - radiusY - halfWidth,
            centreX + radiusX + halfWidth, centreY + radiusY + halfWidth};
}

double Box::distance(double x, double y) const {
    const double halfWidth = (right - left) / 2 - cornerRadius;
    const double halfHeight = (bottom - top) / 2 - cornerRadius;
    const double dx = std::abs(x - (left + right) / 2) - halfWidth;
    const double dy = std::abs(y - (top + bottom) / 2) - halfHeight;
    const double outside = std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
    return outside + std::min(std::max(dx, dy), 0.0) - cornerRadius;
}

Bounds Box::bounds() const {
    return {left, top, right, bottom};
}

double Stroke::distance(double x, double y) const {
    const double alongX = toX - fromX;
    const double alongY = toY - fromY;
    const double lengthSquared = alongX * alongX + alongY * alongY;
    const double t =
        std::clamp(((x - fromX) * alongX + (y - fromY) * alongY) / lengthSquared, 0.0, 1.0);
    return std::hypot(x - (fromX + t * alongX), y - (fromY + t * alongY)) - halfWidth;
}

Bounds Stroke::bounds() const {
    return {std::min(fromX, toX) - halfWidth, std::min(fromY, toY) - halfWidth,
            std::max(fromX, toX) + halfWidth, std::max(fromY, toY) + halfWidth};
}

double Arc::distance(double x, double y) const {
    // Turn the point into the arc's frame: the arc's middle on the positive "up" axis,
    // its two halves mirrored onto one side.
    const double dx = x - centreX;
    const double dy = centreY - y;  // screen rows grow downwards
    const double side = std::abs(dx * std::sin(heading) - dy * std::cos(heading));
    const double up = dx * std::cos(heading) + dy * std::sin(heading);
    const double endX = std::sin(halfAngle);
    const double endY = std::cos(halfAngle);
    if (endY * side > endX * up) {
        return std::hypot(side - endX * radius, up - endY * radius) - halfWidth;
    }
    return std::abs(std::hypot(side, up) - radius) - halfWidth;
}

Bounds Arc::bounds() const {
    const double reach = radius + halfWidth;
    return {centreX - reach, centreY - reach, centreX + reach, centreY + reach};
}

double Triangle::distance(double x, double y) const {
    // Inside, every side sees the point turn the same way as the third corner does.
    const double turn = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
    const double inward = turn > 0 ? 1.0 : -1.0;
    const auto outside = [&](double ax, double ay, double bx, double by) {
        const double cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        return -inward * cross / std::hypot(bx - ax, by - ay);
    };
    return std::max({outside(x1, y1, x2, y2), outside(x2, y2, x3, y3), outside(x3, y3, x1, y1)});
}

Bounds Triangle::bounds() const {
    return {std::min({x1, x2, x3}), std::min({y1, y2, y3}), std::max({x1, x2, x3}),
            std::max({y1, y2, y3})};
}

}  // namespace velmora::samples
