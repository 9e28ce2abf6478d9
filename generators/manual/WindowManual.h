// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::manual {

// The window's commands as README.md lists them between its two markers: a Markdown list
// whose items start with their commands in bold and their keys ("- **Open** (Ctrl+O) reads
// ..."), their paragraphs indented by two spaces.
struct ManualItem {
    std::string tag;                      // the leading "**Open** (Ctrl+O)" run, Markdown
    std::vector<std::string> paragraphs;  // text, each joined into one line; pictures and
                                          // tables left out
};

// The items of the marked list in `readme`; throws velmora::Error when a marker is missing
// or an item does not start with a command in bold.
std::vector<ManualItem> WindowCommandsOf(std::string_view readme);

// The items as the body of a manual page's section: a .TP paragraph each.
std::string TroffOf(const std::vector<ManualItem>& items);

// `page` with its placeholder line (kCommandsPlaceholder) replaced by `commands`; throws
// velmora::Error when the page has no such line.
inline constexpr std::string_view kCommandsPlaceholder =
    ".\\\" The window's commands, made from README.md, go here.";
std::string WithCommands(std::string_view page, std::string_view commands);

}  // namespace velmora::manual
