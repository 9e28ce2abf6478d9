// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder/LogoTargets.h"

namespace velmora::decoder {
namespace {

// These tests hold the marker check to its bounds and the table of logo targets to its own
// arithmetic. CarriesLogoMarker must see four matching bytes at exactly the given offset, inside
// the span it is handed.
TEST(LogoMarker, IsFoundOnlyWhereAllFourBytesLie) {
    std::vector<std::uint8_t> payload(0x80, 0);
    const std::string marker = "TMPG";
    std::copy(marker.begin(), marker.end(), payload.begin() + kLogoMarkerOffset);
    EXPECT_TRUE(CarriesLogoMarker(payload, kLogoMarkerOffset));
    EXPECT_FALSE(CarriesLogoMarker(payload, kLogoMarkerOffset + 1));
    // The span ends after the marker's third byte.
    EXPECT_FALSE(
        CarriesLogoMarker(std::span(payload).first(kLogoMarkerOffset + 3), kLogoMarkerOffset));
    // An offset past the end must give false, though size minus offset would wrap around here.
    EXPECT_FALSE(CarriesLogoMarker(payload, payload.size() + 1));
    payload[kLogoMarkerOffset + 3] = 'g';
    EXPECT_FALSE(CarriesLogoMarker(payload, kLogoMarkerOffset));
}

// The marker is tested in the firmware image at the logo's payload offset 0x60.
TEST(LogoTargets, TestTheMarkerInsideEachPayload) {
    for (const LogoTarget& target : kLogoTargets) {
        EXPECT_EQ(target.payloadPosition, target.chunkOffset + 0x80);
        EXPECT_EQ(target.markerAt(), target.payloadPosition + kLogoMarkerOffset);
        EXPECT_LE(target.sizeLimit, target.bytesTaken);
        // Comparing addresses proves that the lookup returns the table's own entry.
        EXPECT_EQ(&LogoTargetOf(target.logo), &target);
    }
}

}  // namespace
}  // namespace velmora::decoder
