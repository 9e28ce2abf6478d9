// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "brandgui/DonorGui.h"
#include "brandgui/GuiDetection.h"
#include "common/ByteOrder.h"
#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageLayout.h"
#include "firmware/tests/support/ChunkFixture.h"

namespace velmora::brandgui {
namespace {

firmware::Image Sample(const std::string& family) {
    firmware::Image image;
    image.CurrentFirmwareFile = testing::SamplePath(family);
    firmware::LoadImage(image, image.CurrentFirmwareFile);
    return image;
}

// The beta sample carries Starsat at 0xF0000, gamma Condor.
TEST(DonorGui, TheDonorsChunkFillsTheRoomOfTheF0000Layout) {
    const firmware::Image target = Sample("gamma");
    const firmware::Image donor = Sample("beta");
    const std::vector<std::uint8_t> bytes = ImageWithDonorGui(target, donor, Layout::F0000);
    const std::uint32_t chunkSize = ReadBigEndian(donor.ImageBuffer, 0xF0004) + 16;
    EXPECT_TRUE(std::equal(bytes.begin() + 0xF0000, bytes.begin() + 0xF0000 + chunkSize,
                           donor.ImageBuffer.begin() + 0xF0000));
    EXPECT_TRUE(std::all_of(bytes.begin() + 0xF0000 + chunkSize, bytes.begin() + 0xFFFD4,
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(
        std::equal(bytes.begin() + 0xFFFD4, bytes.end(), target.ImageBuffer.begin() + 0xFFFD4));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 0xF0000, target.ImageBuffer.begin()));
    EXPECT_EQ(DetectedBrand(firmware::fixture::ImageOf(bytes), Layout::F0000), Brand::Starsat);
}

TEST(DonorGui, InTheA0000LayoutOnlyTheChunkIsWritten) {
    const firmware::Image target = Sample("alpha");
    // A donor of the same layout with another GUI: the chunk moved from 0xA0000 of a
    // copy whose GUI chunk is shorter than the target's.
    firmware::Image donor = Sample("alpha");
    const std::uint32_t length = 0x2000;
    WriteBigEndian(donor.ImageBuffer, 0xA0004, length);
    WriteBigEndian(donor.ImageBuffer, 0xA000C,
                   firmware::CrcOf(std::span(donor.ImageBuffer).subspan(0xA0010, length)));
    const std::vector<std::uint8_t> bytes = ImageWithDonorGui(target, donor, Layout::A0000);
    EXPECT_TRUE(std::equal(bytes.begin() + 0xA0000, bytes.begin() + 0xA0000 + length + 16,
                           donor.ImageBuffer.begin() + 0xA0000));
    EXPECT_TRUE(std::equal(bytes.begin() + 0xA0000 + length + 16, bytes.end(),
                           target.ImageBuffer.begin() + 0xA0000 + length + 16));
}

TEST(DonorGui, RefusesDonorsThatWouldNotMakeAWorkingImage) {
    const firmware::Image target = Sample("gamma");
    struct Case {
        std::string name;
        std::string family;
        Layout layout;
        void (*damage)(firmware::Image&);
        std::string told;
    };
    const Case cases[] = {
        {"not a firmware image", "beta", Layout::F0000,
         [](firmware::Image& d) { d.ImageBuffer[0x10] = 'B'; }, "not a firmware image"},
        {"another layout", "alpha", Layout::F0000, [](firmware::Image&) {},
         "no GUI chunk of this layout"},
        {"a damaged GUI chunk", "beta", Layout::F0000,
         [](firmware::Image& d) { d.ImageBuffer[0xF0200] ^= 1; }, "CRC does not hold"},
        {"a chunk larger than the room", "beta", Layout::F0000,
         [](firmware::Image& d) {
             const std::uint32_t length = 65'492 - 16 + 1;
             WriteBigEndian(d.ImageBuffer, 0xF0004, length);
             WriteBigEndian(d.ImageBuffer, 0xF000C,
                            firmware::CrcOf(std::span(d.ImageBuffer).subspan(0xF0010, length)));
         },
         "does not fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        firmware::Image donor = Sample(c.family);
        c.damage(donor);
        try {
            ImageWithDonorGui(target, donor, c.layout);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
        }
    }
}

// The CRC does not cover a chunk's Id and Offset: a donor whose GUI chunk names no next
// chunk (Offset 0) or another Id would cut the target's chain short at its GUI chunk. The
// target keeps its own, so its chain still reaches every chunk behind.
TEST(DonorGui, TheTargetKeepsItsOwnIdAndOffset) {
    for (const auto& [targetFamily, donorFamily, layout] :
         {std::tuple{"gamma", "beta", Layout::F0000},
          std::tuple{"alpha", "alpha", Layout::A0000}}) {
        SCOPED_TRACE(targetFamily);
        const firmware::Image target = Sample(targetFamily);
        firmware::Image donor = Sample(donorFamily);
        const std::uint32_t at = firmware::GuiChunkAt(layout);
        WriteBigEndian(donor.ImageBuffer, at + firmware::kChunkIdAt, 0x12345678);
        WriteBigEndian(donor.ImageBuffer, at + firmware::kChunkOffsetAt, 0);
        const firmware::Image result =
            firmware::fixture::ImageOf(ImageWithDonorGui(target, donor, layout));
        EXPECT_EQ(ReadBigEndian(result.ImageBuffer, at), ReadBigEndian(target.ImageBuffer, at));
        EXPECT_EQ(ReadBigEndian(result.ImageBuffer, at + 8),
                  ReadBigEndian(target.ImageBuffer, at + 8));
        const auto offsets = [](const firmware::Image& image) {
            std::vector<std::uint32_t> chain;
            for (const firmware::ChunkEntry& entry : firmware::ChunkChain(image)) {
                chain.push_back(entry.offset);
                EXPECT_TRUE(entry.crcOk) << entry.offset;
            }
            return chain;
        };
        EXPECT_EQ(offsets(result), offsets(target));
    }
}

// A donor's chunk that would run into the target's next chunk is refused, however much room
// the layout has.
TEST(DonorGui, ADonorChunkThatRunsIntoTheTargetsNextChunkIsRefused) {
    firmware::Image target = Sample("alpha");
    WriteBigEndian(target.ImageBuffer, 0xA0008, 0x1000);
    firmware::Image donor = Sample("alpha");
    for (const std::uint32_t length : {0x1000u - 16, 0x1000u - 15}) {
        WriteBigEndian(donor.ImageBuffer, 0xA0004, length);
        WriteBigEndian(donor.ImageBuffer, 0xA000C,
                       firmware::CrcOf(std::span(donor.ImageBuffer).subspan(0xA0010, length)));
        if (length + 16 <= 0x1000) {
            EXPECT_NO_THROW(ImageWithDonorGui(target, donor, Layout::A0000));
            continue;
        }
        try {
            ImageWithDonorGui(target, donor, Layout::A0000);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("of 4097 bytes does not fit the 4096 bytes there"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(LayoutForInstall, RefusesWhatNoGuiCanBeInstalledInto) {
    EXPECT_EQ(LayoutForInstall(Sample("alpha")), Layout::A0000);
    EXPECT_EQ(LayoutForInstall(Sample("delta")), Layout::F0000);
    // Delta already uses the 0xF0000 layout. "Script" at 0xA0010 makes the other one hold as well,
    // so there is no single layout to choose.
    firmware::Image both = Sample("delta");
    const std::string script = "Script";
    std::ranges::copy(script, both.ImageBuffer.begin() + 0xA0010);
    firmware::Image neither = Sample("delta");
    // A small 's' is enough to spoil "Script", as the comparison is case-sensitive; then neither
    // layout holds.
    neither.ImageBuffer[0xF0010] = 's';
    const firmware::Image blank;
    for (const firmware::Image* image :
         std::initializer_list<const firmware::Image*>{&both, &neither, &blank}) {
        EXPECT_THROW(LayoutForInstall(*image), Error);
    }
    // Epsilon is checked by its message too, since a bare Error would not show that it was refused
    // for its unsupported layout.
    try {
        LayoutForInstall(Sample("epsilon"));
        ADD_FAILURE() << "a maincodeCS image was accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("its GUI layout is not supported"), std::string::npos);
    }
}

}  // namespace
}  // namespace velmora::brandgui
