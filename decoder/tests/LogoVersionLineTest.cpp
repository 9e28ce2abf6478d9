// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "common/testing/TestFiles.h"
#include "decoder/LogoVersionLine.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"

namespace velmora::decoder {
namespace {

TEST(LogoVersionLine, ReadsEachLogoChunkOfTheImage) {
    firmware::Image image;
    firmware::LoadImage(image, testing::SamplePath("delta"));
    for (const LogoTarget& target : kLogoTargets) {
        if (target.layout != firmware::Layout::F0000) continue;  // delta carries boot and radio
        const std::string crc =
            firmware::CrcHex(firmware::ReadChunkHeader(image, target.chunkOffset).CRC);
        EXPECT_EQ(
            LogoVersionLine(image, target),
            std::string(target.versionPrefix) + "1.0.0  CRC = " + crc + "  Date = 2007-07-09");
    }

    // Bytes as they stand, the CRC's as hex digits; the line ends at its first zero byte, as
    // the status panel shows it.
    firmware::Image made;
    const std::uint32_t at = LogoTargetOf(Logo::Radio).chunkOffset;
    const std::uint8_t crc[] = {0x0A, 0x0B, 0x0C, 0x0D};
    std::copy(std::begin(crc), std::end(crc), made.ImageBuffer.begin() + at + 12);
    const std::string version = "1.0";
    std::copy(version.begin(), version.end(), made.ImageBuffer.begin() + at + 32);
    const std::string date = "2007-07-09!";
    std::copy(date.begin(), date.end(), made.ImageBuffer.begin() + at + 48);
    EXPECT_EQ(LogoVersionLine(made, LogoTargetOf(Logo::Radio)), " logo_radio Version = 1.0");
    made.ImageBuffer[at + 35] = '.';
    made.ImageBuffer[at + 36] = '1';
    EXPECT_EQ(LogoVersionLine(made, LogoTargetOf(Logo::Radio)),
              " logo_radio Version = 1.0.1  CRC = 0A0B0C0D  Date = 2007-07-09!");
}

}  // namespace
}  // namespace velmora::decoder
