// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextEscape.h"

#include <cstdint>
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

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence of a character beyond ASCII at the front of
// `bytes`, with its code point; 0 where the bytes are no such sequence (a stray
// continuation, an overlong form, a surrogate, a code point past U+10FFFF, a cut sequence).
struct Utf8Character {
    std::size_t length = 0;
    char32_t code = 0;
};

Utf8Character LeadingUtf8(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (bytes.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsContinuation(byte)) return {};
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {length, code};
}

// Characters a terminal takes as commands rather than shows, or that move what follows
// them elsewhere on the line or onto another one.
bool ShowsAsItIs(char32_t code) {
    const bool control = code >= 0x80 && code <= 0x9F;
    const bool lineBreak = code == 0x2028 || code == 0x2029;
    // Unicode's bidi controls: the embeddings, overrides and isolates, and the marks.
    const bool reorders = (code >= 0x202A && code <= 0x202E) ||
                          (code >= 0x2066 && code <= 0x2069) || code == 0x200E || code == 0x200F ||
                          code == 0x061C;
    return !control && !lineBreak && !reorders;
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

std::string TerminalText(std::string_view bytes, TextEncoding encoding) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        const auto byte = static_cast<unsigned char>(c);
        if (encoding == TextEncoding::Utf8 && byte >= 0x80) {
            const Utf8Character character = LeadingUtf8(bytes.substr(at));
            if (character.length > 0 && ShowsAsItIs(character.code)) {
                text += bytes.substr(at, character.length);
                at += character.length - 1;
                continue;
            }
        }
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

std::string PrintableText(std::string_view bytes) {
    return TerminalText(bytes, TextEncoding::Ascii);
}

}  // namespace velmora
