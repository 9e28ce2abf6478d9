// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/LogoInsert.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "brandgui/GuiDetection.h"
#include "common/ByteOrder.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "common/FileReplace.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ImageBuffer.h"
#include "scratch/ScopedScratchFile.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::logo {
namespace {

// Judges what the encoder left behind and puts an accepted picture into its logo chunk in a
// firmware image. AcceptedEncoding turns the output file into picture bytes or raises an error.
// InsertLogo has ChangeFile call ImageWithLogoInserted, which takes the CRC of StagingBytes
// through a scratch file and passes it to BytesWithLogoInserted, where window, Length and CRC are
// patched together. The CRC must come from the same header and picture, since
// BytesWithLogoInserted stores the value it is given.
constexpr std::uint32_t kCoveredHeaderBytes = firmware::kChunkCoveredHeaderSize;
// Of the big-endian Length only its two low bytes are written; the limits keep the new
// length below 65,536.
constexpr std::uint32_t kLengthLowBytesAt = firmware::kChunkLengthAt + 2;

// Two upper-case digits, high half first: 0xB3 gives 11 and 3, so "B3".
std::string Hex(std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

// Guards the fixed-offset reads and writes in the chunk header. A file that ends exactly at the
// header's end passes, as the window behind it can still be added.
void RequireChunkHeader(std::span<const std::uint8_t> firmware, const decoder::LogoTarget& target) {
    if (firmware.size() < target.chunkOffset + firmware::kChunkHeaderSize) {
        throw Error("The firmware file ends before the header of its logo chunk at " +
                    std::to_string(target.chunkOffset) + "; nothing was written");
    }
}

}  // namespace

WrongSizeImage::WrongSizeImage(std::size_t pictureSize, std::uint32_t sizeLimit)
    : Error("Wrong Size Image!! The encoded picture holds " + std::to_string(pictureSize) +
            " bytes, the logo's window " + std::to_string(sizeLimit)),
      size(pictureSize),
      limit(sizeLimit) {}

std::vector<std::uint8_t> AcceptedEncoding(const std::string& encodedFile, int exitStatus,
                                           std::uint32_t sizeLimit) {
    const std::string failed = "The encoder could not encode the picture: ";
    // Checked before the file is looked at, so a partial output of a failed run is not taken for a
    // picture.
    if (exitStatus != 0) {
        throw Error(failed + "it ended with exit status " + std::to_string(exitStatus) +
                    "; the firmware file is unchanged");
    }
    if (::access(encodedFile.c_str(), F_OK) != 0) {
        throw Error(failed + "it wrote no " + encodedFile + "; the firmware file is unchanged");
    }
    // A runaway encoder may have written gigabytes: the size is told before anything is read.
    std::optional<std::vector<std::uint8_t>> read = ReadFileUpTo(encodedFile, sizeLimit);
    // No value means the file is above the limit; its size for the message then comes from the
    // file system, not from loaded bytes.
    if (!read) {
        struct stat status {};
        ::stat(encodedFile.c_str(), &status);
        throw WrongSizeImage(static_cast<std::size_t>(status.st_size), sizeLimit);
    }
    std::vector<std::uint8_t> picture = std::move(*read);
    const std::string_view written(reinterpret_cast<const char*>(picture.data()), picture.size());
    // Must precede the header check: the untouched placeholder would otherwise be reported as a
    // file beginning with 30 31 32 33.
    if (picture.empty() || written == kEncoderPlaceholder) {
        throw Error(failed + encodedFile + " holds no picture; the firmware file is unchanged");
    }
    const auto& header = decoder::kSequenceHeaderCode;
    // The size is compared first, because std::equal would read past the end of a picture shorter
    // than the code.
    if (picture.size() < header.size() ||
        !std::equal(header.begin(), header.end(), picture.begin())) {
        std::string start;
        // Shows at most four bytes, fewer for a shorter file: three bytes 00 00 01 give "00 00
        // 01".
        for (std::size_t i = 0; i < std::min<std::size_t>(4, picture.size()); ++i) {
            if (i > 0) start += ' ';
            start += Hex(picture[i]);
        }
        throw Error(failed + encodedFile + " begins with " + start +
                    ", not with an MPEG-2 sequence header (00 00 01 B3); the firmware file is "
                    "unchanged");
    }
    return picture;
}

std::vector<std::uint8_t> StagingBytes(std::span<const std::uint8_t> firmware,
                                       const decoder::LogoTarget& target,
                                       std::span<const std::uint8_t> picture) {
    RequireChunkHeader(firmware, target);
    // The covered bytes start at the name, behind the CRC and Length fields, so writing those two
    // later does not change what the CRC was taken of.
    const std::size_t covered = target.chunkOffset + firmware::kChunkNameAt;
    std::vector<std::uint8_t> staging(kCoveredHeaderBytes + picture.size());
    std::copy_n(firmware.begin() + covered, kCoveredHeaderBytes, staging.begin());
    std::copy(picture.begin(), picture.end(), staging.begin() + kCoveredHeaderBytes);
    return staging;
}

std::vector<std::uint8_t> BytesWithLogoInserted(std::vector<std::uint8_t> firmware,
                                                const decoder::LogoTarget& target,
                                                std::span<const std::uint8_t> picture,
                                                std::uint32_t crc) {
    if (picture.size() > target.sizeLimit) throw WrongSizeImage(picture.size(), target.sizeLimit);
    RequireChunkHeader(firmware, target);
    std::vector<std::uint8_t> bytes = std::move(firmware);
    const std::size_t windowEnd = std::size_t{target.payloadPosition} + target.sizeLimit;
    // Has to come before the iterator below is taken, since growing the vector may move its bytes.
    if (bytes.size() < windowEnd) bytes.resize(windowEnd, 0);
    const auto window = bytes.begin() + target.payloadPosition;
    // Clears the whole window first, so that no tail of a longer old picture stays behind a
    // shorter new one.
    std::fill(window, window + target.sizeLimit, std::uint8_t{0});
    std::copy(picture.begin(), picture.end(), window);
    // Length counts the covered bytes, not the whole chunk: a picture of 32,572 bytes gives
    // 32,684, written as 7F AC.
    const auto length = static_cast<std::uint32_t>(kCoveredHeaderBytes + picture.size());
    WriteBigEndian(bytes, target.chunkOffset + kLengthLowBytesAt, length, 2);
    WriteBigEndian(bytes, target.chunkOffset + firmware::kChunkCrcAt, crc);
    return bytes;
}

std::vector<std::uint8_t> ImageWithLogoInserted(const scratch::Scratch& scratch,
                                                const firmware::Image& image,
                                                const decoder::LogoTarget& target,
                                                std::span<const std::uint8_t> picture,
                                                std::string_view stagingFile) {
    brandgui::RequireImageOfLayout(image, target.layout);
    std::vector<std::uint8_t> old(image.ImageBuffer.begin(),
                                  image.ImageBuffer.begin() + image.ImageLength);

    // The CRC is taken of the staging file, as the receiver's tools stage it: the bytes it
    // covers, written to the scratch directory and read back.
    const scratch::ScopedScratchFile staging(scratch.Path(stagingFile));
    WriteFileBytes(staging.path(), StagingBytes(old, target, picture));
    const std::uint32_t crc = firmware::CrcOf(ReadFileBytes(staging.path()));
    // The old bytes are given away only here, after StagingBytes has read the header from them.
    return BytesWithLogoInserted(std::move(old), target, picture, crc);
}

void InsertLogo(const scratch::Scratch& scratch, const std::string& firmwareFile,
                const decoder::LogoTarget& target, std::span<const std::uint8_t> picture,
                std::string_view stagingFile, const std::string& outFile) {
    // Refuses an oversized picture before the output file is touched or the firmware read;
    // BytesWithLogoInserted repeats the check for its other callers.
    if (picture.size() > target.sizeLimit) throw WrongSizeImage(picture.size(), target.sizeLimit);
    ChangeFile(outFile, [&] {
        return ImageWithLogoInserted(scratch, firmware::ImageOfFile(firmwareFile), target, picture,
                                     stagingFile);
    });
}

}  // namespace velmora::logo
