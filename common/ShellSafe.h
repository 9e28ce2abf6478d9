// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string_view>

namespace velmora {

// The encoder's command line names the scratch directory, the picture and the output
// without quotes, so such a path may hold only characters that no shell treats specially.
constexpr bool IsShellSafe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '.' || c == '_' || c == '-';
}

constexpr bool IsShellSafePath(std::string_view path) {
    return !path.empty() && std::ranges::all_of(path, IsShellSafe);
}

// The characters IsShellSafe allows, as messages name them.
inline constexpr std::string_view kShellSafeCharacters = "letters, digits and / . _ -";

}  // namespace velmora
