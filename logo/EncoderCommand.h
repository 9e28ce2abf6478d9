#pragma once

#include <cstddef>
#include <string_view>

namespace velmora::logo {

// The one-line command template carried as "con66.bat". An encoder run keeps its head and
// middle and puts the full paths of the picture and of the output in place of the two
// seven-letter names.
inline constexpr std::string_view CommandTemplate =
    "jpeg2yuv.exe -Ip -L0 -n1 -v0 -f25 -j 061.jpg | mpeg2enc.exe -f3 -n p -b 1000 -a 1 -v 0 -o "
    "061.mpg";
inline constexpr std::size_t CommandHeadLength = 37;
inline constexpr std::size_t CommandMiddleAt = 44;
inline constexpr std::size_t CommandMiddleLength = 46;

static_assert(CommandTemplate.size() == 97);
static_assert(CommandTemplate.substr(CommandHeadLength, 7) == "061.jpg");
static_assert(CommandTemplate.substr(CommandMiddleAt + CommandMiddleLength) == "061.mpg");

}  // namespace velmora::logo
