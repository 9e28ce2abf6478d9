// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "logo/IntraMatrices.h"
#include "logo/StillEncoder.h"

namespace velmora::logo {

// One way of coding a still that the fit tries, each at the fineness that fills the window.
struct FitRecipe {
    MatrixShape shape;
    int dcPrecision;
    bool intraVlc;
};

// The recipes, the first the one that finds the fineness for the others: together they came
// closest, on drawings, captions, photographs and textures in both windows' sizes, to the
// best of every matrix shape, DC precision and code table. Drawings at high fineness want
// many DC bits and a flat or mild matrix; photographs at low fineness want few DC bits and
// the short code table.
// clang-format off
inline constexpr std::array<FitRecipe, 7> kFitRecipes{{
    {MatrixShape::Flat,     9, true},
    {MatrixShape::Flat,    10, false},
    {MatrixShape::Flat,    10, true},
    {MatrixShape::Flat,     8, false},
    {MatrixShape::Flat,     8, true},
    {MatrixShape::Default, 10, false},
    {MatrixShape::Mild,    10, true},
}};
// clang-format on

// The fineness of a still: the effective quantiser step of a matrix entry of 16, times 16
// (scale x entry). 16 is a step of one, the finest that never clips a coefficient.
inline constexpr double kFinestFineness = 16.0;

// The fineness of the classic fit's coarsest still: the default matrix at the coarsest scale.
inline constexpr double kClassicCoarsestFineness = 16.0 * kQuantiserScales[kCoarsestQuantiser];

// The coarsest fineness of a shape: its largest entry as coarse as the default matrix's in the
// classic fit's coarsest still, so that no frequency is quantised coarser than there.
double CoarsestFineness(MatrixShape shape);

// The settings that code `recipe` at `fineness`: the matrix shape scaled so that
// scale x entry comes to fineness x shape entry / 16. A decoder reconstructs a coefficient as
// level x scale x entry / 16 with the fraction cut off, so the scale is 16 (or, where an
// entry would pass 255, the next multiple of 16) and every product loses nothing there; below
// the finest fineness, the largest power of two below it. Each entry is rounded down or up by
// a threshold of its own, so that the entries' mean meets the fineness closely and each only
// grows with it.
StillSettings SettingsAt(const FitRecipe& recipe, double fineness);

// What FitStill found.
struct FittedEncoding {
    EncodedStill still;
    StillSettings settings;
    MatrixShape shape;
    double matrixScale;            // of the shape's entries at scale 1
    std::uint64_t shownError;      // squared error of the still as libmpeg2 decodes it
    bool classicEncoding = false;  // the classic encoding's still: no settings of the fit's
};

// The still the classic encoding (the picture's area stretch, its JPEG, the encoder chain)
// makes of the picture, or WrongSizeImage when it is larger than the window.
using ClassicStill = std::function<std::vector<std::uint8_t>()>;

// The still of the frame with the least squared error, as libmpeg2 decodes it, that fits a
// logo's window of `limit` bytes, among the recipes' stills at the fineness that fills the
// window: the first recipe's stills at finenesses across the whole range tell where the
// window's size lies, every recipe is coded there and where its own size says, and the most
// promising two are filled closest, the best of them closer still. Encodings run side by side
// on the machine's cores; the result does not depend on their order or number.
// When the still found is coarser than the classic fit's coarsest still (the default matrix
// at the coarsest scale, 8 DC bits), or none is found, that still is coded too, and when it
// does not fit, `classic`'s still is: the one with the least error of those that fit is the
// still, so that --fit takes every picture the classic encoding takes. When none fits,
// raises WrongSizeImage with the size of the classic fit's coarsest still. Without `classic`
// (a frame with no picture file behind it, as the bench's) only the classic fit's coarsest
// still is the last resort.
FittedEncoding FitStill(const YuvFrame& frame, std::uint32_t limit,
                        const ClassicStill& classic = {});

}  // namespace velmora::logo
