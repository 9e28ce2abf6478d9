// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/StretchPicture.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/Error.h"
#include "common/FileIo.h"
#include "logo/PictureStretch.h"
#include "logo/StretchPng.h"

namespace velmora::logo {
namespace {

// Every JPEG file opens with the start-of-image marker.
constexpr std::uint8_t kJpegSignature[2] = {0xFF, 0xD8};

template <std::size_t N>
bool OpensWith(const std::vector<std::uint8_t>& bytes, const std::uint8_t (&signature)[N]) {
    // The length is tested first because std::equal reads N bytes from `bytes` whatever its size;
    // a file shorter than the signature never matches.
    return bytes.size() >= N && std::equal(signature, signature + N, bytes.begin());
}

std::string FirstBytes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return "it is empty";
    std::string told = "it starts with";
    // A file of a single byte shows just that one; a file opening with "GI" gives "it starts with
    // 0x47 0x49".
    for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 2); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, " 0x%02X", bytes[i]);
        told += hex;
    }
    return told;
}

// The bytes of the file or input, at most kLargestPictureFile of them.
std::vector<std::uint8_t> BytesOf(const PictureFile& picture) {
    std::optional<std::vector<std::uint8_t>> bytes =
        picture.descriptor
            ? ReadDescriptorUpTo(*picture.descriptor, kLargestPictureFile, picture.name)
            : ReadFileUpTo(picture.name, kLargestPictureFile);
    if (!bytes) {
        throw Error("Cannot read the picture " + picture.name + ": the " +
                    (picture.descriptor ? "input" : "file") + " is larger than " +
                    std::to_string(kLargestPictureFile >> 20) + " MiB");
    }
    // `*bytes` is an lvalue inside the optional, so without the move the whole picture would be
    // copied on return.
    return std::move(*bytes);
}

}  // namespace

void ReadPictureRows(const PictureFile& picture, FrameSize least, PictureRows& rows) {
    const std::string& fileName = picture.name;
    // `loaded` has to outlive `bytes`, which only refers to the contents it holds.
    const PictureFile loaded = LoadedPicture(picture);
    const std::vector<std::uint8_t>& bytes = *loaded.contents;
    if (OpensWith(bytes, kPngSignature)) return ReadPngRows(bytes, fileName, rows);
    if (OpensWith(bytes, kJpegSignature)) return ReadJpegRows(bytes, fileName, least, rows);
    throw Error("Cannot read the picture " + fileName +
                ": it is neither a JPEG nor a PNG picture (" + FirstBytes(bytes) + ")");
}

PictureFile LoadedPicture(const PictureFile& picture) {
    // Contents already in memory come before descriptor and name, so a picture loaded earlier is
    // not read a second time.
    if (picture.contents) return picture;
    PictureFile loaded(picture.name);
    loaded.contents = std::make_shared<const std::vector<std::uint8_t>>(BytesOf(picture));
    return loaded;
}

std::vector<std::uint8_t> StretchPicture(const PictureFile& picture, FrameSize frame) {
    // Checked before any reading, so an impossible frame fails without consuming the input.
    CheckFrame(picture.name, frame);
    AreaStretchRows stretched(frame.width, frame.height);
    // The frame doubles as the lower bound for the JPEG decoder's reduction: for 720 x 576, a 3000
    // x 2400 JPEG is decoded at 1/4, 750 x 600, as 1/8 would give 375 x 300.
    ReadPictureRows(picture, frame, stretched);
    return EncodeFrame(stretched.Frame(), frame, picture.name);
}

}  // namespace velmora::logo
