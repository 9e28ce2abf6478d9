// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "logo/StretchJpeg.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "logo/tests/support/TestJpeg.h"

namespace velmora::logo {
namespace {

// A frame of the window's preview size, not a square and smaller than most pictures.
constexpr FrameSize kPreviewSized{401, 226};

using testing::ColourDistance;
using testing::QuadrantColour;
using testing::QuadrantJpeg;
using testing::StoredAs;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

// What a quality-90 round trip may change in a flat area of colour.
constexpr int kFlatAreaLoss = 10;
// What it may change in a smooth gradient.
constexpr int kGradientLoss = 12;

// A value rising evenly from 0 at the first pixel to 255 at the last.
int Ramp(int at, int length) {
    // A single pixel has no slope, and the division would be by zero, so it gets the middle value.
    // Otherwise the division rounds down: pixel 20 of 40 is 20 * 255 / 39 = 130, and pixel 39 is
    // 255.
    return length == 1 ? 128 : at * 255 / (length - 1);
}

// A picture whose red grows from left to right and whose green grows from top to bottom,
// so that every pixel of a stretched copy tells where in the picture it came from.
std::vector<std::uint8_t> GradientJpeg(int width, int height) {
    return testing::EncodeTestJpeg(width, height, [=](int x, int y) {
        // Red depends on x alone and green on y alone, so a swap of the axes or a shift along one
        // of them shows in its own channel. Blue stays fixed.
        return testing::Colour{static_cast<std::uint8_t>(Ramp(x, width)),
                               static_cast<std::uint8_t>(Ramp(y, height)), 90};
    });
}

// The ramp's value where the centre of frame pixel `at` of `target` pixels falls in a
// picture of `source` pixels: a stretched ramp is still a ramp, cut at its ends.
double StretchedRamp(int at, int target, int source) {
    // Matches the middle value that Ramp gives a single pixel, and keeps the last line from
    // dividing by zero.
    if (source == 1) return 128;
    // Pixel centres lie at half steps, hence the 0.5 added and taken off. Frame pixel 360 of 720
    // over 40 source pixels lands at 360.5 * 40 / 720 - 0.5 = 19.53, a value of 127.7. Pixel 0
    // lands at -0.47 and is held at 0, since a stretch repeats the edge.
    const double centre = std::clamp((at + 0.5) * source / target - 0.5, 0.0, source - 1.0);
    return centre * 255 / (source - 1);
}

// The frame pixels a test looks at along one axis: the edges and eight places between.
std::vector<int> Probes(int length) {
    std::vector<int> probes;
    // The last step would give the length itself, one past the end, so it is cut to the last
    // pixel. A length of 401 gives 0, 50, 100, 150, 200, 250, 300, 350 and 400.
    for (int i = 0; i <= 8; ++i) probes.push_back(std::min(length - 1, i * length / 8));
    return probes;
}

// The marker codes of a JPEG file up to its first scan.
std::vector<int> MarkersBeforeScan(const std::vector<std::uint8_t>& jpeg) {
    std::vector<int> markers;
    std::size_t at = 2;  // past SOI
    // Four bytes must remain, two for the marker and two for its length. The walk also ends,
    // without a complaint, at a byte that does not start a marker.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const int marker = jpeg[at + 1];
        markers.push_back(marker);
        // After the scan header comes compressed data, which has no segment lengths to follow.
        if (marker == 0xDA) break;
        // The length is stored high byte first and counts its own two bytes but not the marker's.
        // A length of 0x00 0x43 is 67, so the walk moves on by 69.
        at += 2 + (std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3]);
    }
    return markers;
}

// The two quantisation tables libjpeg makes for quality 90, in natural order.
std::array<std::array<unsigned, DCTSIZE2>, 2> QualityNinetyTables() {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the compressor is created, because creating it
    // can already report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // jpeg_set_defaults reads the input colour space, so it must be set first; the quality comes
    // last, as the defaults bring tables of their own.
    info.in_color_space = JCS_RGB;
    info.input_components = 3;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    std::array<std::array<unsigned, DCTSIZE2>, 2> tables{};
    for (int t = 0; t < 2; ++t) {
        // The values are copied out, since destroying the compressor frees the tables it owns.
        for (int i = 0; i < DCTSIZE2; ++i) tables[t][i] = info.quant_tbl_ptrs[t]->quantval[i];
    }
    jpeg_destroy_compress(&info);
    return tables;
}

// Checks that a stretched picture is what every stretched picture must be: a baseline,
// three-component YCbCr JPEG with the quality-90 tables.
void ExpectBaselineColourOfQualityNinety(const std::vector<std::uint8_t>& jpeg) {
    const std::vector<int> markers = MarkersBeforeScan(jpeg);
    // Frame headers have the codes 0xC0 to 0xCF, except 0xC4 (Huffman tables), 0xC8 (reserved) and
    // 0xCC (arithmetic conditioning). One such header, and that one being 0xC0, means a baseline
    // file.
    const auto frames = std::count_if(markers.begin(), markers.end(), [](int marker) {
        return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
               marker != 0xCC;
    });
    EXPECT_EQ(frames, 1);
    EXPECT_NE(std::find(markers.begin(), markers.end(), 0xC0), markers.end())
        << "no baseline frame header";

    // The markers tell the coding process; libjpeg's own header reader now tells the colour space
    // and the tables.
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // libjpeg keeps a pointer to these bytes and does not copy them, so they must outlive the
    // decompressor.
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(info.num_components, 3);
    EXPECT_EQ(info.jpeg_color_space, JCS_YCbCr);
    EXPECT_FALSE(info.progressive_mode);
    EXPECT_FALSE(info.arith_code);
    const auto expected = QualityNinetyTables();
    for (int t = 0; t < 2; ++t) {
        // A table that the file did not define stays null and must not be read. A fatal check here
        // leaves only this helper; the calling test goes on.
        ASSERT_NE(info.quant_tbl_ptrs[t], nullptr);
        for (int i = 0; i < DCTSIZE2; ++i) {
            EXPECT_EQ(info.quant_tbl_ptrs[t]->quantval[i], expected[t][i])
                << "table " << t << ", entry " << i;
        }
    }
    jpeg_destroy_decompress(&info);
}

// The width and height are those of the source picture, and the frame is the size it is stretched
// to.
struct SizeCase {
    std::string_view name;
    int width;
    int height;
    FrameSize frame;
};

// Used by both the gradient and the quadrant test. Between them the cases shrink both axes, grow
// both, do one of each and leave the size alone; the single pixel takes the special branches of
// Ramp and StretchedRamp, which both give 128.
const SizeCase kSizeCases[] = {
    {"portrait squeezed into the preview", 1000, 2000, kPreviewSized},
    {"small picture enlarged to the encoder frame", 40, 30, kEncoderFrame},
    {"one axis shrinks, the other grows", 3000, 200, kEncoderFrame},
    {"photograph reduced while decoding", 2400, 1800, kPreviewSized},
    {"picture of the frame's own size", 401, 226, kPreviewSized},
    {"single pixel", 1, 1, kPreviewSized},
};

class StretchJpegTest : public ::testing::Test {
  protected:
    // Returns the path, so a test can write its picture and pass it to StretchJpeg in one
    // expression.
    std::string Write(std::string_view name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = temp_.file(name);
        WriteFile(path, bytes);
        return path;
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's files.
    TempDir temp_;
};

TEST_F(StretchJpegTest, FillsTheWholeFrameWithEachAxisStretchedOnItsOwn) {
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(std::string(c.name));
        const std::vector<std::uint8_t> stretched =
            StretchJpeg(Write("gradient.jpg", GradientJpeg(c.width, c.height)), c.frame);
        ExpectBaselineColourOfQualityNinety(stretched);
        const testing::RgbPicture picture = testing::DecodeTestJpeg(stretched);
        // Fatal, because the probes below are places within a frame of exactly this size.
        ASSERT_EQ(picture.width, c.frame.width);
        ASSERT_EQ(picture.height, c.frame.height);

        // No border, no crop, no kept aspect: each frame pixel shows the picture at the
        // same relative place.
        for (const int y : Probes(c.frame.height)) {
            // Every probe along one axis is paired with every probe along the other, so the
            // corners and edges are compared too.
            for (const int x : Probes(c.frame.width)) {
                const testing::Colour seen = picture.at(x, y);
                const double red = StretchedRamp(x, c.frame.width, c.width);
                const double green = StretchedRamp(y, c.frame.height, c.height);
                EXPECT_NEAR(seen.red, red, kGradientLoss) << "at " << x << ", " << y;
                EXPECT_NEAR(seen.green, green, kGradientLoss) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(StretchJpegTest, KeepsEachQuadrantsColourInItsPlace) {
    for (const SizeCase& c : kSizeCases) {
        // Leaves out the single pixel, which the gradient test still covers.
        if (c.width < 2 || c.height < 2) continue;  // no quadrants to tell apart
        SCOPED_TRACE(std::string(c.name));
        const testing::RgbPicture picture = testing::DecodeTestJpeg(
            StretchJpeg(Write("quadrants.jpg", QuadrantJpeg(c.width, c.height)), c.frame));
        for (const testing::Quadrant& quadrant : testing::kQuadrants) {
            // The middle of each quadrant, far from the borders where the colours blend: in the
            // 401 x 226 preview x is 100 or 300 and y is 56 or 169.
            const int x = c.frame.width / 4 + (quadrant.right ? c.frame.width / 2 : 0);
            const int y = c.frame.height / 4 + (quadrant.bottom ? c.frame.height / 2 : 0);
            EXPECT_LE(ColourDistance(picture.at(x, y), quadrant.colour), kFlatAreaLoss)
                << "quadrant at " << x << ", " << y;
        }
    }
}

// Pictures stored other than as YCbCr all come out as colour JPEGs of the same picture;
// a greyscale one keeps its greys.
TEST_F(StretchJpegTest, TurnsEveryColourSpaceIntoABaselineColourJpeg) {
    // Pairs a name for the failure trace with the way the test picture is stored.
    struct Storage {
        std::string_view name;
        StoredAs storedAs;
    };
    constexpr Storage kStorages[] = {
        {"YCbCr", StoredAs::YCbCr}, {"progressive", StoredAs::Progressive},
        {"RGB", StoredAs::Rgb},     {"greyscale", StoredAs::Grey},
        {"CMYK", StoredAs::Cmyk},   {"YCCK", StoredAs::Ycck},
    };
    for (const auto& [name, storedAs] : kStorages) {
        SCOPED_TRACE(std::string(name));
        const std::vector<std::uint8_t> stretched =
            StretchJpeg(Write("stored.jpg", QuadrantJpeg(64, 48, storedAs)), kPreviewSized);
        // The output must have the same format whatever the input's storage, so a progressive or
        // greyscale source may not show through.
        ExpectBaselineColourOfQualityNinety(stretched);
        const testing::RgbPicture picture = testing::DecodeTestJpeg(stretched);
        for (const testing::Quadrant& quadrant : testing::kQuadrants) {
            const int x = kPreviewSized.width / 4 + (quadrant.right ? kPreviewSized.width / 2 : 0);
            const int y =
                kPreviewSized.height / 4 + (quadrant.bottom ? kPreviewSized.height / 2 : 0);
            // A greyscale file can only give greys: there all three channels are expected to hold
            // the quadrant's green value. The other kinds of storage must give back the quadrant's
            // own colour.
            testing::Colour expected = quadrant.colour;
            if (storedAs == StoredAs::Grey) {
                expected = {quadrant.colour.green, quadrant.colour.green, quadrant.colour.green};
            }
            EXPECT_LE(ColourDistance(picture.at(x, y), expected), kFlatAreaLoss)
                << "quadrant at " << x << ", " << y;
        }
    }
}

TEST_F(StretchJpegTest, ThePictureInMemoryGivesTheSameAsItsFile) {
    const std::vector<std::uint8_t> jpeg = QuadrantJpeg(64, 48);
    // The two calls differ in the name they pass, so equal bytes also show that the name leaves no
    // trace in the result.
    EXPECT_EQ(StretchJpeg(jpeg, "quadrants", kEncoderFrame),
              StretchJpeg(Write("quadrants.jpg", jpeg), kEncoderFrame));
}

// A JPEG whose frame header claims another size than its data holds.
std::vector<std::uint8_t> WithClaimedSize(std::vector<std::uint8_t> jpeg, int width, int height) {
    // Starts past the start marker and stops early enough for the eight bytes after a match to
    // exist. The array is a copy, so the caller's picture stays whole.
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
        // 0xC0 heads a baseline frame and 0xC2 a progressive one, the two kinds the refusal test
        // passes in.
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
            // After the marker come two length bytes and one for the sample precision, then the
            // height and the width, each high byte first. A side of 65000 is 0xFDE8 and is stored
            // as 0xFD, 0xE8.
            jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[at + 6] = static_cast<std::uint8_t>(height);
            jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[at + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    // The test fails here but goes on with the unchanged picture.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The count must not be larger than the number of bytes, as nothing here checks it.
std::vector<std::uint8_t> FirstBytes(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::vector<std::uint8_t> Text(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST_F(StretchJpegTest, RefusesWhatIsNotAWholeJpegNamingTheFile) {
    const std::vector<std::uint8_t> jpeg = QuadrantJpeg(320, 240);
    const std::vector<std::uint8_t> progressive = QuadrantJpeg(320, 240, StoredAs::Progressive);
    // The PNG signature and the start of its first chunk; the first two bytes, 0x89 and 'P'
    // (0x50), are the ones the expected message quotes.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // The reason need only occur somewhere in the message; the start of the message is checked
    // apart from it.
    struct Case {
        std::string_view name;
        std::vector<std::uint8_t> bytes;
        std::string_view reason;
    };
    // 65000 x 65000 is over four thousand million pixels and falls to the pixel limit. The other
    // false sizes, 20000 x 4000 and 9000 x 9000, are 80 and 81 million and pass that limit, so
    // they must be refused because the data does not fill the size claimed.
    const Case cases[] = {
        {"empty.jpg", {}, "Empty input file"},
        {"png.jpg", png, "Not a JPEG file: starts with 0x89 0x50"},
        {"text.jpg", Text("just some words\n"), "Not a JPEG file"},
        {"half.jpg", FirstBytes(jpeg, jpeg.size() / 2), "Premature end of JPEG file"},
        {"no-data.jpg", FirstBytes(jpeg, 700), "Premature end of JPEG file"},
        {"half-progressive.jpg", FirstBytes(progressive, progressive.size() / 2),
         "Premature end of JPEG file"},
        {"only-soi.jpg", {0xFF, 0xD8}, "Premature end of JPEG file"},
        {"too-many-pixels.jpg", WithClaimedSize(jpeg, 65000, 65000),
         "65000 x 65000 pixels, more than the 100000000"},
        {"claims-more-rows.jpg", WithClaimedSize(jpeg, 20000, 4000), "Corrupt JPEG data"},
        {"claims-more-progressive.jpg", WithClaimedSize(progressive, 9000, 9000),
         "Corrupt JPEG data"},
        {"zero-width.jpg", WithClaimedSize(jpeg, 0, 240), "Empty JPEG image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const std::string path = Write(c.name, c.bytes);
        // Taken before the call, because a small file that claims a huge picture must not cost the
        // time of a huge picture.
        const auto started = std::chrono::steady_clock::now();
        try {
            StretchJpeg(path, kEncoderFrame);
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            const std::string text = error.what();
            // Finding the prefix at position 0, with the search held to that position, means that
            // the message starts with it and names the file.
            EXPECT_EQ(text.rfind("Cannot read the JPEG picture " + path + ": ", 0), 0u) << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
}

TEST_F(StretchJpegTest, RefusesAFolderAFifoAndAMissingFileAtOnce) {
    const std::string fifo = temp_.file("fifo.jpg");
    // Opening a FIFO to read normally waits for a writer, and none ever comes here, so a call that
    // opened it before checking its type would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(temp_.path() / "folder.jpg");
    struct Case {
        std::string path;
        std::string_view reason;
    };
    // The message must hold both the path and the reason. For the empty path the first check holds
    // by itself, so only the reason tells there.
    const Case cases[] = {
        {fifo, "not a regular file"},
        {temp_.file("folder.jpg"), "not a regular file"},
        {temp_.file("missing.jpg"), "No such file or directory"},
        {"", "no file name given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            StretchJpeg(c.path, kPreviewSized);
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.path), std::string::npos) << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
    }
}

TEST_F(StretchJpegTest, RefusesAFrameOfNoOrOutsizedSides) {
    const std::string path = Write("quadrants.jpg", QuadrantJpeg(64, 48));
    // Zero on either side, a negative side, and one pixel more than the largest side allowed. The
    // source picture is a good one, so the frame alone is the cause.
    constexpr FrameSize kFrames[] = {{0, 226}, {401, 0}, {-1, 10}, {kLargestFrameSide + 1, 10}};
    for (const FrameSize frame : kFrames) {
        SCOPED_TRACE(std::to_string(frame.width) + " x " + std::to_string(frame.height));
        EXPECT_THROW(StretchJpeg(path, frame), Error);
    }
    // The limit itself is still allowed, and so is a height of one pixel.
    EXPECT_EQ(testing::DecodeTestJpeg(StretchJpeg(path, {kLargestFrameSide, 1})).width,
              kLargestFrameSide);
}

}  // namespace
}  // namespace velmora::logo
