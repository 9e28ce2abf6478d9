// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// A chunk text as one JSON string: each byte is the character U+0000 to U+00FF; quotes,
// backslashes and every byte outside printable ASCII are escaped.
std::string JsonString(std::string_view bytes);

// A chunk text for the terminal: printable ASCII as it is, a backslash doubled and any
// other byte as \xNN, so that every escape in the text stands for one byte and no byte
// pair can pass for an escape ("\\x01" is a backslash and "x01", "\x01" is byte 1).
std::string PrintableText(std::string_view bytes);

}  // namespace velmora
