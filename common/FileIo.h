// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// Whole-file and ranged reads and writes that raise velmora::Error naming the file and
// the system's reason ("Cannot read /home/ann/fw.bin: No such file or directory"). An empty
// path is refused as "no file name given". The reads take regular files only: a FIFO, a
// directory or a device is refused as "not a regular file" without waiting for a writer.

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// What an open descriptor (standard input, say) gives until its end, or nothing when it gives
// more than `maxSize` bytes: no more than one byte past the limit is read. A failing read
// raises velmora::Error naming `name` and the reason.
std::optional<std::vector<std::uint8_t>> ReadDescriptorUpTo(int fd, std::size_t maxSize,
                                                            const std::string& name);

// Whether a read opens the file a symbolic link named `path` leads to.
enum class FinalLink {
    Followed,
    // Refused as "it is a symbolic link, which is not followed": for a file the program
    // keeps for itself, which no link of its own ever names.
    Refused,
};

// The whole file, or nothing when it holds more than `maxSize` bytes: that is told from
// the file's size before anything is read, and again while reading, so a file that grows
// meanwhile is caught too.
std::optional<std::vector<std::uint8_t>> ReadFileUpTo(const std::string& path, std::size_t maxSize,
                                                      FinalLink link = FinalLink::Followed);

// The whole file into the front of `buffer`, returning its size; nothing when it holds more
// than buffer.size() bytes. That is told from the file's size before anything is read, and
// again by one byte more while reading (a file that grows meanwhile, or one of /proc that
// tells no size). When nothing is returned, `buffer` may hold part of the file.
std::optional<std::size_t> ReadFileInto(const std::string& path, std::span<std::uint8_t> buffer);

// Exactly `count` bytes from `offset`; a file that holds fewer is an error.
std::vector<std::uint8_t> ReadFileRange(const std::string& path, std::uint64_t offset,
                                        std::size_t count);

// Creates the file anew (an older one, also a longer one, is replaced) with `mode`. A
// device or a FIFO given as `path` is written to as it is and keeps its mode. A failed
// write ("No space left on device") is reported, also one the system tells only on close.
void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                    mode_t mode = 0600);

// Writes to the device or FIFO at `path` (/dev/stdout, a pipe) as it is: nothing is created
// or truncated, and unless the file opened is the one `expected` describes (device and
// inode, as stat told it a moment before), nothing is written: a name swapped for a link to
// another file meanwhile does not receive the bytes.
void WriteToDevice(const std::string& path, const struct stat& expected,
                   std::span<const std::uint8_t> bytes);

}  // namespace velmora
