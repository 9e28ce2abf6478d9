// SPDX-License-Identifier: GPL-3.0-or-later
#include "originals/StoreSettings.h"

#include <charconv>

#include "common/Error.h"

namespace velmora::originals {

// Turns the store's settings into commented key=value lines and reads them back. ParseSettings
// starts from the defaults and overwrites a field for each line that sets it, so a missing key
// keeps its default and the last of repeated keys counts.
std::string SettingsText(const StoreSettings& settings) {
    return "# Velmora's store of the originals of the firmware files it changes\n"
           "# keep=on|off: whether a file's content is kept before its first change\n"
           "# limit=BYTES: the most the kept contents take; the oldest go first\n"
           "keep=" +
           std::string(settings.keep ? "on" : "off") + "\nlimit=" + std::to_string(settings.limit) +
           "\n";
}

StoreSettings ParseSettings(std::string_view text, const std::string& name) {
    StoreSettings settings;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without its newline is still read, unlike in the index.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.empty() || line.starts_with('#')) continue;
        const auto refuse = [&](const std::string& why) {
            throw Error("The settings " + name + " are damaged at line " + std::to_string(number) +
                        ": " + why);
        };
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) refuse("no key=value");
        // Nothing is trimmed: "keep = on" has the key "keep " with its space, which matches
        // neither name and is passed over.
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key == "keep") {
            if (value != "on" && value != "off") refuse("keep is on or off");
            settings.keep = value == "on";
        } else if (key == "limit") {
            // The number must fill the whole value, so "256M" is refused, as is one past 64 bits;
            // 0 is taken.
            const auto [at, error] =
                std::from_chars(value.data(), value.data() + value.size(), settings.limit);
            if (error != std::errc() || at != value.data() + value.size() || value.empty()) {
                refuse("limit is a number of bytes");
            }
        }
    }
    return settings;
}

}  // namespace velmora::originals
