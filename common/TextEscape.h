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

// The characters a terminal shows: printable ASCII alone, or UTF-8 as well.
enum class TextEncoding { Ascii, Utf8 };

// A file name, or a message that names files, for a terminal of `encoding`: as PrintableText,
// but a terminal that takes UTF-8 gets each valid UTF-8 character beyond ASCII as it is, as
// the window shows a file name. Control characters (U+0080 to U+009F) and those that break
// or reorder the line (U+2028, U+2029, the bidirectional embeddings, overrides and isolates)
// stay escaped byte by byte, as does every byte that is not valid UTF-8.
std::string TerminalText(std::string_view bytes, TextEncoding encoding);

}  // namespace velmora
