// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/ByteOrder.h"
#include "common/FileIo.h"

namespace velmora::bench {

inline constexpr std::uint32_t kDenseFileSize = 2 * 1024 * 1024;

// The most hostile chain a damaged file can hold: a 2 MiB image with a chunk every `step`
// bytes, each chunk's Length reaching the end of the file; every other byte of a
// pseudo-random run, so no CRC holds.
inline std::vector<std::uint8_t> DenseChain(std::uint32_t step) {
    std::vector<std::uint8_t> bytes(kDenseFileSize);
    std::uint32_t state = 1;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    for (std::uint32_t at = 0; at < kDenseFileSize; at += step) {
        WriteBigEndian(std::span(bytes), at + 4, kDenseFileSize - at - 16);
        WriteBigEndian(std::span(bytes), at + 8, at + step < kDenseFileSize ? step : 0);
    }
    return bytes;
}

// Writes the bytes to `path`, a failed write reported; returns the path.
inline std::string Written(const std::filesystem::path& path,
                           const std::vector<std::uint8_t>& bytes) {
    WriteFileBytes(path.string(), bytes);
    return path.string();
}

}  // namespace velmora::bench
