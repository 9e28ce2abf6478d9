// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora::logo {

// The encoder toolchain travels as one resource; right before each encoding its five
// pieces are cut out into the scratch directory, through the whole-image copy "mpcor.bin".
inline constexpr std::string_view kToolchainResource = "versionhia";
inline constexpr std::string_view kToolchainCopy = "mpcor.bin";
inline constexpr std::uint32_t kToolchainImageSize = 524'538;

// The piece that holds the encoder's one-line command template, which each run copies.
inline constexpr std::string_view kCommandTemplateFile = "con66.bat";
inline constexpr std::string_view kMpeg2encFile = "mpeg2enc.exe";
inline constexpr std::string_view kJpeg2yuvFile = "jpeg2yuv.exe";

struct ToolchainPiece {
    std::string_view name;  // scratch file name
    std::uint32_t offset;   // from the first byte of the resource image
    std::uint32_t length;
    bool executable;
};

inline constexpr std::array<ToolchainPiece, 5> kToolchainPieces{{
    {kMpeg2encFile, 96, 162'033, true},
    {kJpeg2yuvFile, 162'129, 14'848, true},
    {"cygjpeg6b.dll", 176'977, 59'392, false},
    {"cygwin1.dll", 236'369, 288'072, false},
    {kCommandTemplateFile, 524'441, 97, false},
}};

static_assert(kToolchainPieces.back().offset + kToolchainPieces.back().length ==
              kToolchainImageSize);

}  // namespace velmora::logo
