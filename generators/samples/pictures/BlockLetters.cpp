// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/samples/pictures/BlockLetters.h"

#include <algorithm>
#include <limits>
#include <string>

#include "common/Error.h"
#include "generators/samples/pictures/SoftShapes.h"

namespace velmora::samples {
namespace {

// One empty block column between letters.
constexpr int kAdvanceColumns = kGlyphColumns + 1;

// Matches exactly, so a lower-case letter or a space has no glyph and throws. The reference points
// into the constexpr kBlockGlyphs table, which lets PlacedGlyph hold it without a copy.
const BlockGlyph& glyphOf(char letter) {
    const auto* glyph = std::find_if(kBlockGlyphs.begin(), kBlockGlyphs.end(),
                                     [&](const BlockGlyph& g) { return g.letter == letter; });
    if (glyph == kBlockGlyphs.end()) {
        throw Error(std::string("No block letter for '") + letter + "' in a picture caption");
    }
    return *glyph;
}

// A letter as one shape, the union of its blocks. Each block reaches halfway into its lit
// neighbours, so that blocks join without a seam where their soft edges would meet.
struct PlacedGlyph {
    const BlockGlyph& glyph;
    double left, top, block;

    // Positions past the right or bottom edge count as unlit, so blockAt can ask for row + 1 and
    // column + 1 freely. Its left and upper lookups test for index 0 first, because the unsigned
    // indexes would wrap.
    bool lit(std::size_t row, std::size_t column) const {
        return row < glyph.rows.size() && column < kGlyphColumns && glyph.rows[row][column] == '#';
    }

    Box blockAt(std::size_t row, std::size_t column) const {
        const double reach = block / 2;
        const double x = left + static_cast<double>(column) * block;
        const double y = top + static_cast<double>(row) * block;
        return {x - (column > 0 && lit(row, column - 1) ? reach : 0),
                y - (row > 0 && lit(row - 1, column) ? reach : 0),
                x + block + (lit(row, column + 1) ? reach : 0),
                y + block + (lit(row + 1, column) ? reach : 0), 1.0};
    }

    // The nearest lit block decides, which makes overlapping blocks act as one shape.
    double distance(double x, double y) const {
        double nearest = std::numeric_limits<double>::max();
        for (std::size_t row = 0; row < glyph.rows.size(); ++row) {
            for (std::size_t column = 0; column < kGlyphColumns; ++column) {
                if (!lit(row, column)) continue;
                nearest = std::min(nearest, blockAt(row, column).distance(x, y));
            }
        }
        return nearest;
    }

    // The whole 5 x 7 grid bounds the letter: blocks reach only towards lit neighbours, so none
    // passes the grid's edge.
    Bounds bounds() const {
        return {left, top, left + kGlyphColumns * block,
                top + static_cast<double>(glyph.rows.size()) * block};
    }
};

}  // namespace

void PaintBlockText(Canvas& canvas, const BlockText& text) {
    // Each letter advances six columns, but the last needs no gap, hence the minus one: "VELMORA"
    // at block 14 is (7 * 6 - 1) * 14 = 574 wide and starts at 360 - 287 = 73.
    const double width = (static_cast<double>(text.text.size()) * kAdvanceColumns - 1) * text.block;
    double left = text.centreX - width / 2;
    for (const char letter : text.text) {
        PaintSoft(canvas, PlacedGlyph{glyphOf(letter), left, text.top, text.block}, text.colour);
        left += kAdvanceColumns * text.block;
    }
}

}  // namespace velmora::samples
