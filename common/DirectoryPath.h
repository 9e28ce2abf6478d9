// SPDX-License-Identifier: GPL-3.0-or-later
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

// The folder a file path names its file in ("." for a bare name, "/" for a file of the root).
inline std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file's name without its folder.
inline std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace velmora
