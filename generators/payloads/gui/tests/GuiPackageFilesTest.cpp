// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the two package payloads the build wrote and checks every value of the package
// tables on the files' own bytes: headers, CRCs, slots, GUI data and brand marks.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "brandgui/BrandMarks.h"
#include "brandgui/GuiPackages.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"

namespace velmora::brandgui {
namespace {

using firmware::Image;
using firmware::ReadBE32;

// The byte 0x01 followed by "TMS" in ASCII.
constexpr std::array<std::uint8_t, 4> kGuiDataMagic{0x01, 0x54, 0x4D, 0x53};

// Which marks each carried chunk holds; every other mark of its layout must be absent.
struct MarkExpectation {
    // Together with brand this is the key of a row; the same resource name appears once per brand.
    std::string_view resourceName;
    Brand brand;
    std::string_view marks;  // three-letter marks, separated by spaces
};

// Every chunk of kGuiChunks needs a row here, or the marks test stops at that chunk. Marks are
// found by substring search, so the spaces keep the end of one mark and the start of the next from
// reading as a third.
constexpr MarkExpectation kMarkExpectations[] = {
    {"versionh", Brand::Fte, "VVV"},
    {"versionh", Brand::DigiClass, "RRR"},
    {"versionh", Brand::Condor, "D4D VVV AAA"},
    {"versionh", Brand::Starnet, "CCX"},
    {"versionh", Brand::Starsat, "FFF"},
    {"versionhi", Brand::Condor, "TeW"},
    {"versionhi", Brand::DigiClass, "aKa"},
    {"versionhi", Brand::Fte, "AbX"},
    {"versionhi", Brand::Starsat, "Hky"},
};

class GuiPackageFiles : public ::testing::Test {
  protected:
    // Each package file, loaded like a firmware file so the firmware readers apply.
    static const Image& Package(std::string_view resourceName) {
        // The files are loaded once, on first use, and shared by all tests of the process. The
        // transparent comparator std::less<> lets find take a string_view without building a
        // string.
        static const std::map<std::string, Image, std::less<>> packages = [] {
            std::map<std::string, Image, std::less<>> loaded;
            for (const GuiPackage& package : kGuiPackages) {
                // The image is created inside the map and filled there, so no loaded buffer has to
                // be copied in.
                Image& image = loaded[std::string(package.resourceName)];
                firmware::LoadImage(image, std::string(VELMORA_PAYLOAD_DIR) + "/" +
                                               std::string(package.resourceName) + ".bin");
            }
            return loaded;
        }();
        // The name must be one of kGuiPackages, because the result of find is used without a test
        // for end.
        return packages.find(resourceName)->second;
    }

    static std::span<const std::uint8_t> ChunkBytes(const GuiChunk& chunk) {
        // The span points into the static package, so it stays valid after the call. It covers the
        // header and the GUI data but not the zero fill behind them in the slot.
        return std::span(Package(chunk.resourceName).ImageBuffer)
            .subspan(chunk.slotOffset, ChunkSize(chunk));
    }

    static std::string Label(const GuiChunk& chunk) {
        return std::string(chunk.resourceName) + " slot " + std::to_string(chunk.slotOffset);
    }
};

// A text field: the text, a zero byte, then 0xFF up to its 16 bytes.
void ExpectTextField(std::span<const std::uint8_t> field, std::string_view text) {
    // The text may have at most 15 characters, so that its zero byte still fits. "ScriptGUI" has
    // 9: the zero is at index 9 and 0xFF fills indexes 10 to 15.
    ASSERT_EQ(field.size(), 16u);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(field.data()), text.size()), text);
    EXPECT_EQ(field[text.size()], 0) << "no zero byte after " << text;
    EXPECT_TRUE(std::all_of(field.begin() + text.size() + 1, field.end(),
                            [](std::uint8_t b) { return b == 0xFF; }))
        << "padding after " << text;
}

TEST_F(GuiPackageFiles, HaveThePayloadSizes) {
    for (const GuiPackage& package : kGuiPackages) {
        SCOPED_TRACE(package.resourceName);
        EXPECT_EQ(Package(package.resourceName).ImageLength, package.payloadSize);
    }
}

TEST_F(GuiPackageFiles, EveryChunkHeaderHoldsItsTableValues) {
    for (const GuiChunk& chunk : kGuiChunks) {
        SCOPED_TRACE(Label(chunk));
        const Image& package = Package(chunk.resourceName);
        const std::uint64_t at = chunk.slotOffset;
        // The numeric fields are big-endian words in the first 16 bytes; three text fields of 16
        // bytes follow, then 64 reserved bytes, which puts the GUI data at offset 128.
        EXPECT_EQ(ReadBE32(package, at), 0x0EF10100u);
        EXPECT_EQ(ReadBE32(package, at + 4), chunk.Length);
        EXPECT_EQ(ReadBE32(package, at + 8), 0x00010000u);
        EXPECT_EQ(ReadBE32(package, at + 12), chunk.CRC);

        const auto bytes = ChunkBytes(chunk);
        ExpectTextField(bytes.subspan(16, 16), "ScriptGUI");
        ExpectTextField(bytes.subspan(32, 16), chunk.Version);
        ExpectTextField(bytes.subspan(48, 16), chunk.Date);
        EXPECT_TRUE(std::all_of(bytes.begin() + 64, bytes.begin() + 128, [](std::uint8_t b) {
            return b == 0xFF;
        })) << "Reserved is not all 0xFF";
    }
}

TEST_F(GuiPackageFiles, EveryChunkCrcCoversItsBytesFromTheName) {
    for (const GuiChunk& chunk : kGuiChunks) {
        SCOPED_TRACE(Label(chunk));
        // The CRC field at offset 12 lies before the covered range, so the check needs no blanking
        // of the stored value. Length counts the same range: a chunk of 1000 bytes has Length 984.
        const auto covered = ChunkBytes(chunk).subspan(16);
        ASSERT_EQ(covered.size(), chunk.Length);
        // Comparing the hex texts makes a failure print both CRCs in readable form.
        EXPECT_EQ(firmware::CrcHex(firmware::CrcOf(covered)), firmware::CrcHex(chunk.CRC));
    }
}

TEST_F(GuiPackageFiles, ChunksFillTheirSlotsAndTheRestIsZero) {
    for (const GuiPackage& package : kGuiPackages) {
        SCOPED_TRACE(package.resourceName);
        const auto payload =
            std::span(Package(package.resourceName).ImageBuffer).first(package.payloadSize);
        std::uint32_t chunkBytes = 0;
        for (const GuiChunk& chunk : kGuiChunks) {
            if (chunk.resourceName != package.resourceName) continue;
            SCOPED_TRACE(Label(chunk));
            const auto slot = payload.subspan(chunk.slotOffset, chunk.byteCount);
            EXPECT_TRUE(std::all_of(slot.begin() + ChunkSize(chunk), slot.end(),
                                    [](std::uint8_t b) { return b == 0; }))
                << "bytes after the chunk are not zero";
            // This adds the whole slot, fill included, and not the chunk's own size: slots of 600
            // and 400 bytes account for a payload of 1000.
            chunkBytes += chunk.byteCount;
        }
        EXPECT_EQ(chunkBytes, package.payloadSize) << "bytes outside every slot";
    }
}

TEST_F(GuiPackageFiles, UncompressedGuiDataBeginsWithTheTmsMagic) {
    for (const GuiChunk& chunk : kGuiChunks) {
        // An inflatedSize of 0 marks a chunk whose GUI data is stored uncompressed; the next test
        // takes the others.
        if (chunk.inflatedSize != 0) continue;
        SCOPED_TRACE(Label(chunk));
        const auto data = ChunkBytes(chunk).subspan(128);
        EXPECT_TRUE(std::equal(kGuiDataMagic.begin(), kGuiDataMagic.end(), data.begin()));
    }
}

TEST_F(GuiPackageFiles, CompressedGuiDataIsOneZlibStreamEndingAtTheChunkEnd) {
    int compressed = 0;
    for (const GuiChunk& chunk : kGuiChunks) {
        if (chunk.inflatedSize == 0) continue;
        ++compressed;
        SCOPED_TRACE(Label(chunk));
        const auto stream = ChunkBytes(chunk).subspan(128);
        // These two bytes are a zlib header for deflate with a 32 KiB window. Read as one
        // big-endian number they must divide by 31: 0x7801 is 30721 = 31 * 991.
        EXPECT_EQ(stream[0], 0x78);
        EXPECT_EQ(stream[1], 0x01);

        // The 64 spare bytes let a slightly too long result show its real size: a stream 10 bytes
        // over still finishes and reports inflatedSize + 10, where an exact buffer would only give
        // an error status.
        std::vector<std::uint8_t> data(chunk.inflatedSize + 64);
        z_stream z{};
        ASSERT_EQ(inflateInit(&z), Z_OK);
        // The cast is needed because next_in is not const by default in zlib; inflate only reads
        // from it.
        z.next_in = const_cast<Bytef*>(stream.data());
        z.avail_in = static_cast<uInt>(stream.size());
        z.next_out = data.data();
        z.avail_out = static_cast<uInt>(data.size());
        // All input and enough output room are given at once, so a single call must finish.
        // Z_STREAM_END is returned only after the Adler-32 trailer has matched.
        const int status = inflate(&z, Z_FINISH);
        const uInt unread = z.avail_in;
        const uLong inflated = z.total_out;
        inflateEnd(&z);

        EXPECT_EQ(status, Z_STREAM_END) << "stream does not end cleanly (Adler-32 included)";
        EXPECT_EQ(unread, 0u) << "stream ends before the chunk's end";
        EXPECT_EQ(inflated, chunk.inflatedSize);
        EXPECT_TRUE(std::equal(kGuiDataMagic.begin(), kGuiDataMagic.end(), data.begin()));
    }
    // Without this count the test would also pass if the table marked no chunk as compressed and
    // the loop skipped them all.
    EXPECT_EQ(compressed, 4);
}

TEST_F(GuiPackageFiles, EachChunkHoldsExactlyItsMarksAndIsDetectedAsItsBrand) {
    for (const GuiChunk& chunk : kGuiChunks) {
        SCOPED_TRACE(Label(chunk));
        const auto expectation =
            std::find_if(std::begin(kMarkExpectations), std::end(kMarkExpectations),
                         [&](const MarkExpectation& e) {
                             return e.resourceName == chunk.resourceName && e.brand == chunk.brand;
                         });
        // This must be fatal, since the lambdas below dereference expectation.
        ASSERT_NE(expectation, std::end(kMarkExpectations));
        const auto bytes = ChunkBytes(chunk);
        auto holds = [&](const BrandMark& mark) {
            // The mark's characters are converted to unsigned before comparing, because char may
            // be signed and a value above 0x7F would then never equal the byte.
            return std::ranges::equal(mark.place.bytes,
                                      bytes.subspan(MarkInChunk(mark), mark.place.bytes.size()),
                                      [](char c, std::uint8_t b) { return std::uint8_t(c) == b; });
        };
        auto expected = [&](const BrandMark& mark) {
            return expectation->marks.find(mark.place.bytes) != std::string_view::npos;
        };

        // The detection tests the marks in table order, so the last hit decides the brand.
        std::optional<Brand> detected;
        // Condor's "versionh" chunk also holds "VVV", the only mark expected in Fte's, so Condor
        // is detected only if a mark of its own hits later in the table. With no hit, detected
        // stays empty and the comparison fails.
        for (const BrandMark& brandMark : kBrandMarks) {
            if (brandMark.layout != chunk.layout) continue;
            SCOPED_TRACE("mark at +" + std::to_string(MarkInChunk(brandMark)));
            EXPECT_EQ(holds(brandMark), expected(brandMark));
            if (holds(brandMark)) detected = brandMark.brand;
        }
        EXPECT_EQ(detected, chunk.brand);
        // This mark is tested outside the loop, so it has no say in the detected brand. Only
        // Condor's "versionh" row expects it.
        if (kFtePreviewHideMark.layout == chunk.layout) {
            EXPECT_EQ(holds(kFtePreviewHideMark), expected(kFtePreviewHideMark)) << "\"AAA\"";
        }
    }
}

}  // namespace
}  // namespace velmora::brandgui
