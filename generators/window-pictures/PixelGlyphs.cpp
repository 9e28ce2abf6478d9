// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/window-pictures/PixelGlyphs.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/Error.h"

namespace velmora::resources {
namespace {

// Looks a character up in a small constant table of bitmaps and fills one unit square for each set
// bit, leaving the clear ones as they were. A character without a bitmap throws before anything is
// painted.
constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;

struct PixelGlyph {
    char glyph;
    std::array<std::uint8_t, kGlyphHeight> rows;  // bit 2 is the leftmost pixel
};

constexpr std::array<PixelGlyph, 5> kPixelGlyphs{{
    {'1', {0b010, 0b110, 0b010, 0b010, 0b111}},
    {'2', {0b110, 0b001, 0b010, 0b100, 0b111}},
    {'3', {0b110, 0b001, 0b010, 0b001, 0b110}},
    {'A', {0b010, 0b101, 0b111, 0b101, 0b101}},
    {'F', {0b111, 0b100, 0b110, 0b100, 0b100}},
}};

}  // namespace

void DrawPixelGlyph(QPainter& painter, char glyph, int left, int top, const QColor& colour) {
    const auto found = std::find_if(kPixelGlyphs.begin(), kPixelGlyphs.end(),
                                    [glyph](const PixelGlyph& g) { return g.glyph == glyph; });
    if (found == kPixelGlyphs.end()) {
        throw Error(std::string("No pixel letter for '") + glyph + "'");
    }
    for (int y = 0; y < kGlyphHeight; ++y) {
        for (int x = 0; x < kGlyphWidth; ++x) {
            // Column 0 tests bit 2 and column 2 tests bit 0: the top row of '2', 0b110, fills x =
            // 0 and x = 1 and skips x = 2.
            if (found->rows[y] >> (kGlyphWidth - 1 - x) & 1) {
                painter.fillRect(left + x, top + y, 1, 1, colour);
            }
        }
    }
}

}  // namespace velmora::resources
