// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "logo/StretchJpeg.h"
#include "logo/StretchPicture.h"
#include "logo/StretchPng.h"
#include "logo/tests/support/TestJpeg.h"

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
    // Zeroing the struct leaves the fields that are not set here, such as flags and libpng's own
    // pointer, at the values libpng expects of a new image.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kPictureWidth;
    image.height = kPictureHeight;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint16_t> wide;
    std::vector<std::uint8_t> colourMap;
    // The map is filled for every kind but handed to libpng only for Palette. Its order is that of
    // kQuadrants, which the pixel indices computed below rely on.
    for (const testing::Quadrant& q : testing::kQuadrants) {
        colourMap.insert(colourMap.end(), {q.colour.red, q.colour.green, q.colour.blue});
    }
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const Colour c = QuadrantColour(x, y, kPictureWidth, kPictureHeight);
            // The same halves that the palette index and the clear quadrant use: in 64 x 48
            // pixels, right begins at x = 32 and bottom at y = 24.
            const bool right = x >= kPictureWidth / 2;
            const bool bottom = y >= kPictureHeight / 2;
            // Each kind appends exactly the components its format below declares, row by row and
            // without padding. A case that pushed more or fewer would shift all later pixels,
            // since libpng is given no count to check against.
            switch (kind) {
                case PngKind::Rgb:
                    pixels.insert(pixels.end(), {c.red, c.green, c.blue});
                    break;
                case PngKind::Grey:
                    // Green alone stands for the brightness; ExpectedColour makes the same choice,
                    // so the two must change together.
                    pixels.push_back(c.green);
                    break;
                case PngKind::Palette:
                    // Counts the quadrants left to right, then top to bottom: the pixel at (40,
                    // 30) is right and bottom, so its index is 2 + 1 = 3. The colours in
                    // kQuadrants must stand in that order.
                    pixels.push_back(static_cast<std::uint8_t>((bottom ? 2 : 0) + (right ? 1 : 0)));
                    break;
                case PngKind::OpaqueAlpha:
                    pixels.insert(pixels.end(), {c.red, c.green, c.blue, 255});
                    break;
                // The clear quadrant keeps its colour under an alpha of 0. The frame is expected
                // to be black there, so a route that merely dropped the alpha channel would show
                // the colour and fail.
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
    // Taken only after the loop, since growing a vector may move its storage and leave an earlier
    // pointer dangling.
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
            // The linear format reads 16-bit components, which were collected in `wide`; `pixels`
            // is empty for this kind.
            buffer = wide.data();
            break;
    }
    png_alloc_size_t size = 0;
    // A first pass without an output buffer only works out the size. The zero for 8-bit conversion
    // keeps Rgb16 at 16 bits, and the zero row stride means that rows follow each other directly.
    if (png_image_write_get_memory_size(image, size, 0, buffer, 0, colours) == 0) {
        throw std::runtime_error(image.message);
    }
    std::vector<std::uint8_t> png(size);
    if (png_image_write_to_memory(&image, png.data(), &size, 0, buffer, 0, colours) == 0) {
        throw std::runtime_error(image.message);
    }
    // The second pass sets `size` to the bytes it really wrote, so the vector is trimmed to the
    // file's own length.
    png.resize(size);
    return png;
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
// signature, the header, a few bytes of picture data (far too few for the claim) and the
// end; with `withData` false the file ends right after the header.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height,
                                      bool withData = true) {
    std::vector<std::uint8_t> png(std::begin(kPngSignature), std::end(kPngSignature));
    std::vector<std::uint8_t> header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, not interlaced
    PutChunk(png, "IHDR", header);
    if (!withData) return png;
    // Even the smallest claim used with data, 64 x 48, needs 48 rows of 1 filter byte and 192
    // colour bytes, 9264 in all, so 64 bytes run out within the first row.
    const std::vector<std::uint8_t> raw(64, 0);
    std::vector<std::uint8_t> packed(compressBound(raw.size()));
    // Goes in as the room available and comes back as the bytes used; without the resize that
    // follows, the chunk would carry unused bytes after the compressed stream.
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
    // XOR with a non-zero value changes the byte whatever it held, so the damage does not depend
    // on how zlib packed the picture.
    damaged[damaged.size() / 2] ^= 0x5A;  // inside the picture data: its CRC no longer holds
    struct Case {
        std::string name;
        std::vector<std::uint8_t> png;
        // When empty, the exact reason is left open and the test asks only that there is one.
        std::string told;  // after "Cannot read the PNG picture p.png: "
    };
    // The first two claims lie above the limit of 100,000,000 pixels: 400,000,000, and
    // 100,001,000, which is over by just 1,000. The third has only 4,000,000 pixels, so that limit
    // does not explain its refusal and no text is fixed for it.
    const Case cases[] = {
        {"header claiming 20,000 x 20,000 pixels", PngClaiming(20'000, 20'000),
         "the picture has 20000 x 20000 pixels, more than the 100000000 a picture may have"},
        {"header claiming 100,001 x 1,000 pixels", PngClaiming(100'001, 1'000),
         "the picture has 100001 x 1000 pixels, more than the 100000000 a picture may have"},
        {"header claiming 4,000,000 x 1 pixels", PngClaiming(4'000'000, 1), ""},
        {"header only", PngClaiming(kPictureWidth, kPictureHeight, false), ""},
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
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining cases still run.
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
