// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brandgui/GuiDetection.h"
#include "brandgui/GuiInstall.h"
#include "common/ByteOrder.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ImageLayout.h"
#include "firmware/tests/support/ChunkFixture.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::brandgui {
namespace {

using testing::ReadFile;
using testing::SamplePath;
using testing::WriteFile;

// The whole payload of the resource, not the slot's part of it: a GUI starts at slotOffset within
// it. The slot must name a carried resource, because the lookup result is dereferenced at once.
std::span<const std::uint8_t> PackageOf(const GuiChunk& slot) {
    return payloads::FindResource(payloads::EmbeddedResources(), payloads::kResourceType,
                                  slot.resourceName)
        ->payload();
}

std::string SampleOf(Layout layout) {
    return SamplePath(layout == Layout::A0000 ? "alpha" : "beta");
}

// Each of the nine installs changes exactly the slot's bytes, leaves a GUI chunk whose CRC
// holds and that the detection reports, and does the same the second time.
TEST(GuiInstall, EachCarriedGuiReplacesExactlyItsSlot) {
    for (const GuiChunk& slot : kGuiChunks) {
        SCOPED_TRACE(std::string(NameOf(slot.brand)) + " " + std::string(slot.resourceName));
        const std::vector<std::uint8_t> old = ReadFile(SampleOf(slot.layout));
        const std::vector<std::uint8_t> installed =
            BytesWithGuiInstalled(old, PackageOf(slot), slot);
        ASSERT_EQ(installed.size(), old.size());
        const std::size_t at = firmware::GuiChunkAt(slot.layout);
        for (std::size_t i = 0; i < old.size(); ++i) {
            const bool inSlot = i >= at && i < at + slot.byteCount;
            const std::uint8_t expected =
                inSlot ? PackageOf(slot)[slot.slotOffset + i - at] : old[i];
            ASSERT_EQ(installed[i], expected) << "byte " << i;
        }
        const firmware::Image image = firmware::fixture::ImageOf(installed);
        EXPECT_EQ(firmware::ComputeChunkCrc(image, static_cast<std::uint32_t>(at)), slot.CRC);
        EXPECT_EQ(DetectedBrand(image, slot.layout), slot.brand);
        EXPECT_EQ(GuiStatusLine(image, slot.layout, slot.dateLabel),
                  "ScriptGUI Version = " + std::string(slot.Version) +
                      "  CRC = " + firmware::CrcHex(slot.CRC) + std::string(slot.dateLabel) +
                      std::string(slot.Date));
        EXPECT_EQ(BytesWithGuiInstalled(installed, PackageOf(slot), slot), installed);
    }
}

TEST(GuiInstall, AShorterGuiKeepsTheTailOfTheOldOne) {
    const GuiChunk& starsat = *FindGuiChunk(Layout::A0000, Brand::Starsat);
    const GuiChunk& condor = *FindGuiChunk(Layout::A0000, Brand::Condor);
    const auto withStarsat =
        BytesWithGuiInstalled(ReadFile(SampleOf(Layout::A0000)), PackageOf(starsat), starsat);
    const auto withCondor = BytesWithGuiInstalled(withStarsat, PackageOf(condor), condor);
    EXPECT_TRUE(std::equal(withCondor.begin() + 0xABCC0, withCondor.begin() + 0xB0000,
                           withStarsat.begin() + 0xABCC0));
    EXPECT_EQ(ReadBigEndian(withCondor, 0xA0004), 0xBCB0u);
    EXPECT_EQ(DetectedBrand(firmware::fixture::ImageOf(withCondor), Layout::A0000), Brand::Condor);
}

TEST(GuiInstall, AFileEndingBeforeTheSlotIsLengthenedToItsEnd) {
    const GuiChunk& fte = *FindGuiChunk(Layout::F0000, Brand::Fte);
    const std::vector<std::uint8_t> old = ReadFile(SampleOf(Layout::F0000));
    const std::vector<std::uint8_t> cut(old.begin(), old.begin() + 0xE0000);
    const auto installed = BytesWithGuiInstalled(cut, PackageOf(fte), fte);
    ASSERT_EQ(installed.size(), 0xF0000u + fte.byteCount);
    EXPECT_TRUE(std::all_of(installed.begin() + 0xE0000, installed.begin() + 0xF0000,
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(GuiStatusLine(firmware::fixture::ImageOf(installed), Layout::F0000).substr(0, 25),
              "ScriptGUI Version = 0.0.0");
}

// What fails leaves the firmware file byte for byte as it was.
TEST(GuiInstall, FailuresLeaveTheFileAsItWas) {
    const testing::TempDir dir;
    const std::string file = dir.file("fw.bin");
    const std::vector<std::uint8_t> old = ReadFile(SampleOf(Layout::F0000));
    WriteFile(file, old);
    const GuiChunk& condor = *FindGuiChunk(Layout::F0000, Brand::Condor);

    const auto shortPackage = PackageOf(condor).first(condor.byteCount - 1);
    EXPECT_THROW(InstallGui(file, shortPackage, condor, file), Error);
    EXPECT_EQ(ReadFile(file), old);
    {
        const ScopedReplaceFault fault(
            [](ReplaceStep step, std::size_t) { return step == ReplaceStep::Rename ? EIO : 0; });
        EXPECT_THROW(InstallGui(file, PackageOf(condor), condor, file), Error);
    }
    EXPECT_EQ(ReadFile(file), old);

    // Written elsewhere, the firmware file stays as it was and the other file gets the GUI.
    InstallGui(file, PackageOf(condor), condor, dir.file("out.bin"));
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(ReadFile(dir.file("out.bin")), BytesWithGuiInstalled(old, PackageOf(condor), condor));
}

}  // namespace
}  // namespace velmora::brandgui
