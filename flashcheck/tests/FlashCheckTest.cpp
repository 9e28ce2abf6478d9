// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a changed sample is ready to flash: the untouched sample passes every check, and
// each fault, made with a few bytes, fails the check that looks for it and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "brandgui/GuiInstall.h"
#include "brandgui/GuiPackages.h"
#include "common/ByteOrder.h"
#include "common/testing/TestFiles.h"
#include "decoder/LogoTargets.h"
#include "decoder/tests/DecoderFixture.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkEdit.h"
#include "firmware/CrcRepair.h"
#include "flashcheck/FlashCheck.h"
#include "logo/LogoInsert.h"
#include "mpeg2lib/tests/support/TestStills.h"
#include "payloads/EmbeddedResources.h"

namespace velmora::flashcheck {
namespace {

using Bytes = std::vector<std::uint8_t>;
using firmware::Image;

constexpr std::uint32_t kGammaUserDb = 0x110000;  // gamma's last chunk
constexpr std::uint32_t kGammaGap = 0xE8000;      // between its main code and its GUI

Bytes SampleBytes(std::string_view family) {
    return velmora::testing::ReadFile(velmora::testing::SamplePath(family));
}

// Originals are loaded through here too, so the name in a message doesn't tell which of the two
// sides an image is.
Image ImageOf(const Bytes& bytes) {
    return firmware::ImageOfBytes(bytes, "changed.bin");
}

// The bytes with every CRC of the chain made right again, as fixcrc leaves them.
Bytes Repaired(const Bytes& bytes) {
    return firmware::RepairCrcs(ImageOf(bytes)).bytes;
}

Bytes WithGuiOf(const Bytes& bytes, brandgui::Layout layout, brandgui::Brand brand) {
    const brandgui::GuiChunk& slot = *brandgui::FindGuiChunk(layout, brand);
    const auto package =
        payloads::RequireResource(payloads::EmbeddedResources(), slot.resourceName).payload();
    return brandgui::ImageWithGuiInstalled(ImageOf(bytes), package, slot);
}

// `chunkAt` must be the exact start of a chunk in the image's chain, as the entry found is
// dereferenced without a test. Rows using this need no Repaired either.
Bytes WithPayload(const Bytes& bytes, std::uint32_t chunkAt, const Bytes& payload) {
    const Image image = ImageOf(bytes);
    const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
    const auto chunk = std::ranges::find(chain, chunkAt, &firmware::ChunkEntry::offset);
    return firmware::ImageWithChunkPayload(image, chain, *chunk, payload);
}

// The logo's still cut short after `kept` bytes: the rest of its chunk's payload, its end
// code included, overwritten with `fill`.
void CutStill(Bytes& bytes, const decoder::LogoTarget& logo, std::uint32_t kept,
              std::uint8_t fill) {
    const Image image = ImageOf(bytes);
    const std::uint32_t length = firmware::ReadChunkHeader(image, logo.chunkOffset).Length;
    // Length counts the covered part of the header as well, so that part is taken off to get the
    // payload alone. `kept` must not exceed the payload: the subtraction below is unsigned and
    // would wrap to a huge fill count. The chunk's CRC is stale afterwards, hence the Repaired in
    // the callers.
    const std::uint32_t payload = length - firmware::kChunkCoveredHeaderSize;
    std::fill_n(bytes.begin() + logo.payloadPosition + kept, payload - kept, fill);
}

// The boot logo's chunk with a still of two pictures: its own, then the same again.
Bytes WithTwoPictureBootLogo(const Bytes& bytes) {
    const auto& boot = decoder::LogoTargetOf(decoder::Logo::Boot);
    const Image image = ImageOf(bytes);
    const std::uint32_t length = firmware::ReadChunkHeader(image, boot.chunkOffset).Length;
    const auto first = bytes.begin() + boot.payloadPosition;
    // `end` points at the first byte of the end code, not behind it.
    const auto end = std::search(first, first + length, decoder::kSequenceEndCode.begin(),
                                 decoder::kSequenceEndCode.end());
    // The first copy leaves the end code out and the second takes its four bytes along, so the
    // stream is picture, picture, end code. It still ends properly, which leaves the second
    // picture as the one fault for the logos check to find.
    Bytes twice(first, end);
    twice.insert(twice.end(), first, end + 4);
    return WithPayload(bytes, boot.chunkOffset, twice);
}

// One row of the table. `fault` gets its own copy of the original's bytes and returns the changed
// file. `failing` is compared for equality, so a check that fails without being listed breaks the
// test just as a listed one that passes does.
struct FaultCase {
    const char* what;
    const char* family;
    std::function<Bytes(Bytes)> fault;
    std::vector<std::string> failing;  // the checks that fail, in order
    // The original is the sample cut to this many bytes; 0: the sample whole (the flash's
    // 2 MiB, which no file may pass).
    std::size_t originalSize = 0;
};

const std::vector<FaultCase>& FaultCases() {
    using namespace std::string_literals;
    static const std::vector<FaultCase> cases{
        {"untouched", "gamma", [](Bytes b) { return b; }, {}},
        {"untouched", "alpha", [](Bytes b) { return b; }, {}},
        {"untouched", "beta", [](Bytes b) { return b; }, {}},
        {"untouched", "delta", [](Bytes b) { return b; }, {}},
        {"untouched", "epsilon", [](Bytes b) { return b; }, {}},
        {"a CRC broken",
         "gamma",
         [](Bytes b) {
             // Flipping a bit guarantees a different value whatever the sample stores. Only the
             // stored CRC changes, not the data, and it is left unrepaired on purpose.
             b[kGammaUserDb + firmware::kChunkCrcAt] ^= 0x10;
             return b;
         },
         {"crc"}},
        {"the last chunk pointing on",
         "gamma",
         [](Bytes b) {
             // No repair follows, so the row expects crc to fail together with chain.
             WriteBigEndian(std::span(b), kGammaUserDb + firmware::kChunkOffsetAt, 0x8000);
             return b;
         },
         {"crc", "chain"}},
        {"the last chunk running past the end",
         "gamma",
         [](Bytes b) {
             // Leaves 0x100 bytes from the start of the last chunk, a file of 0x110100 bytes,
             // while the chunk's header still claims its full length.
             b.resize(kGammaUserDb + 0x100);
             return b;
         },
         {"crc", "chain", "size"}},
        {"the file lengthened by a byte",
         "gamma",
         [](Bytes b) {
             // A whole sample already fills the 2 MiB, so this row cuts the original to 0x180000
             // bytes first and the changed file has 0x180001. The outside-chunks check stays quiet
             // because it compares only bytes both files hold.
             b.push_back(0xFF);
             return b;
         },
         {"size"},
         0x180000},
        {"the file cut behind its chunks",
         "gamma",
         [](Bytes b) {
             // From 0x200000 bytes down to 0x1FF000, still well behind the start of the last chunk
             // at 0x110000, so the chain stays intact.
             b.resize(b.size() - 0x1000);
             return b;
         },
         {"size"}},
        {"a bootloader byte changed",
         "gamma",
         [](Bytes b) {
             // The CRCs are repaired after the change so that crc cannot fail as well; the
             // comparison with the original has to catch it.
             b[0x400] ^= 0x01;
             return Repaired(b);
         },
         {"start-up"}},
        {"a main code byte changed",
         "delta",
         [](Bytes b) {
             b[firmware::kMainCodeChunkAt + 0x4000] ^= 0x80;
             return Repaired(b);
         },
         {"start-up"}},
        {"the GUI's name no longer marking its layout",
         "delta",
         [](Bytes b) {
             // The logos of this layout are still checked, since the original keeps the mark, and
             // they still pass; only family may fail.
             b[0xF0000 + firmware::kChunkNameAt] = 'X';
             return Repaired(b);
         },
         {"family"}},
        {"the boot logo replaced by garbage",
         "delta",
         [](Bytes b) {
             const auto& boot = decoder::LogoTargetOf(decoder::Logo::Boot);
             // A fixed pattern keeps the run repeatable: i = 0 gives 11, i = 1 gives 48, and i = 7
             // gives 270, stored as 14.
             for (std::uint32_t i = 0; i < 2000; ++i) {
                 b[boot.payloadPosition + i] = static_cast<std::uint8_t>(i * 37 + 11);
             }
             return Repaired(b);
         },
         {"logos"}},
        {"the radio logo cut in the middle",
         "gamma",
         [](Bytes b) {
             const auto& radio = decoder::LogoTargetOf(decoder::Logo::Radio);
             // Filled with 0xFF here and with 0x00 in the next row, so a cut still is caught with
             // either kind of filler behind it.
             CutStill(b, radio, 6000, 0xFF);
             return Repaired(b);
         },
         {"logos"}},
        {"the radio background cut in the middle",
         "alpha",
         [](Bytes b) {
             const auto& back = decoder::LogoTargetOf(decoder::Logo::RadioBackground);
             CutStill(b, back, 5000, 0x00);
             return Repaired(b);
         },
         {"logos"}},
        {"a carried stand-in GUI installed",
         "delta",
         [](Bytes b) { return WithGuiOf(b, brandgui::Layout::F0000, brandgui::Brand::Condor); },
         {"gui"}},
        {"a carried stand-in GUI installed",
         "alpha",
         [](Bytes b) { return WithGuiOf(b, brandgui::Layout::A0000, brandgui::Brand::Starnet); },
         {"gui"}},
        {"a byte between the chunks changed",
         "gamma",
         [](Bytes b) {
             // Needs no Repaired, as the byte belongs to no chunk.
             b[kGammaGap] ^= 0x01;
             return b;
         },
         {"outside-chunks"}},
        {"a byte between the chunks erased where no chunk lay",
         "gamma",
         [](Bytes b) {
             // Picks 0xFF, or 0x00 if the byte already is 0xFF, so it surely changes. Both values
             // are tolerated where a chunk used to lie or in a GUI's room, and the row shows that
             // they aren't here.
             b[kGammaGap] = b[kGammaGap] == 0xFF ? 0x00 : 0xFF;
             return b;
         },
         {"outside-chunks"}},
        {"the last chunk shrunk, the bytes it frees erased",
         "gamma",
         [](Bytes b) { return WithPayload(b, kGammaUserDb, Bytes(100, 0x5A)); },
         {}},
        {"a smaller boot logo written as the logo replacement writes it",
         "delta",
         [](Bytes b) {
             const decoder::LogoTarget& boot = decoder::LogoTargetOf(decoder::Logo::Boot);
             const Bytes still =
                 velmora::testing::ReadFile(mpeg2lib::testing::SampleStills()[1].stream);
             // Computed in a statement of its own because the next one moves `b` away. The CRC is
             // handed in with the picture, so no Repaired follows, and every check must pass.
             const std::uint32_t crc = firmware::CrcOf(logo::StagingBytes(b, boot, still));
             return logo::BytesWithLogoInserted(std::move(b), boot, still, crc);
         },
         {}},
        {"the boot logo holding two pictures",
         "delta",
         [](Bytes b) { return WithTwoPictureBootLogo(b); },
         {"logos"}},
    };
    return cases;
}

class FlashCheckTest : public decoder::DecoderTest {
  protected:
    std::vector<FlashCheck> Check(const Bytes& bytes, const Bytes& original) {
        return CheckBeforeFlashing(ImageOf(bytes), ImageOf(original), decoder_,
                                   payloads::EmbeddedResources());
    }
};

// Keeps the order of the checks, which the comparison with FaultCase::failing depends on.
std::vector<std::string> Failing(const std::vector<FlashCheck>& checks) {
    std::vector<std::string> names;
    for (const FlashCheck& check : checks) {
        if (!check.passed) names.push_back(check.name);
    }
    return names;
}

TEST_F(FlashCheckTest, EachFaultFailsItsOwnCheck) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(std::string(c.family) + ": " + c.what);
        Bytes original = SampleBytes(c.family);
        // Cut before the fault is applied, so both sides start from the same shortened file.
        if (c.originalSize != 0) original.resize(c.originalSize);
        const std::vector<FlashCheck> checks = Check(c.fault(original), original);
        std::vector<std::string> names;
        for (const FlashCheck& check : checks) names.push_back(check.name);
        // All eight results must be there in this order even when an early one fails: no check
        // stops the ones behind it.
        EXPECT_EQ(names, (std::vector<std::string>{"crc", "chain", "size", "start-up", "family",
                                                   "logos", "gui", "outside-chunks"}));
        EXPECT_EQ(Failing(checks), c.failing);
        EXPECT_EQ(ReadyToFlash(checks), c.failing.empty());
        // Passing checks have to give a reason as well.
        for (const FlashCheck& check : checks) EXPECT_FALSE(check.why.empty()) << check.name;
    }
}

// The reasons name what to act on: the chunk and offset, the stand-in, the bytes.
TEST_F(FlashCheckTest, AFailedCheckSaysWhereAndWhy) {
    const Bytes gamma = SampleBytes("gamma");
    // `name` must be one of the eight reported names, since the result of the search is
    // dereferenced directly.
    const auto why = [&](const Bytes& changed, std::string_view name) {
        const std::vector<FlashCheck> checks = Check(changed, gamma);
        return std::ranges::find(checks, name, &FlashCheck::name)->why;
    };
    Bytes crc = gamma;
    crc[kGammaUserDb + firmware::kChunkCrcAt] ^= 0x10;
    EXPECT_NE(why(crc, "crc").find("\"userdb\" at 0x00110000 stores CRC"), std::string::npos)
        << why(crc, "crc");

    Bytes outside = gamma;
    outside[kGammaGap] ^= 0x01;
    // A neighbour of the byte above, so the two are expected as one range, 0x000E8000 ..
    // 0x000E8001, rather than as two entries.
    outside[kGammaGap + 1] ^= 0x01;
    EXPECT_NE(why(outside, "outside-chunks")
                  .find("2 bytes outside the chunks changed: 0x000E8000 .. 0x000E8001 (2 bytes)"),
              std::string::npos)
        << why(outside, "outside-chunks");

    const Bytes gui = WithGuiOf(gamma, brandgui::Layout::F0000, brandgui::Brand::Starsat);
    EXPECT_NE(why(gui, "gui").find("Velmora's carried Starsat stand-in"), std::string::npos);
    EXPECT_NE(why(gui, "gui").find("a receiver flashed with it has no working menu"),
              std::string::npos);

    // One byte less than 2 MiB: 2097152 - 1 = 2097151, the figure expected in the message.
    Bytes shorter = gamma;
    shorter.pop_back();
    EXPECT_EQ(why(shorter, "size"),
              "the file has 2097151 bytes, the original (the size of the flash) 2097152 bytes: "
              "the file is cut short");
}

// The original's own GUI passes, even where it is one Velmora carries too (the samples are
// made with them), and so does another real GUI it is changed for.
TEST_F(FlashCheckTest, TheOriginalsOwnGuiIsNoStandIn) {
    const Bytes delta = SampleBytes("delta");
    // The same installation fails the gui check in FaultCases, where delta itself is the original.
    // Here the result is on both sides, so the verdict must depend on the original and not on the
    // GUI alone.
    const Bytes withCondor = WithGuiOf(delta, brandgui::Layout::F0000, brandgui::Brand::Condor);
    // delta made with the Condor GUI, checked against itself.
    EXPECT_TRUE(ReadyToFlash(Check(withCondor, withCondor)));
    // Back to the original's GUI after a stand-in was tried.
    const Bytes back = WithGuiOf(withCondor, brandgui::Layout::F0000, brandgui::Brand::DigiClass);
    EXPECT_TRUE(ReadyToFlash(Check(back, delta)));
}

TEST_F(FlashCheckTest, ALineAndASummaryTellTheResult) {
    Bytes gamma = SampleBytes("gamma");
    // Makes room for the byte appended below, which a full 2 MiB sample could not take. The last
    // chunk starts at 0x110000 and the chain survives the cut, as the passing half of the test
    // shows.
    gamma.resize(0x180000);
    Bytes changed = gamma;
    changed.push_back(0xFF);
    // A second fault independent of the size, so the summary has two names to join, in the order
    // of the checks.
    changed[kGammaGap] ^= 0x01;
    const std::vector<FlashCheck> failing = Check(changed, gamma);
    EXPECT_EQ(FlashCheckSummary(failing),
              "not ready to flash: 2 of 8 checks failed (size, outside-chunks)");
    // Index 2 is size, after crc and chain. The 14 characters are "FAILED" (6), two spaces,
    // "size:" (5) and a space; the reason behind them is left to the other tests.
    EXPECT_EQ(FlashCheckLine(failing[2]).substr(0, 14), "FAILED  size: ");
    const std::vector<FlashCheck> passing = Check(gamma, gamma);
    EXPECT_EQ(FlashCheckSummary(passing), "ready to flash: all 8 checks passed");
    EXPECT_EQ(FlashCheckLine(passing[0]), "passed  crc: every CRC of the chain's 6 chunks matches");
}

}  // namespace
}  // namespace velmora::flashcheck
