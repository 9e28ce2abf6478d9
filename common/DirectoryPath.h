#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The directory path ending with exactly one '/', however many it had ("/tmp//" and "/tmp"
// both give "/tmp/", "/" stays "/"), so a file name can be appended to it directly.
inline std::string WithOneTrailingSlash(std::string_view directory) {
    while (directory.ends_with('/')) directory.remove_suffix(1);
    return std::string(directory) + '/';
}

}  // namespace velmora
