// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: lays out the toolchain payload from the two launchers, the two inert
// library pieces and the command template, each at its place and exact length.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/FileIo.h"
#include "logo/EncoderCommand.h"
#include "logo/ToolchainImage.h"
#include "payloads/ResourceImage.h"

namespace {

using velmora::logo::ToolchainPiece;

// The two library pieces have no role here (the system's own libraries serve); they keep
// their place so that the image keeps its layout.
std::vector<std::uint8_t> InertPiece(const ToolchainPiece& piece) {
    const std::string note = "Velmora: inert piece " + std::string(piece.name) +
                             ", kept for the layout of the toolchain image.\n";
    return {note.begin(), note.end()};
}

std::vector<std::uint8_t> PieceBytes(const ToolchainPiece& piece, const std::string& mpeg2enc,
                                     const std::string& jpeg2yuv) {
    if (piece.name == velmora::logo::kMpeg2encFile) return velmora::ReadFileBytes(mpeg2enc);
    if (piece.name == velmora::logo::kJpeg2yuvFile) return velmora::ReadFileBytes(jpeg2yuv);
    if (piece.name == velmora::logo::kCommandTemplateFile) {
        return {velmora::logo::kCommandTemplate.begin(), velmora::logo::kCommandTemplate.end()};
    }
    return InertPiece(piece);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MPEG2ENC_LAUNCHER JPEG2YUV_LAUNCHER OUT\n", argv[0]);
        return 2;
    }
    try {
        using velmora::logo::kToolchainImageSize;
        std::vector<std::uint8_t> payload(kToolchainImageSize -
                                          velmora::payloads::kResourcePrefixSize);
        for (const ToolchainPiece& piece : velmora::logo::kToolchainPieces) {
            const auto bytes = PieceBytes(piece, argv[1], argv[2]);
            if (bytes.size() > piece.length) {
                throw velmora::Error(std::string(piece.name) + " is " +
                                     std::to_string(bytes.size()) + " bytes, its piece only " +
                                     std::to_string(piece.length));
            }
            // Zero bytes pad each piece to its length; a program ignores bytes past its end.
            std::ranges::copy(
                bytes, payload.begin() + (piece.offset - velmora::payloads::kResourcePrefixSize));
        }
        velmora::WriteFileBytes(argv[3], payload, 0644);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
