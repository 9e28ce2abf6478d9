// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::originals {

// What the user chose for the store, kept in its file `settings` as `key=value` lines:
// `keep=on` or `keep=off`, `limit=` the most bytes the kept contents may take together.
struct StoreSettings {
    static constexpr std::uint64_t kDefaultLimit = std::uint64_t{256} * 1024 * 1024;

    bool keep = true;
    std::uint64_t limit = kDefaultLimit;

    bool operator==(const StoreSettings&) const = default;
};

std::string SettingsText(const StoreSettings& settings);

// Lines starting with '#' and empty lines are comments; a key the program does not know is
// left alone. Raises velmora::Error naming `name` and the line for a value that is neither.
StoreSettings ParseSettings(std::string_view text, const std::string& name);

}  // namespace velmora::originals
