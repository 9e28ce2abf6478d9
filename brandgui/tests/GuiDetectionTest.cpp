// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "brandgui/GuiDetection.h"
#include "brandgui/GuiPackages.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ImageLayout.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::brandgui {
namespace {

// A sample image of the layout with the carried GUI of `chunk` written over its GUI slot,
// as an installation writes it.
firmware::Image WithCarriedGui(const GuiChunk& chunk) {
    firmware::Image image;
    firmware::LoadImage(image,
                        testing::SamplePath(chunk.layout == Layout::A0000 ? "alpha" : "beta"));
    const payloads::ResourceImage* package = payloads::FindResource(
        payloads::EmbeddedResources(), payloads::kResourceType, chunk.resourceName);
    const auto slot = package->payload().subspan(chunk.slotOffset, chunk.byteCount);
    std::ranges::copy(slot, image.ImageBuffer.begin() + firmware::GuiChunkAt(chunk.layout));
    return image;
}

TEST(GuiDetection, EveryCarriedGuiIsRecognisedWithItsStatusLine) {
    for (const GuiChunk& chunk : kGuiChunks) {
        SCOPED_TRACE(std::string(chunk.resourceName) + " " + std::string(chunk.Date));
        const firmware::Image image = WithCarriedGui(chunk);
        EXPECT_TRUE(firmware::UsesLayout(image, chunk.layout));
        EXPECT_EQ(DetectedBrand(image, chunk.layout), chunk.brand);
        EXPECT_EQ(GuiStatusLine(image, chunk.layout),
                  "ScriptGUI Version = " + std::string(chunk.Version) + "  CRC = " +
                      firmware::CrcHex(chunk.CRC) + "  date = " + std::string(chunk.Date));
    }
}

TEST(GuiDetection, TheCondorGuiOfTheA0000LayoutCarriesFteMarksYetComesOutCondor) {
    const firmware::Image image = WithCarriedGui(*FindGuiChunk(Layout::A0000, Brand::Condor));
    std::vector<Brand> brands;
    for (const BrandMark& mark : MarksThatHold(image)) brands.push_back(mark.brand);
    EXPECT_EQ(brands, (std::vector<Brand>{Brand::Fte, Brand::Condor}));
    EXPECT_TRUE(MarkHolds(image, kFtePreviewHideMark));
    EXPECT_EQ(DetectedBrand(image, Layout::A0000), Brand::Condor);
}

// DigiClass has two marks in the 0xF0000 layout; carrying both still means DigiClass.
TEST(GuiDetection, BothDigiClassMarksOfTheF0000LayoutMeanDigiClass) {
    firmware::Image image = WithCarriedGui(*FindGuiChunk(Layout::F0000, Brand::DigiClass));
    for (const firmware::BytesAt mark : {firmware::BytesAt{0xF00E2, "aKa"}, {0xF00F3, "RUw"}}) {
        std::ranges::copy(mark.bytes, image.ImageBuffer.begin() + mark.at);
    }
    const std::vector<BrandMark> holding = MarksThatHold(image);
    EXPECT_EQ(holding.size(), 2u);
    EXPECT_TRUE(std::ranges::all_of(
        holding, [](const BrandMark& m) { return m.brand == Brand::DigiClass; }));
    EXPECT_EQ(DetectedBrand(image, Layout::F0000), Brand::DigiClass);
}

TEST(GuiDetection, UnknownBrandsBothLayoutsAndShortVersions) {
    firmware::Image image = WithCarriedGui(*FindGuiChunk(Layout::F0000, Brand::Starsat));
    EXPECT_FALSE(firmware::UsesLayout(image, Layout::A0000));

    // No mark holds once the Starsat mark is changed: no brand, the line stays readable.
    image.ImageBuffer[0xF00AC] = 'h';
    EXPECT_TRUE(MarksThatHold(image).empty());
    EXPECT_EQ(DetectedBrand(image, Layout::F0000), std::nullopt);

    // "Script" at both places: both layouts hold.
    const std::string script = "Script";
    std::ranges::copy(script, image.ImageBuffer.begin() + 0xA0010);
    EXPECT_TRUE(firmware::UsesLayout(image, Layout::A0000));
    EXPECT_TRUE(firmware::UsesLayout(image, Layout::F0000));

    // A zero byte inside the version hides the rest of the line.
    image.ImageBuffer[0xF0020 + 3] = 0;
    EXPECT_EQ(GuiStatusLine(image, Layout::F0000), "ScriptGUI Version = 1.0");
}

}  // namespace
}  // namespace velmora::brandgui
