// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora::samples {

// Repeatable noise for the pictures that need the detail of real surfaces. Each `layer`
// is an independent field, so two surfaces drawn with different layers do not line up.

// A pseudo-random value in [0, 1) for a lattice point.
double LatticeValue(int x, int y, int layer);

// Value noise: lattice values blended smoothly between the points, in [0, 1).
double ValueNoise(double x, double y, int layer);

// Fractal noise: octaves of value noise, each twice as fine and half as strong; [0, 1).
// Octave n uses layer + n.
double Fractal(double x, double y, int octaves, int layer);

}  // namespace velmora::samples
