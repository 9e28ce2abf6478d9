// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/payloads/gui/GuiData.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/ByteOrder.h"
#include "common/Error.h"
#include "generators/payloads/gui/DeterministicRandom.h"

namespace velmora::payloads {
namespace {

// Builds a block of menu data from a size, a seed and a noise level. MakeGuiData fixes the section
// bounds from the size alone, then the writers fill header, palette, strings, widgets and bitmaps
// in turn. They share one random sequence, so each draw depends on those before it. Noise acts on
// bitmap pixels only and stays outside that sequence, which lets a caller tune how well the data
// compresses without changing the rest.
constexpr std::uint8_t kPaletteEntries = 128;
constexpr std::size_t kDirectoryAt = kGuiDataPaletteEnd;
// The directory holds three entries of two 32-bit numbers, so the sections begin at 528 + 24 =
// 552.
constexpr std::size_t kSectionsAt = kDirectoryAt + 3 * 8;
constexpr std::size_t kWidgetRecordSize = 16;

// Both the count and the order matter: WriteStrings and WriteWidgets draw an index below the
// count, so adding or removing a text changes the generated bytes, and moving one changes the
// strings.
constexpr std::array<std::string_view, 50> kMenuTexts{
    "Main Menu",
    "Installation",
    "Channel Manager",
    "TV Channel List",
    "Radio Channel List",
    "Favorite List",
    "Satellite List",
    "Transponder List",
    "Antenna Setup",
    "Satellite Search",
    "Blind Search",
    "Manual Search",
    "System Setup",
    "Language",
    "OSD Language",
    "Audio Language",
    "TV System",
    "Video Output",
    "Aspect Ratio",
    "Local Time",
    "GMT Offset",
    "Timer Setting",
    "Parental Lock",
    "Change Password",
    "OSD Setting",
    "OSD Transparency",
    "Factory Default",
    "Upgrade by RS232",
    "Information",
    "Games",
    "Calendar",
    "Calculator",
    "Signal Strength",
    "Signal Quality",
    "LNB Frequency",
    "22K Tone",
    "DiSEqC 1.0",
    "DiSEqC 1.2",
    "Motor Setting",
    "Polarity",
    "Symbol Rate",
    "Scrambled",
    "Free To Air",
    "No Signal",
    "Please Wait...",
    "Save Changes?",
    "Yes",
    "No",
    "OK",
    "Exit",
};

void WriteHeaderAndPalette(std::vector<std::uint8_t>& data, SplitMix64& random) {
    constexpr std::array<std::uint8_t, 4> kMagic{0x01, 0x54, 0x4D, 0x53};
    std::copy(kMagic.begin(), kMagic.end(), data.begin());
    WriteBigEndian(data, 4, static_cast<std::uint32_t>(data.size()));
    for (std::size_t i = kGuiDataBuildTagAt; i < kGuiDataBuildTagAt + kGuiDataBuildTagSize; ++i) {
        data[i] = static_cast<std::uint8_t>(random.Next());
    }
    // 16 plus 0..219 gives 16..235. AdlerNeutralWindows later moves bytes here by one up or down,
    // and this range keeps them from wrapping.
    for (std::size_t i = kGuiDataBuildTagAt + kGuiDataBuildTagSize; i < kGuiDataPaletteEnd; ++i) {
        data[i] = static_cast<std::uint8_t>(16 + random.Below(220));
    }
}

// Zero-ended menu texts in a brand's own order, cut at the section's end.
void WriteStrings(std::vector<std::uint8_t>& data, std::size_t at, std::size_t end,
                  SplitMix64& random) {
    while (at < end) {
        const std::string_view text = kMenuTexts[random.Below(kMenuTexts.size())];
        // The step where i equals text.size() writes the ending zero. When the section runs out
        // first, its last text is cut and has no zero.
        for (std::size_t i = 0; i <= text.size() && at < end; ++i, ++at) {
            data[at] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
        }
    }
}

// Records of id, position and size on a 720 x 576 screen, text, bitmap and two colours.
void WriteWidgets(std::vector<std::uint8_t>& data, std::size_t at, std::size_t end,
                  SplitMix64& random) {
    // Only whole records are written. MakeGuiData makes the section a multiple of 16 bytes, so no
    // gap is left at its end.
    for (std::uint32_t id = 0; at + kWidgetRecordSize <= end; ++id, at += kWidgetRecordSize) {
        WriteBigEndian(data, at, id, 2);
        WriteBigEndian(data, at + 2, random.Below(720), 2);
        WriteBigEndian(data, at + 4, random.Below(576), 2);
        WriteBigEndian(data, at + 6, 16 + random.Below(400), 2);
        WriteBigEndian(data, at + 8, 16 + random.Below(120), 2);
        WriteBigEndian(data, at + 10, random.Below(kMenuTexts.size()), 2);
        WriteBigEndian(data, at + 12, random.Below(64), 2);
        data[at + 14] = static_cast<std::uint8_t>(random.Below(kPaletteEntries));
        data[at + 15] = static_cast<std::uint8_t>(random.Below(kPaletteEntries));
    }
}

// Bitmaps of palette indices, each opened by its width and height: horizontal runs of one
// colour, with some pixels scattered at random. Whether a pixel is scattered depends only
// on its position, so the run structure stays the same whatever the noise.
void WriteBitmaps(std::vector<std::uint8_t>& data, std::size_t at, std::size_t end,
                  SplitMix64& random, const GuiDataRecipe& recipe) {
    // Scattering takes no draws from `random`, so another noise value cannot shift the later
    // sizes, runs and colours.
    const std::uint64_t scatterSeed = Mix64(recipe.seed ^ 0x5343415454455200u);
    // A bitmap needs room for its four size bytes; up to three bytes left at the end stay zero.
    while (at + 4 <= end) {
        const std::uint32_t width = 8 + random.Below(120);
        const std::uint32_t height = 8 + random.Below(64);
        WriteBigEndian(data, at, width, 2);
        WriteBigEndian(data, at + 2, height, 2);
        at += 4;
        // The last bitmap may be cut at the end of the data, while its header keeps the full width
        // and height.
        const std::size_t bitmapEnd = std::min<std::size_t>(end, at + std::size_t{width} * height);
        while (at < bitmapEnd) {
            const auto colour = static_cast<std::uint8_t>(random.Below(kPaletteEntries));
            const std::size_t runEnd = std::min<std::size_t>(bitmapEnd, at + 1 + random.Below(24));
            for (; at < runEnd; ++at) {
                // The low 32 bits decide whether the pixel is scattered, the high 32 bits give its
                // colour. A noise of 0x50000000 scatters about 31% of the pixels; raising it only
                // adds more, and those already scattered keep their colour.
                const std::uint64_t scatter = Mix64(scatterSeed + at);
                data[at] = static_cast<std::uint32_t>(scatter) < recipe.noise
                               ? static_cast<std::uint8_t>((scatter >> 32) % kPaletteEntries)
                               : colour;
            }
        }
    }
}

}  // namespace

std::vector<std::uint8_t> MakeGuiData(const GuiDataRecipe& recipe) {
    // The smallest size accepted, 1576, gives 98 bytes of strings at 552, 192 of widgets at 650
    // and 734 of bitmaps at 842.
    if (recipe.size < kSectionsAt + 1024) {
        throw Error("GUI data of " + std::to_string(recipe.size) + " bytes is too small");
    }
    std::vector<std::uint8_t> data(recipe.size, 0);
    SplitMix64 random(recipe.seed);
    WriteHeaderAndPalette(data, random);

    const std::size_t stringsAt = kSectionsAt;
    const std::size_t widgetsAt = stringsAt + recipe.size / 16;
    const std::size_t bitmapsAt =
        widgetsAt + recipe.size / 8 / kWidgetRecordSize * kWidgetRecordSize;
    const std::array<std::size_t, 4> bounds{stringsAt, widgetsAt, bitmapsAt, recipe.size};
    // The fourth bound is the end of the data, so the bitmaps' size is a difference like the other
    // two.
    for (std::size_t i = 0; i < 3; ++i) {
        WriteBigEndian(data, kDirectoryAt + 8 * i, static_cast<std::uint32_t>(bounds[i]));
        WriteBigEndian(data, kDirectoryAt + 8 * i + 4,
                       static_cast<std::uint32_t>(bounds[i + 1] - bounds[i]));
    }
    WriteStrings(data, stringsAt, widgetsAt, random);
    WriteWidgets(data, widgetsAt, bitmapsAt, random);
    WriteBitmaps(data, bitmapsAt, recipe.size, random, recipe);
    return data;
}

}  // namespace velmora::payloads
