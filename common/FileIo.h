#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// Whole-file and ranged reads and writes that raise velmora::Error naming the file and
// the system's reason.

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// The whole file, or nothing when it holds more than `maxSize` bytes: that is told from
// the file's size before anything is read, and again while reading, so a file that grows
// meanwhile is caught too. Non-regular files are refused like unreadable ones.
std::optional<std::vector<std::uint8_t>> ReadFileUpTo(const std::string& path, std::size_t maxSize);

// Exactly `count` bytes from `offset`; a file that holds fewer is an error.
std::vector<std::uint8_t> ReadFileRange(const std::string& path, std::uint64_t offset,
                                        std::size_t count);

// Creates the file anew (an older one, also a longer one, is replaced) with `mode`.
void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                    mode_t mode = 0600);

// Writes the bytes beside the file and renames them into place: whoever reads the file,
// also after a failure or a crash, finds the old content or the new one, never a mix.
void ReplaceFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           mode_t mode = 0644);

}  // namespace velmora
