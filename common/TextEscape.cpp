// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextEscape.h"

#include <cstdio>

namespace velmora {
namespace {

// Turns arbitrary bytes into printable ASCII, as a quoted JSON string or as terminal text. Both
// functions go byte by byte and share the printable test and the snprintf helper.
bool IsPrintableAscii(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F;
}

std::string Escaped(unsigned char byte, const char* format) {
    char text[8];
    std::snprintf(text, sizeof text, format, byte);
    return text;
}

}  // namespace

std::string JsonString(std::string_view bytes) {
    std::string json = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (IsPrintableAscii(byte)) {
            json += c;
        } else {
            json += Escaped(byte, "\\u%04x");
        }
    }
    return json + "\"";
}

std::string PrintableText(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Tested before the printable range, which contains the backslash and would let it through
        // single.
        if (c == '\\') {
            text += "\\\\";
        } else if (IsPrintableAscii(byte)) {
            text += c;
        } else {
            text += Escaped(byte, "\\x%02X");
        }
    }
    return text;
}

}  // namespace velmora
