// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "logo/PngImage.h"
#include "logo/StretchJpeg.h"
#include "logo/StretchPicture.h"
#include "logo/StretchPng.h"
#include "logo/YuvStretch.h"
#include "logo/tests/support/TestJpeg.h"
#include "logo/tests/support/TestPng.h"

namespace velmora::logo {
namespace {

using testing::Colour;
using testing::ColourDistance;
using testing::QuadrantColour;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

// What a quality-90 round trip may change in a flat area of colour.
constexpr int kFlatAreaLoss = 10;
// The test pictures' size: small, and of another shape than the frame.
constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;

// How a test picture is stored in its PNG file.
enum class PngKind { Rgb, Grey, Palette, OpaqueAlpha, BottomRightClear, Rgb16 };

// Applies the sRGB transfer curve and scales to 16 bits, because libpng's linear formats take
// light intensities, not sRGB codes. So 0 gives 0 and 255 gives 65535, while 10 is 0.0392 of full
// scale, falls on the straight part of the curve and gives 199.
std::uint16_t LinearOf(std::uint8_t srgb) {
    const double s = srgb / 255.0;
    const double linear = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    return static_cast<std::uint16_t>(std::lround(linear * 65535));
}

// The quadrant picture as a PNG file of the given kind, written by libpng.
std::vector<std::uint8_t> QuadrantPng(PngKind kind) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kPictureWidth;
    image.height = kPictureHeight;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint16_t> wide;
    std::vector<std::uint8_t> colourMap;
    for (const testing::Quadrant& q : testing::kQuadrants) {
        colourMap.insert(colourMap.end(), {q.colour.red, q.colour.green, q.colour.blue});
    }
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const Colour c = QuadrantColour(x, y, kPictureWidth, kPictureHeight);
            const bool right = x >= kPictureWidth / 2;
            const bool bottom = y >= kPictureHeight / 2;
            switch (kind) {
                case PngKind::Rgb:
                    pixels.insert(pixels.end(), {c.red, c.green, c.blue});
                    break;
                case PngKind::Grey:
                    pixels.push_back(c.green);
                    break;
                case PngKind::Palette:
                    pixels.push_back(static_cast<std::uint8_t>((bottom ? 2 : 0) + (right ? 1 : 0)));
                    break;
                case PngKind::OpaqueAlpha:
                    pixels.insert(pixels.end(), {c.red, c.green, c.blue, 255});
                    break;
                case PngKind::BottomRightClear:
                    pixels.insert(pixels.end(),
                                  {c.red, c.green, c.blue,
                                   static_cast<std::uint8_t>(right && bottom ? 0 : 255)});
                    break;
                case PngKind::Rgb16:
                    wide.insert(wide.end(), {LinearOf(c.red), LinearOf(c.green), LinearOf(c.blue)});
                    break;
            }
        }
    }
    const void* buffer = pixels.data();
    const void* colours = nullptr;
    switch (kind) {
        case PngKind::Rgb:
            image.format = PNG_FORMAT_RGB;
            break;
        case PngKind::Grey:
            image.format = PNG_FORMAT_GRAY;
            break;
        case PngKind::Palette:
            image.format = PNG_FORMAT_RGB_COLORMAP;
            image.colormap_entries = testing::kQuadrants.size();
            colours = colourMap.data();
            break;
        case PngKind::OpaqueAlpha:
        case PngKind::BottomRightClear:
            image.format = PNG_FORMAT_RGBA;
            break;
        case PngKind::Rgb16:
            image.format = PNG_FORMAT_LINEAR_RGB;
            buffer = wide.data();
            break;
    }
    return testing::WriteSimplifiedPng(image, buffer, colours);
}

// Appends the value with its most significant byte first, as PNG stores all its integers: 64
// becomes 00 00 00 40.
void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Appends one PNG chunk, with its length and a correct CRC.
void PutChunk(std::vector<std::uint8_t>& png, std::string_view type,
              const std::vector<std::uint8_t>& data) {
    // Type and data are joined first because the CRC covers both, but not the length in front of
    // them.
    std::vector<std::uint8_t> chunk(type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The length counts the data alone: 13 for the header chunk (4 + 4 + 5 bytes) and 0 for IEND.
    Put32(png, static_cast<std::uint32_t>(data.size()));
    png.insert(png.end(), chunk.begin(), chunk.end());
    Put32(png, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
}

// A small, well-formed PNG file whose header claims width x height 8-bit RGB pixels: a
// signature, the header, `dataBytes` zero bytes of picture data (far too few for the claim,
// or whole rows of black) and the end; with no data at all the file ends right after the
// header.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height,
                                      std::size_t dataBytes = 64, bool interlaced = false) {
    std::vector<std::uint8_t> png(std::begin(kPngSignature), std::end(kPngSignature));
    std::vector<std::uint8_t> header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {8, 2, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    PutChunk(png, "IHDR", header);
    if (dataBytes == 0) return png;
    const std::vector<std::uint8_t> raw(dataBytes, 0);
    std::vector<std::uint8_t> packed(compressBound(raw.size()));
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, raw.data(), raw.size());
    packed.resize(packedSize);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

// The colour each quadrant of the stretched frame should show for a PNG of this kind.
Colour ExpectedColour(PngKind kind, const testing::Quadrant& q) {
    // Mirrors what QuadrantPng stores: grey repeats the green value in all three channels, and the
    // clear quadrant counts as black.
    if (kind == PngKind::Grey) return {q.colour.green, q.colour.green, q.colour.green};
    if (kind == PngKind::BottomRightClear && q.right && q.bottom) return {0, 0, 0};
    return q.colour;
}

TEST(StretchPng, PutsEachQuadrantInItsPlaceForEveryKindOfPng) {
    struct Case {
        std::string name;
        PngKind kind;
    };
    const Case cases[] = {
        {"8-bit RGB", PngKind::Rgb},
        {"8-bit grey", PngKind::Grey},
        {"palette", PngKind::Palette},
        {"RGBA, opaque", PngKind::OpaqueAlpha},
        {"RGBA, one quadrant clear", PngKind::BottomRightClear},
        {"16-bit RGB", PngKind::Rgb16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> jpeg =
            StretchPng(QuadrantPng(c.kind), "quadrants.png", kEncoderFrame);
        const testing::RgbPicture frame = testing::DecodeTestJpeg(jpeg);
        // The size is asserted, not just expected, because the sample positions below are computed
        // from it.
        ASSERT_EQ(frame.width, kEncoderFrame.width);
        ASSERT_EQ(frame.height, kEncoderFrame.height);
        for (const testing::Quadrant& q : testing::kQuadrants) {
            // The middle of the quadrant, away from the stretched edges between them.
            const int x = (q.right ? 3 : 1) * frame.width / 4;
            // Multiplying before dividing keeps the fraction: a height of 576 gives 144 for the
            // top and 432 for the bottom, whereas 3 / 4 on its own would be 0.
            const int y = (q.bottom ? 3 : 1) * frame.height / 4;
            EXPECT_LE(ColourDistance(frame.at(x, y), ExpectedColour(c.kind, q)), kFlatAreaLoss)
                << "at " << x << ", " << y;
        }
    }
}

TEST(StretchPng, GivesTheSameFrameAsTheJpegRouteForTheSamePixels) {
    // A JPEG decodes to exactly the pixels its PNG copy holds: both routes then stretch and
    // encode the same pixels, so they must give the very same bytes.
    const std::vector<std::uint8_t> jpeg = testing::QuadrantJpeg(kPictureWidth, kPictureHeight);
    // These are pixels after the JPEG loss. Writing the original quadrant colours to the PNG
    // instead would give the two routes slightly different input.
    const testing::RgbPicture decoded = testing::DecodeTestJpeg(jpeg);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(decoded.width);
    image.height = static_cast<png_uint_32>(decoded.height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The size found here dimensions the buffer for the real write, so a failure has to end the
    // test at once.
    ASSERT_NE(png_image_write_get_memory_size(image, size, 0, decoded.rgb.data(), 0, nullptr), 0);
    std::vector<std::uint8_t> png(size);
    ASSERT_NE(
        png_image_write_to_memory(&image, png.data(), &size, 0, decoded.rgb.data(), 0, nullptr), 0);
    png.resize(size);

    // Compares whole files without tolerance. The two names differ, so this also shows that the
    // name given for messages leaves no trace in the picture.
    EXPECT_EQ(StretchPng(png, "copy.png", kEncoderFrame),
              StretchJpeg(jpeg, "q.jpg", kEncoderFrame));
}

TEST(StretchPng, RefusesWhatCannotBeDecodedWithLibpngsReason) {
    const std::vector<std::uint8_t> whole = QuadrantPng(PngKind::Rgb);
    std::vector<std::uint8_t> cut = whole;
    cut.resize(whole.size() / 2);
    std::vector<std::uint8_t> damaged = whole;
    damaged[damaged.size() / 2] ^= 0x5A;  // inside the picture data: its CRC no longer holds
    struct Case {
        std::string name;
        std::vector<std::uint8_t> png;
        std::string told;  // after "Cannot read the PNG picture p.png: "
    };
    const Case cases[] = {
        {"header claiming 20,000 x 20,000 pixels", PngClaiming(20'000, 20'000),
         "the picture has 20000 x 20000 pixels, more than the 100000000 a picture may have"},
        {"header claiming 100,001 x 1,000 pixels", PngClaiming(100'001, 1'000),
         "the picture has 100001 x 1000 pixels, more than the 100000000 a picture may have"},
        {"header claiming 4,000,000 x 1 pixels", PngClaiming(4'000'000, 1), ""},
        {"header claiming 1 x 1,000,000 pixels", PngClaiming(1, 1'000'000),
         "the picture has 1 x 1000000 pixels, a side longer than the 65535 a picture may have"},
        {"header claiming 1 x 65,536 pixels", PngClaiming(1, 65'536),
         "the picture has 1 x 65536 pixels, a side longer than the 65535 a picture may have"},
        {"header claiming 65,536 x 1 pixels", PngClaiming(65'536, 1),
         "the picture has 65536 x 1 pixels, a side longer than the 65535 a picture may have"},
        {"interlaced header claiming 4,097 x 4,096 pixels", PngClaiming(4'097, 4'096, 64, true),
         "the picture is interlaced and has 4097 x 4096 pixels, more than the 16777216 an "
         "interlaced picture may have"},
        {"interlaced, too little picture data",
         PngClaiming(kPictureWidth, kPictureHeight, 64, true), ""},
        {"header only", PngClaiming(kPictureWidth, kPictureHeight, 0), ""},
        {"too little picture data", PngClaiming(kPictureWidth, kPictureHeight), ""},
        {"cut short", cut, ""},
        {"damaged picture data", damaged, ""},
        {"signature only",
         std::vector<std::uint8_t>(std::begin(kPngSignature), std::end(kPngSignature)), ""},
        {"a JPEG", testing::QuadrantJpeg(8, 8), ""},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            StretchPng(c.png, "p.png", kEncoderFrame);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            const std::string message = e.what();
            const std::string opening = "Cannot read the PNG picture p.png: ";
            EXPECT_TRUE(message.starts_with(opening)) << message;
            EXPECT_GT(message.size(), opening.size()) << message;  // libpng's reason follows
            if (!c.told.empty()) {
                EXPECT_EQ(message, opening + c.told);
            }
        }
    }
}

// Keeps a picture's rows as the decoder hands them over.
struct KeptRows : PictureRows {
    int width = -1;  // -1 until Start
    int height = -1;
    int rowsAdded = 0;
    std::vector<std::uint8_t> rgb;

    void Start(int w, int h) override {
        width = w;
        height = h;
    }
    void AddRow(std::span<const std::uint8_t> row) override {
        EXPECT_EQ(row.size(), static_cast<std::size_t>(width) * 3);
        rgb.insert(rgb.end(), row.begin(), row.end());
        ++rowsAdded;
    }
};

KeptRows RowsOf(const std::vector<std::uint8_t>& png) {
    KeptRows rows;
    ReadPngRows(png, "p.png", rows);
    return rows;
}

// The picture as libpng's simplified interface reads it into RGB on black, told that 16-bit
// samples without a gAMA or sRGB chunk are sRGB-coded like 8-bit ones.
std::vector<std::uint8_t> SimplifiedReading(const std::vector<std::uint8_t>& png) {
    PngImage reading;
    reading.Require(png_image_begin_read_from_memory(&reading.image, png.data(), png.size()),
                    "begin");
    reading.image.format = PNG_FORMAT_RGB;
    reading.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(reading.image));
    const png_color black{0, 0, 0};
    reading.Require(png_image_finish_read(&reading.image, &black, rgb.data(), 0, nullptr),
                    "finish");
    return rgb;
}

// Every sample of a width x height picture of `channels` samples a pixel, below `levels`: a
// fixed pseudo-random spread, so that every value, opaque, clear and half-clear pixels occur.
std::vector<std::uint16_t> SpreadSamples(int width, int height, int channels, unsigned levels) {
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(width * height * channels));
    std::uint32_t state = 12345;
    for (std::uint16_t& sample : samples) {
        state = state * 1103515245u + 12345u;
        sample = static_cast<std::uint16_t>((state >> 8) % levels);
    }
    return samples;
}

// A picture of odd sides (so that Adam7's passes end in part blocks) stored as `storage` says,
// its samples spread over every value; a tRNS colour is the first pixel's colour.
std::vector<std::uint8_t> SpreadPng(testing::PngStorage storage, int width = 37, int height = 23) {
    const int channels = storage.colourType == PNG_COLOR_TYPE_PALETTE ? 1
                         : storage.colourType == PNG_COLOR_TYPE_GRAY  ? 1
                         : storage.colourType == PNG_COLOR_TYPE_GA    ? 2
                         : storage.colourType == PNG_COLOR_TYPE_RGB   ? 3
                                                                      : 4;
    const unsigned levels = storage.colourType == PNG_COLOR_TYPE_PALETTE
                                ? static_cast<unsigned>(storage.palette.size())
                                : 1u << storage.bitDepth;
    const std::vector<std::uint16_t> samples = SpreadSamples(width, height, channels, levels);
    if (storage.transparent) {
        storage.transparent = png_color_16{0, samples[0], samples[channels > 1 ? 1 : 0],
                                           samples[channels > 2 ? 2 : 0], samples[0]};
    }
    return testing::WriteTestPng(width, height, storage, samples);
}

std::vector<png_color> SpreadPalette(int entries) {
    std::vector<png_color> palette;
    for (int i = 0; i < entries; ++i) {
        palette.push_back({static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 11),
                           static_cast<png_byte>(i * i)});
    }
    return palette;
}

// 8-bit pictures come out exactly as libpng's simplified interface has always read them, and
// 16-bit ones as it reads them once told that they are sRGB-coded like 8-bit ones: the same
// expansions, gamma correction, scaling and laying onto black, interlaced or not.
TEST(ReadPngRows, ReadsEveryKindOfPngAsLibpngsSimplifiedInterfaceDoes) {
    using testing::PngStorage;
    const png_color_16 tRNS{};  // SpreadPng puts the first pixel's colour in
    const std::vector<png_byte> paletteAlpha{0, 128, 255, 7, 200};
    struct Case {
        std::string name;
        PngStorage storage;
    };
    const Case cases[] = {
        {"8-bit RGB", {PNG_COLOR_TYPE_RGB, 8}},
        {"8-bit RGBA", {PNG_COLOR_TYPE_RGBA, 8}},
        {"8-bit grey", {PNG_COLOR_TYPE_GRAY, 8}},
        {"1-bit grey", {PNG_COLOR_TYPE_GRAY, 1}},
        {"2-bit grey", {PNG_COLOR_TYPE_GRAY, 2}},
        {"4-bit grey", {PNG_COLOR_TYPE_GRAY, 4}},
        {"8-bit grey and alpha", {PNG_COLOR_TYPE_GA, 8}},
        {"8-bit grey, tRNS", {PNG_COLOR_TYPE_GRAY, 8, false, {}, false, {}, {}, tRNS}},
        {"8-bit RGB, tRNS", {PNG_COLOR_TYPE_RGB, 8, false, {}, false, {}, {}, tRNS}},
        {"8-bit palette", {PNG_COLOR_TYPE_PALETTE, 8, false, {}, false, SpreadPalette(200)}},
        {"4-bit palette, tRNS",
         {PNG_COLOR_TYPE_PALETTE, 4, false, {}, false, SpreadPalette(9), paletteAlpha}},
        {"8-bit RGB, interlaced", {PNG_COLOR_TYPE_RGB, 8, true}},
        {"8-bit RGBA, interlaced", {PNG_COLOR_TYPE_RGBA, 8, true}},
        {"2-bit palette, interlaced",
         {PNG_COLOR_TYPE_PALETTE, 2, true, {}, false, SpreadPalette(4), paletteAlpha}},
        {"8-bit RGB, sRGB chunk", {PNG_COLOR_TYPE_RGB, 8, false, {}, true}},
        {"8-bit RGB, linear gamma", {PNG_COLOR_TYPE_RGB, 8, false, 1.0}},
        {"8-bit RGBA, linear gamma", {PNG_COLOR_TYPE_RGBA, 8, false, 1.0}},
        {"8-bit grey and alpha, gamma 0.8", {PNG_COLOR_TYPE_GA, 8, false, 0.8}},
        {"8-bit palette, tRNS, gamma 0.6",
         {PNG_COLOR_TYPE_PALETTE, 8, false, 0.6, false, SpreadPalette(5), paletteAlpha}},
        {"16-bit RGB", {PNG_COLOR_TYPE_RGB, 16}},
        {"16-bit RGBA", {PNG_COLOR_TYPE_RGBA, 16}},
        {"16-bit grey", {PNG_COLOR_TYPE_GRAY, 16}},
        {"16-bit grey and alpha", {PNG_COLOR_TYPE_GA, 16}},
        {"16-bit RGB, tRNS", {PNG_COLOR_TYPE_RGB, 16, false, {}, false, {}, {}, tRNS}},
        {"16-bit RGBA, interlaced", {PNG_COLOR_TYPE_RGBA, 16, true}},
        {"16-bit RGB, sRGB chunk", {PNG_COLOR_TYPE_RGB, 16, false, {}, true}},
        {"16-bit RGB, sRGB's gamma", {PNG_COLOR_TYPE_RGB, 16, false, 0.45455}},
        {"16-bit RGB, linear gamma", {PNG_COLOR_TYPE_RGB, 16, false, 1.0}},
        {"16-bit RGBA, linear gamma", {PNG_COLOR_TYPE_RGBA, 16, false, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> png = SpreadPng(c.storage);
        const KeptRows rows = RowsOf(png);
        EXPECT_EQ(rows.width, 37);
        EXPECT_EQ(rows.height, 23);
        EXPECT_EQ(rows.rowsAdded, 23);
        // libpng's simplified interface misplaces pixels of a 16-bit interlaced picture that it
        // lays onto a background: the same picture not interlaced shows what they are.
        PngStorage twin = c.storage;
        twin.interlaced = false;
        EXPECT_EQ(rows.rgb, SimplifiedReading(SpreadPng(twin)));
        if (c.storage.bitDepth < 16) {
            EXPECT_EQ(rows.rgb, SimplifiedReading(png));
        }
    }
}

// A grey stored in 8 or 16 bits, with or without a chunk telling sRGB, is that grey in the
// frame of the classic encoding's stretch and of --fit's, whichever way the file stores it;
// stored as linear light with a gAMA of 1.0 saying so, it comes within a step of it.
TEST(ReadPngRows, TheSameGreyIsTheSameFrameWhateverDepthAndColourChunksStoreIt) {
    using testing::PngStorage;
    constexpr int kSide = 16;
    const auto flat = [](int channels, std::uint16_t value) {
        return std::vector<std::uint16_t>(static_cast<std::size_t>(kSide * kSide * channels),
                                          value);
    };
    TempDir dir;
    for (const std::uint8_t grey : {std::uint8_t{128}, std::uint8_t{50}, std::uint8_t{230}}) {
        const std::uint16_t wide = grey * 257;
        struct Case {
            std::string name;
            PngStorage storage;
            std::vector<std::uint16_t> samples;
        };
        const Case cases[] = {
            {"8-bit RGB", {PNG_COLOR_TYPE_RGB, 8}, flat(3, grey)},
            {"8-bit RGB, sRGB chunk", {PNG_COLOR_TYPE_RGB, 8, false, {}, true}, flat(3, grey)},
            {"8-bit grey, sRGB's gamma", {PNG_COLOR_TYPE_GRAY, 8, false, 0.45455}, flat(1, grey)},
            {"16-bit RGB", {PNG_COLOR_TYPE_RGB, 16}, flat(3, wide)},
            {"16-bit grey", {PNG_COLOR_TYPE_GRAY, 16}, flat(1, wide)},
            {"16-bit RGBA, opaque", {PNG_COLOR_TYPE_RGBA, 16}, flat(4, wide)},
            {"16-bit RGB, sRGB chunk", {PNG_COLOR_TYPE_RGB, 16, false, {}, true}, flat(3, wide)},
            {"16-bit RGB, sRGB's gamma", {PNG_COLOR_TYPE_RGB, 16, false, 0.45455}, flat(3, wide)},
        };
        std::vector<std::uint8_t> classic;
        std::optional<YuvFrame> fit;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(grey) + ", " + c.name);
            std::vector<std::uint16_t> samples = c.samples;
            if (c.storage.colourType == PNG_COLOR_TYPE_RGBA) {
                for (std::size_t i = 3; i < samples.size(); i += 4) samples[i] = 65535;
            }
            const std::string file = dir.file("grey.png");
            WriteFile(file, testing::WriteTestPng(kSide, kSide, c.storage, samples));

            const KeptRows rows = RowsOf(velmora::testing::ReadFile(file));
            EXPECT_EQ(rows.rgb, std::vector<std::uint8_t>(kSide * kSide * 3, grey));
            const std::vector<std::uint8_t> stretched = StretchPicture(file, kEncoderFrame);
            const YuvFrame frame = StretchToYuvFrame(file, kEncoderFrame);
            if (classic.empty()) {
                classic = stretched;
                fit = frame;
                const testing::RgbPicture shown = testing::DecodeTestJpeg(classic);
                EXPECT_EQ(ColourDistance(shown.at(360, 288), {grey, grey, grey}), 0);
            }
            EXPECT_EQ(stretched, classic);
            EXPECT_EQ(frame.luma, fit->luma);
            EXPECT_EQ(frame.blue, fit->blue);
            EXPECT_EQ(frame.red, fit->red);
        }
        // libpng takes sRGB as the power 2.2 of linear light; its gamma tables round.
        const auto linear =
            static_cast<std::uint16_t>(std::lround(std::pow(grey / 255.0, 2.2) * 65535));
        const KeptRows rows = RowsOf(testing::WriteTestPng(
            kSide, kSide, {PNG_COLOR_TYPE_RGB, 16, false, 1.0}, flat(3, linear)));
        for (const std::uint8_t sample : rows.rgb) EXPECT_LE(std::abs(sample - grey), 1);
    }
}

// The rows go to the taker as they are decoded: a file whose header claims 10,000 x 10,000
// pixels but that holds three rows hands those three over before it is refused, and nothing
// of the claimed size is ever allocated (it would be 300 MB). A picture of a side's full
// length is read whole.
TEST(ReadPngRows, HandsEachRowOverAsSoonAsItIsDecoded) {
    constexpr std::uint32_t kClaimed = 10'000;
    KeptRows rows;
    EXPECT_THROW(
        ReadPngRows(PngClaiming(kClaimed, kClaimed, 3 * (1 + 3 * kClaimed)), "p.png", rows), Error);
    EXPECT_EQ(rows.width, static_cast<int>(kClaimed));
    EXPECT_EQ(rows.height, static_cast<int>(kClaimed));
    EXPECT_EQ(rows.rowsAdded, 3);
    EXPECT_EQ(rows.rgb, std::vector<std::uint8_t>(3 * 3 * kClaimed, 0));

    const std::uint32_t tallest = kLargestPngSide;
    const KeptRows tall = RowsOf(PngClaiming(1, tallest, tallest * (1 + 3)));
    EXPECT_EQ(tall.width, 1);
    EXPECT_EQ(tall.rowsAdded, static_cast<int>(tallest));
}

// Whatever byte of a file is damaged, or wherever it is cut, it is read whole or refused with
// a reason; never is a byte read past its end (the memory checkers watch this test).
TEST(ReadPngRows, ReadsOrRefusesAFileDamagedAnywhere) {
    using testing::PngStorage;
    for (const PngStorage& storage :
         {PngStorage{PNG_COLOR_TYPE_RGBA, 16, true}, PngStorage{PNG_COLOR_TYPE_RGB, 8, false}}) {
        const std::vector<std::uint8_t> whole = SpreadPng(storage, 11, 7);
        std::vector<std::vector<std::uint8_t>> damaged;
        for (std::size_t at = 0; at < whole.size(); ++at) {
            damaged.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at));
            damaged.push_back(whole);
            damaged.back()[at] ^= 0x41;
        }
        for (const std::vector<std::uint8_t>& png : damaged) {
            KeptRows rows;
            try {
                ReadPngRows(png, "p.png", rows);
                EXPECT_EQ(rows.rowsAdded, rows.height);
            } catch (const Error& e) {
                EXPECT_TRUE(
                    std::string(e.what()).starts_with("Cannot read the PNG picture p.png: "))
                    << e.what();
            }
        }
    }
}

TEST(StretchPicture, TellsJpegFromPngByTheFirstBytesNotTheName) {
    TempDir dir;
    const std::vector<std::uint8_t> jpeg = testing::QuadrantJpeg(kPictureWidth, kPictureHeight);
    const std::vector<std::uint8_t> png = QuadrantPng(PngKind::Rgb);
    struct Case {
        std::string name;
        // A reference, so `jpeg` and `png` must outlive the table; both are declared before it in
        // the same test.
        const std::vector<std::uint8_t>& bytes;
        // Made by the route for the real format, so a file sent down the wrong route by its
        // extension cannot match.
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {
        {"jpeg.png", jpeg, StretchJpeg(jpeg, "j", kEncoderFrame)},
        {"jpeg", jpeg, StretchJpeg(jpeg, "j", kEncoderFrame)},
        {"png.jpg", png, StretchPng(png, "p", kEncoderFrame)},
        {"png.JPEG", png, StretchPng(png, "p", kEncoderFrame)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.file(c.name), c.bytes);
        EXPECT_EQ(StretchPicture(dir.file(c.name), kEncoderFrame), c.expected);
    }
}

TEST(StretchPicture, RefusesWhatIsNoPictureNamingTheFile) {
    TempDir dir;
    struct Case {
        std::string name;
        std::string bytes;
        // Holds {} where the path belongs, since the temporary directory's path is known only when
        // the test runs.
        std::string told;
    };
    // The bytes quoted are the first two of each file: 0x42 0x6F is "Bo" and 0x47 0x49 is "GI".
    // The empty file has none to quote and so has a wording of its own.
    const Case cases[] = {
        {"notes.txt", "Boot logo: white on blue\n",
         "Cannot read the picture {}: it is neither a JPEG nor a PNG picture (it starts with 0x42 "
         "0x6F)"},
        {"empty.jpg", "",
         "Cannot read the picture {}: it is neither a JPEG nor a PNG picture (it "
         "is empty)"},
        {"gif.png", "GIF89a",
         "Cannot read the picture {}: it is neither a JPEG nor a PNG picture "
         "(it starts with 0x47 0x49)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        WriteFile(path, c.bytes);
        std::string expected = c.told;
        // Replaces the two characters of the placeholder. Each text must contain one, because find
        // would otherwise return npos and replace would throw.
        expected.replace(expected.find("{}"), 2, path);
        try {
            StretchPicture(path, kEncoderFrame);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
    try {
        StretchPicture(dir.file("none.png"), kEncoderFrame);
        ADD_FAILURE() << "accepted a missing file";
    } catch (const Error& e) {
        // Only the path is looked for here; the rest of the message for a file that cannot be
        // opened is left open.
        EXPECT_NE(std::string(e.what()).find(dir.file("none.png")), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace velmora::logo
