// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brandgui/BrandMarks.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"
#include "firmware/ImageCheck.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::samples {
namespace {

using namespace std::literals;
using firmware::Image;
using firmware::kChunkHeaderSize;
using firmware::kChunkNameAt;

// The byte tests by which identification tells the families apart, and its rules: each
// rule holds when all its tests do. Rules 6 and 7 start the chunk listing.
struct SignatureTest {
    std::string_view name;
    std::uint32_t at;
    std::string_view bytes;
};
// The sv suffix keeps the closing zero byte in the text. SMC therefore matches only a name that
// ends after "maincodeC", while IMC, without the zero, also matches "maincodeCS".
constexpr SignatureTest kSignatureTests[] = {
    {"S01", 32, "SMT01"},
    {"S03", 32, "SMT03"},
    {"IMC", 0x10010, "maincodeC"},
    {"IMB", 0x10010, "maincodeB"},
    {"SMC", 0x10010, "maincodeC\0"sv},
    {"SMCS", 0x10010, "maincodeCS\0"sv},
    {"SK", 0x100E9, "SK"},
    {"CODE", 0x10080, "CODE"},
    {"GUI-F", 0xF0010, "Script"},
    {"GUI-A", 0xA0010, "Scrip"},
};

struct FamilyRule {
    int order;
    // Names from kSignatureTests, separated by single spaces.
    std::string_view tests;
    std::string_view result;
};
// Several rules can hold for one image: rules 5 and 6 have the same tests, and a match of rule 1,
// 2 or 3 also satisfies rule 7.
constexpr FamilyRule kFamilyRules[] = {
    {1, "S03 IMC SMC SK GUI-F", "Firmware DELTA (ali_3329C)"},
    {2, "S03 IMB GUI-F", "Firmware GAMMA (ali_3329B_dvr_ci)"},
    {3, "S03 SMCS GUI-F", "Firmware EPSILON (ali_3329C New)"},
    {4, "S03 SMC CODE", "Firmware BETA (ali_3329C)"},
    {5, "S01 GUI-A", "Firmware ALPHA (ali_3329B)"},
    {6, "S01 GUI-A", "chunk listing"},
    {7, "S03 GUI-F", "chunk listing"},
};

// The cast matters where char is signed: a byte such as 0xB3 would otherwise compare as a negative
// number and never match. The caller must keep the whole text within ImageBuffer.
bool bytesAt(const Image& image, std::uint32_t at, std::string_view bytes) {
    return std::equal(bytes.begin(), bytes.end(), image.ImageBuffer.begin() + at,
                      [](char expected, std::uint8_t byte) {
                          return static_cast<std::uint8_t>(expected) == byte;
                      });
}

bool signatureHolds(const Image& image, std::string_view name) {
    const auto* test = std::find_if(std::begin(kSignatureTests), std::end(kSignatureTests),
                                    [&](const SignatureTest& t) { return t.name == name; });
    // A name missing from the table fails the test, so a misspelt rule is not mistaken for one
    // that merely does not hold.
    if (test == std::end(kSignatureTests)) {
        ADD_FAILURE() << "unknown signature test " << name;
        return false;
    }
    return bytesAt(image, test->at, test->bytes);
}

bool ruleHolds(const Image& image, const FamilyRule& rule) {
    for (std::size_t begin = 0; begin < rule.tests.size();) {
        // The last name has no space behind it, so find gives npos and the list's size takes its
        // place. "S03 SMCS GUI-F" is cut at 0-3, 4-8 and 9-14; begin then becomes 15 and the loop
        // ends.
        const std::size_t end = std::min(rule.tests.find(' ', begin), rule.tests.size());
        if (!signatureHolds(image, rule.tests.substr(begin, end - begin))) return false;
        begin = end + 1;
    }
    return true;
}

// Collects every rule that holds rather than stopping at the first. The numbers come in table
// order, so FamilyCase::rules must list them in that order too.
std::vector<int> rulesThatHold(const Image& image) {
    std::vector<int> orders;
    for (const FamilyRule& rule : kFamilyRules) {
        if (ruleHolds(image, rule)) orders.push_back(rule.order);
    }
    return orders;
}

// An empty span counts as erased, so chunks that touch, or a text that fills its field, pass.
bool erased(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0xFF; });
}

// Every mark the GUI detection looks for in the layout whose GUI chunk lies at guiAt.
std::vector<brandgui::BrandMark> marksOfLayout(std::uint32_t guiAt) {
    // Any address other than 0xA0000 counts as the F0000 layout.
    const brandgui::Layout layout =
        guiAt == 0xA0000 ? brandgui::Layout::A0000 : brandgui::Layout::F0000;
    std::vector<brandgui::BrandMark> marks;
    for (const brandgui::BrandMark& brandMark : brandgui::kBrandMarks) {
        if (brandMark.layout == layout) marks.push_back(brandMark);
    }
    // This mark is held outside kBrandMarks, so the loop above does not reach it.
    if (brandgui::kFtePreviewHideMark.layout == layout)
        marks.push_back(brandgui::kFtePreviewHideMark);
    return marks;
}

struct Mark {
    std::uint32_t at;  // in the GUI chunk
    std::string_view bytes;
};

// A logo chunk's flash address and the most payload bytes it may hold, its header not counted.
struct LogoWindow {
    std::uint32_t at;
    std::uint32_t sizeLimit;
};

struct FamilyCase {
    std::string_view family;
    std::vector<int> rules;  // the family's message rule and its listing rule
    // Flash addresses of the chunks, in the order the chain visits them.
    std::vector<std::uint32_t> chain;
    std::uint32_t guiAt;
    std::vector<Mark> marks;
    std::vector<LogoWindow> logos;
};

// These four lists must stay above kFamilies, which copies them while the file's globals are
// initialised from top to bottom.
const std::vector<std::uint32_t> kA0000Chain = {0, 0x10000, 0xA0000, 0xB0000, 0xC0000};
const std::vector<std::uint32_t> kF0000Chain = {0, 0x10000, 0xF0000, 0x100000, 0x108000, 0x110000};
const std::vector<LogoWindow> kRadioBackground = {{0xB0000, 54'000}};
// The two chunks start 0x8000 = 32,768 bytes apart, so a payload of 32,572 leaves 196 bytes for
// the header.
const std::vector<LogoWindow> kBootAndRadioLogos = {{0x100000, 32'572}, {0x108000, 32'572}};

// clang-format off
const std::vector<FamilyCase> kFamilies = {
    {"alpha",   {5, 6}, kA0000Chain, 0xA0000, {{0x183, "VVV"}},               kRadioBackground},
    {"beta",    {4, 7}, kF0000Chain, 0xF0000, {{0xAC, "Hky"}},                kBootAndRadioLogos},
    {"gamma",   {2, 7}, kF0000Chain, 0xF0000, {{0xA1, "TeW"}},                kBootAndRadioLogos},
    {"delta",   {1, 7}, kF0000Chain, 0xF0000, {{0xE2, "aKa"}},                kBootAndRadioLogos},
    {"epsilon", {3, 7}, kF0000Chain, 0xF0000, {{0x12E, "AbX"}},               kBootAndRadioLogos},
};
// clang-format on

void PrintTo(const FamilyCase& c, std::ostream* out) {
    *out << c.family;
}

// Runs every test below once per family, each time on a freshly loaded sample image. The spans it
// hands out point into image_, so they last only as long as the running test.
class SampleImageTest : public ::testing::TestWithParam<FamilyCase> {
  protected:
    void SetUp() override {
        path_ = testing::SamplePath(GetParam().family);
        firmware::LoadImage(image_, path_);
    }

    std::span<const std::uint8_t> bytes(std::uint64_t at, std::uint64_t count) const {
        return std::span(image_.ImageBuffer).subspan(at, count);
    }
    // Length counts from the name field, not from the start of the chunk, so the bytes before the
    // name are added to get the whole chunk.
    std::span<const std::uint8_t> chunkBytes(std::uint32_t at) const {
        return bytes(at, kChunkNameAt + firmware::ReadChunkHeader(image_, at).Length);
    }

    std::string path_;
    Image image_;
};

TEST_P(SampleImageTest, IsAFullFlashImageThatOpenAccepts) {
    // The size is taken from the file on disk, not from the loaded buffer.
    EXPECT_EQ(std::filesystem::file_size(path_), firmware::ImageCapacity);
    EXPECT_TRUE(firmware::ImageCheck(image_));
}

TEST_P(SampleImageTest, ChainVisitsTheLayoutsChunksAndEveryCrcMatches) {
    const auto chain = firmware::ChunkChain(image_);
    std::vector<std::uint32_t> positions;
    for (const auto& entry : chain) {
        positions.push_back(entry.offset);
        EXPECT_TRUE(entry.crcOk) << "chunk " << entry.header.Name << " at " << entry.offset;
    }
    EXPECT_EQ(positions, GetParam().chain);
    // A zero Offset marks the last chunk.
    EXPECT_EQ(chain.back().header.Offset, 0u);
}

TEST_P(SampleImageTest, HeaderPaddingAndUnusedFlashAreErasedBytes) {
    const std::vector<std::uint32_t>& chain = GetParam().chain;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const std::uint32_t at = chain[i];
        const firmware::ChunkHeader header = firmware::ReadChunkHeader(image_, at);
        SCOPED_TRACE(header.Name);
        const std::pair<std::uint32_t, std::size_t> texts[] = {
            {firmware::kChunkNameAt, header.Name.size()},
            {firmware::kChunkVersionAt, header.Version.size()},
            {firmware::kChunkDateAt, header.Date.size()},
        };
        for (const auto& [textAt, length] : texts) {
            // One byte more than the text is skipped for its terminator: a 9-character name leaves
            // the field to be checked from byte 10. The cap keeps the subtraction below from
            // wrapping when the text fills the field.
            const std::size_t used = std::min(length + 1, std::size_t{firmware::kChunkTextSize});
            EXPECT_TRUE(erased(bytes(at + textAt + used, firmware::kChunkTextSize - used)));
        }
        EXPECT_TRUE(erased(
            bytes(at + firmware::kChunkReservedAt, kChunkHeaderSize - firmware::kChunkReservedAt)));

        const std::uint64_t end = std::uint64_t{at} + kChunkNameAt + header.Length;
        // The last chunk has no successor, so its gap runs to the end of the flash.
        const std::uint64_t next = i + 1 < chain.size() ? chain[i + 1] : firmware::ImageCapacity;
        EXPECT_TRUE(erased(bytes(end, next - end))) << "behind the chunk";
    }
}

TEST_P(SampleImageTest, OnlyItsOwnFamilyRulesHold) {
    // Compares the whole list, so an extra rule that holds fails the test just as a missing one
    // does.
    EXPECT_EQ(rulesThatHold(image_), GetParam().rules);
}

// The GUI chunk is the carried chunk of the family's brand, byte for byte, so the GUI
// detection finds its own brand's mark and no other mark of the layout at their places.
TEST_P(SampleImageTest, GuiChunkIsTheCarriedChunkWithItsBrandMark) {
    const std::uint32_t guiAt = GetParam().guiAt;
    const auto chunk = chunkBytes(guiAt);
    const auto packages = payloads::EmbeddedResources();
    const bool carried = std::any_of(packages.begin(), packages.end(), [&](const auto& package) {
        const auto payload = package.payload();
        // Looks for the chunk, header included, as one unbroken run anywhere in a package's
        // payload.
        return std::search(payload.begin(), payload.end(), chunk.begin(), chunk.end()) !=
               payload.end();
    });
    EXPECT_TRUE(carried) << "not found in any carried package";
    EXPECT_EQ(firmware::ReadChunkHeader(image_, guiAt).Name, "ScriptGUI");

    for (const Mark& mark : GetParam().marks) {
        EXPECT_TRUE(bytesAt(image_, guiAt + mark.at, mark.bytes)) << mark.bytes;
    }
    for (const brandgui::BrandMark& other : marksOfLayout(guiAt)) {
        const std::string_view bytes = other.place.bytes;
        // A mark counts as the family's own by its text alone, wherever it lies.
        const bool own = std::any_of(GetParam().marks.begin(), GetParam().marks.end(),
                                     [&](const Mark& m) { return m.bytes == bytes; });
        if (!own) {
            // Here the place is already a flash address, unlike Mark::at, which needs guiAt added.
            EXPECT_FALSE(bytesAt(image_, other.place.at, bytes)) << bytes;
        }
    }
}

// The picture size is read from the three bytes behind the start code, 12 bits each: 720 is 0x2D0
// and 576 is 0x240, so they must read 0x2D0240.
TEST_P(SampleImageTest, LogoPayloadsAreFullSizeStillsWithinTheirWindows) {
    for (const LogoWindow& logo : GetParam().logos) {
        SCOPED_TRACE(logo.at);
        const firmware::ChunkHeader header = firmware::ReadChunkHeader(image_, logo.at);
        // Stops here if there is no payload, because the unsigned subtraction below would wrap for
        // a shorter Length.
        ASSERT_GT(header.Length, kChunkHeaderSize - kChunkNameAt);
        EXPECT_LE(header.Length - (kChunkHeaderSize - kChunkNameAt), logo.sizeLimit);
        const std::uint32_t payload = logo.at + kChunkHeaderSize;
        // Without the sv suffix the text would end at its first zero byte, and the empty view
        // would match anything.
        EXPECT_TRUE(bytesAt(image_, payload, "\x00\x00\x01\xB3"sv));
        // The sequence header's 12-bit width and height: the logo view expects a full
        // 720 x 576 picture.
        EXPECT_EQ(firmware::ReadBE32(image_, payload + 4) >> 8, (720u << 12) | 576u);
        EXPECT_FALSE(bytesAt(image_, payload + 0x60, "TMPG"));
    }
}

// The family becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Families, SampleImageTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& family) { return std::string(family.param.family); });

}  // namespace
}  // namespace velmora::samples
