// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora::logo {

// An MPEG-2 intra quantiser matrix in raster order (row by row of the 8 x 8 block), as a
// sequence header loads it once put in zig-zag order. Entry 0 stands for the DC
// coefficient, which intra pictures quantise by their DC precision instead; the standard
// requires it to be 8.
using IntraMatrix = std::array<std::uint8_t, 64>;

// The matrix shapes a still may be quantised with, each scaled as a whole to fill the logo's
// window. The default one weighs the high frequencies down as the eye sees them; the flat
// one quantises every frequency alike, which keeps the most of the picture by its squared
// error; the mild one lies halfway between the two.
enum class MatrixShape { Default, Mild, Flat };

struct MatrixShapeRow {
    MatrixShape shape;
    std::string_view name;  // as the --fit report names it
    IntraMatrix entries;    // at scale 1
};

// clang-format off
inline constexpr std::array<MatrixShapeRow, 3> kMatrixShapes{{
    {MatrixShape::Default, "default", {
         8, 16, 19, 22, 26, 27, 29, 34,  16, 16, 22, 24, 27, 29, 34, 37,
        19, 22, 26, 27, 29, 34, 34, 38,  22, 22, 26, 27, 29, 34, 37, 40,
        22, 26, 27, 29, 32, 35, 40, 48,  26, 27, 29, 32, 35, 40, 48, 58,
        26, 27, 29, 34, 38, 46, 56, 69,  27, 29, 35, 38, 46, 56, 69, 83}},
    // Each entry the mean of the default one's and 16, rounded half up.
    {MatrixShape::Mild, "mild", {
         8, 16, 18, 19, 21, 22, 23, 25,  16, 16, 19, 20, 22, 23, 25, 27,
        18, 19, 21, 22, 23, 25, 25, 27,  19, 19, 21, 22, 23, 25, 27, 28,
        19, 21, 22, 23, 24, 26, 28, 32,  21, 22, 23, 24, 26, 28, 32, 37,
        21, 22, 23, 25, 27, 31, 36, 43,  22, 23, 26, 27, 31, 36, 43, 50}},
    {MatrixShape::Flat, "flat", {
         8, 16, 16, 16, 16, 16, 16, 16,  16, 16, 16, 16, 16, 16, 16, 16,
        16, 16, 16, 16, 16, 16, 16, 16,  16, 16, 16, 16, 16, 16, 16, 16,
        16, 16, 16, 16, 16, 16, 16, 16,  16, 16, 16, 16, 16, 16, 16, 16,
        16, 16, 16, 16, 16, 16, 16, 16,  16, 16, 16, 16, 16, 16, 16, 16}},
}};
// clang-format on

// The row of a shape; in a constant expression, a missing row does not compile.
constexpr const MatrixShapeRow& MatrixShapeOf(MatrixShape shape) {
    for (const MatrixShapeRow& row : kMatrixShapes) {
        if (row.shape == shape) return row;
    }
    throw "no such matrix shape";
}

}  // namespace velmora::logo
