// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "firmware/ImageMemory.h"

namespace velmora::firmware {

// A receiver's flash holds at most 2 MiB; no firmware file may be larger.
inline constexpr std::size_t ImageCapacity = 2'097'152;

// The bytes of an image buffer, in memory fit for it (ImageMemory.h).
using ImageBytes = std::vector<std::uint8_t, ImageAllocator<std::uint8_t>>;

// The in-memory copy of one firmware file. The window keeps one for the whole run;
// the command-line tool and the tests make their own.
struct Image {
    ImageBytes ImageBuffer = ImageBytes(ImageCapacity);
    std::uint32_t ImageLength = 0;    // bytes filled by the last LoadImage
    std::string CurrentFirmwareFile;  // the file the commands work on; only Open sets it
};

// The whole firmware file: a regular file of at most ImageCapacity bytes, else
// velmora::Error naming the file and the reason.
std::vector<std::uint8_t> ReadFirmwareFile(const std::string& fileName);

// A firmware file's bytes from an open descriptor (standard input, say), named `name` in
// what is told: at most ImageCapacity bytes, else velmora::Error as for a larger file. No
// more than one byte past the limit is read; a failing read raises velmora::Error too.
std::vector<std::uint8_t> ReadFirmwareDescriptor(int fd, const std::string& name);

// Puts a firmware file's bytes into the front of the buffer and clears the rest, so no byte
// of an earlier image is ever read as part of this one. More than ImageCapacity bytes raise
// velmora::Error and leave the image untouched. The buffer stays where it is.
void LoadImageBytes(Image& image, std::span<const std::uint8_t> fileBytes);

// Reads the whole file and loads its bytes as LoadImageBytes does. A file that cannot be
// read or is larger than ImageCapacity raises velmora::Error and leaves the image untouched.
void LoadImage(Image& image, const std::string& fileName);

// A firmware file opened for a command of its own: its image loaded as LoadImage loads it,
// with CurrentFirmwareFile naming the file, so that what the command says names it too.
Image ImageOfFile(const std::string& fileName);

// A firmware file's bytes, read elsewhere, opened as ImageOfFile opens a file named `name`.
Image ImageOfBytes(std::span<const std::uint8_t> fileBytes, const std::string& name);

}  // namespace velmora::firmware
