// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"
#include "generators/samples/ChunkChainWriter.h"

namespace velmora::samples {
namespace {

using firmware::kChunkHeaderSize;

// Checks that PlaceChunkChain lays planned chunks into flash and refuses plans that do not fit.
// Both tests build the same three-chunk plan with chainOf, varying only the second address and the
// last payload. The first reads the result back through firmware::ChunkChain; the second expects
// an Error for each overrun.
constexpr std::uint32_t kImageSize = 0x3000;

std::vector<PlannedChunk> chainOf(std::uint32_t secondAt, std::size_t lastPayload) {
    return {
        {0x0, 0x11EE0100, "first", "1.0", "2007-1-1", std::vector<std::uint8_t>(0x100, 0x11)},
        {secondAt, 0x22DD0100, "second", "2.0", "2007-2-2", std::vector<std::uint8_t>(7, 0x22)},
        {0x2000, 0x33CC0100, "third", "3.0", "2007-3-3",
         std::vector<std::uint8_t>(lastPayload, 0x33)},
    };
}

TEST(PlaceChunkChain, LinksChunksByOffsetAndSealsEachWithItsCrc) {
    firmware::Image image;
    const auto flash = std::span(image.ImageBuffer).first(kImageSize);
    std::fill(flash.begin(), flash.end(), std::uint8_t{0xFF});
    image.ImageLength = kImageSize;

    PlaceChunkChain(flash, chainOf(0x1000, 0x40));

    const auto chain = firmware::ChunkChain(image);
    ASSERT_EQ(chain.size(), 3u);
    // Offset is the distance to the next chunk, not an address: 0x2000 - 0x1000 gives 0x1000 for
    // the second, and 0 ends the chain.
    const std::uint32_t offsets[] = {0x1000, 0x1000, 0};
    const std::uint32_t lengths[] = {112 + 0x100, 112 + 7, 112 + 0x40};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(chain[i].header.Name);
        EXPECT_EQ(chain[i].header.Offset, offsets[i]);
        EXPECT_EQ(chain[i].header.Length, lengths[i]);
        EXPECT_TRUE(chain[i].crcOk);
    }
    EXPECT_EQ(chain[1].header.Id, 0x22DD0100u);
    EXPECT_EQ(chain[1].header.Version, "2.0");
    EXPECT_EQ(chain[1].header.Date, "2007-2-2");
    EXPECT_EQ(image.ImageBuffer[0x1000 + kChunkHeaderSize + 7], 0xFF);  // past the payload
}

struct OverrunCase {
    std::string_view name;
    std::uint32_t secondAt;
    std::size_t lastPayload;
    std::string_view refused;
};

// The first case leaves 0x2000 - 0x1FF0 = 16 bytes, less than a header. In the second, the next
// chunk starts before "second" does, so "second" is blamed. The third is one byte too long for the
// image.
constexpr OverrunCase kOverruns[] = {
    {"payload runs into the next chunk", 0x1FF0, 0x40, "\"second\" at 0x1FF0"},
    {"chunks out of order", 0x2800, 0x40, "\"second\" at 0x2800"},
    {"last chunk runs past the image", 0x1000, kImageSize - 0x2000 - kChunkHeaderSize + 1,
     "\"third\" at 0x2000"},
};

TEST(PlaceChunkChain, RefusesAChunkThatDoesNotFitItsPlace) {
    for (const OverrunCase& c : kOverruns) {
        SCOPED_TRACE(c.name);
        // Each case gets its own erased buffer, so nothing written by an earlier call can affect
        // it.
        std::vector<std::uint8_t> flash(kImageSize, 0xFF);
        try {
            PlaceChunkChain(flash, chainOf(c.secondAt, c.lastPayload));
            ADD_FAILURE() << "placed";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.refused), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace velmora::samples
