// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace velmora::logo {

// The one-line command template carried as "con66.bat". An encoder run keeps its head and
// middle and puts the full paths of the picture and of the output in place of the two
// seven-letter names.
inline constexpr std::string_view kCommandTemplate =
    "jpeg2yuv.exe -Ip -L0 -n1 -v0 -f25 -j 061.jpg | mpeg2enc.exe -f3 -n p -b 1000 -a 1 -v 0 -o "
    "061.mpg";
inline constexpr std::size_t kCommandHeadLength = 37;
inline constexpr std::size_t kCommandMiddleAt = 44;
inline constexpr std::size_t kCommandMiddleLength = 46;

static_assert(kCommandTemplate.size() == 97);
static_assert(kCommandTemplate.substr(kCommandHeadLength, 7) == "061.jpg");
static_assert(kCommandTemplate.substr(kCommandMiddleAt + kCommandMiddleLength) == "061.mpg");

}  // namespace velmora::logo
