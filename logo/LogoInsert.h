// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/TableLookup.h"
#include "decoder/LogoTargets.h"
#include "firmware/ImageBuffer.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::logo {

// What replacing one logo works with, besides the logo chunk itself: the picture slot that
// holds the user's picture (its encoder run names the template copy and the batch file),
// and the scratch files of the run.
struct LogoInsertion {
    decoder::Logo logo;
    int pictureSlot;                  // 1 or 2; also the encoder run that serves it
    std::string_view scaledPicture;   // the picture stretched to 720 x 576
    std::string_view encodedPicture;  // the encoder's output
    std::string_view stagingFile;     // the bytes the new CRC covers
};

inline constexpr std::array<LogoInsertion, 3> kLogoInsertions{{
    {decoder::Logo::Boot, 1, "061.jpg", "061.mpg", "123.mpm"},
    {decoder::Logo::Radio, 2, "062.jpg", "062.mpg", "124.mpm"},
    {decoder::Logo::RadioBackground, 2, "062.jpg", "062.mpg", "123.mpm"},
}};

constexpr const LogoInsertion& LogoInsertionOf(decoder::Logo logo) {
    return RowWhere(kLogoInsertions, [logo](const LogoInsertion& row) { return row.logo == logo; });
}

// The placeholder the encoded picture's file holds before the encoder runs; an encoder that
// fails without writing leaves it as it is.
inline constexpr std::string_view kEncoderPlaceholder = "0123456789";

// Refuses what a failed encoding leaves: a non-zero exit status, no output file, the
// untouched placeholder, an empty file, or one that does not begin with an MPEG-2 sequence
// header (00 00 01 B3). Raises velmora::Error with a message naming what went wrong, and
// WrongSizeImage for an output above `sizeLimit`, told from its size before it is read;
// returns the encoded picture otherwise.
std::vector<std::uint8_t> AcceptedEncoding(const std::string& encodedFile, int exitStatus,
                                           std::uint32_t sizeLimit);

// The picture is larger than the logo's window: the receiver would overwrite the next
// chunk. Carries the picture's size and the limit.
class WrongSizeImage : public Error {
  public:
    WrongSizeImage(std::size_t size, std::uint32_t limit);
    std::size_t size;
    std::uint32_t limit;
};

// The 112 bytes the chunk's CRC covers before its picture (name, version, date, reserved),
// followed by the picture: the staging bytes whose CRC becomes the chunk's CRC.
std::vector<std::uint8_t> StagingBytes(std::span<const std::uint8_t> firmware,
                                       const decoder::LogoTarget& target,
                                       std::span<const std::uint8_t> picture);

// The firmware bytes with the picture in the logo's window: the picture at the window's
// start, zero bytes up to the window's end, the chunk's Length bytes 6 and 7 set to
// 112 + n (bytes 4 and 5 kept), its CRC set to `crc`; every other byte kept. A file that
// ends inside the window is lengthened to the window's end. Raises WrongSizeImage for a
// picture above the limit and velmora::Error for a file that ends before the chunk header.
// The firmware is taken by value so that a caller done with it hands it over uncopied.
std::vector<std::uint8_t> BytesWithLogoInserted(std::vector<std::uint8_t> firmware,
                                                const decoder::LogoTarget& target,
                                                std::span<const std::uint8_t> picture,
                                                std::uint32_t crc);

// The bytes InsertLogo writes for the firmware image read under its hold, which must still
// be one of the target's layout: the new CRC computed through the staging file in the
// scratch directory (deleted afterwards), the picture inserted as BytesWithLogoInserted does.
std::vector<std::uint8_t> ImageWithLogoInserted(const scratch::Scratch& scratch,
                                                const firmware::Image& image,
                                                const decoder::LogoTarget& target,
                                                std::span<const std::uint8_t> picture,
                                                std::string_view stagingFile);

// The whole insertion of an accepted encoding into a firmware file: the new CRC computed
// through the staging file in the scratch directory (deleted afterwards), the new content
// written all-or-nothing to `outFile` (the firmware file itself, or another file). The
// firmware file is read as a firmware image is (a regular file of at most 2 MiB).
void InsertLogo(const scratch::Scratch& scratch, const std::string& firmwareFile,
                const decoder::LogoTarget& target, std::span<const std::uint8_t> picture,
                std::string_view stagingFile, const std::string& outFile);

}  // namespace velmora::logo
