// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace velmora::scratch {

// Every scratch file a command may leave behind, in the order they are deleted on Open and
// on close. Some names are never created and are only removed.
inline constexpr std::array<std::string_view, 22> ScratchFiles{
    "144.gps", "jpeg2yuv.exe", "mpeg2enc.exe", "con66.bat",   "cygjpeg6b.dll", "cygwin1.dll",
    "061.jpg", "061.mpg",      "con669.bat",   "con6677.bin", "con6644.bin",   "062.jpg",
    "062.mpg", "con6688.bin",  "set.txt",      "con668.bat",  "123.mpm",       "124.mpm",
    "55.nin",  "56.mpg",       "57.mpg",       "58.mpg",
};

// The encoded pictures: an encoder run leaves them for the logo insertion, which reads and
// deletes them itself.
constexpr bool IsEncodedPicture(std::string_view name) {
    return name.ends_with(".mpg");
}

// What an encoder run clears right after it ends: ScratchFiles without the encoded pictures,
// in the same order.
inline constexpr auto EncoderScratchFiles = [] {
    constexpr auto kept = [](std::string_view name) { return !IsEncodedPicture(name); };
    std::array<std::string_view, std::ranges::count_if(ScratchFiles, kept)> files{};
    std::ranges::copy_if(ScratchFiles, files.begin(), kept);
    return files;
}();

}  // namespace velmora::scratch
