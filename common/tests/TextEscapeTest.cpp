// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/TextEscape.h"

namespace velmora {
namespace {

// Feeds a table of byte strings to JsonString and PrintableText and compares each result exactly,
// down to the case of the hex digits.
TEST(TextEscape, EscapesEveryByteOutsidePrintableAscii) {
    struct Case {
        std::string bytes;
        std::string json;
        std::string printable;
    };
    const Case cases[] = {
        {"ScriptGUI", "\"ScriptGUI\"", "ScriptGUI"},
        {"a\"b\\c", "\"a\\\"b\\\\c\"", "a\"b\\\\c"},
        // A backslash before byte 1 and the four characters "\x01" print differently.
        {"\\\x01", "\"\\\\\\u0001\"", "\\\\\\x01"},
        {"\\x01", "\"\\\\x01\"", "\\\\x01"},
        {"\xFF\x80\x7F", "\"\\u00ff\\u0080\\u007f\"", "\\xFF\\x80\\x7F"},
        {std::string("\x01\n", 2), "\"\\u0001\\u000a\"", "\\x01\\x0A"},
        {"", "\"\"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonString(c.bytes), c.json);
        EXPECT_EQ(PrintableText(c.bytes), c.printable);
    }
}

// For a UTF-8 terminal a valid character beyond ASCII stays as it is, unless it is a control
// or moves the text; anything that is no UTF-8 is escaped byte by byte. For any other
// terminal the text is PrintableText's.
TEST(TextEscape, ATerminalOfUtf8GetsValidCharactersAsTheyAre) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {"имя.bin", "имя.bin"},
        {"اسم", "اسم"},
        {"\xF0\x9F\x98\x80 \xEF\xBF\xBD", "\xF0\x9F\x98\x80 \xEF\xBF\xBD"},  // four bytes, U+FFFD
        {"a\\b\n\x7F", "a\\\\b\\x0A\\x7F"},
        {"\xC2\x85|\xE2\x80\xA8|\xE2\x80\xAE|\xE2\x81\xA6",  // NEL, U+2028, RLO, LRI
         "\\xC2\\x85|\\xE2\\x80\\xA8|\\xE2\\x80\\xAE|\\xE2\\x81\\xA6"},
        {"a\xE2\x80\x8E|b\xE2\x80\x8F|c\xD8\x9C",  // the marks LRM, RLM and ALM reorder too
         "a\\xE2\\x80\\x8E|b\\xE2\\x80\\x8F|c\\xD8\\x9C"},
        {"\xC0\x80|\xE0\x80\x80|\xED\xA0\x80|\xF4\x90\x80\x80",  // overlong, surrogate, past
                                                                 // U+10FFFF
         "\\xC0\\x80|\\xE0\\x80\\x80|\\xED\\xA0\\x80|\\xF4\\x90\\x80\\x80"},
        {"\x80\xD0", "\\x80\\xD0"},         // a stray continuation, a cut sequence
        {"\xD0\xD0\xB8", "\\xD0\xD0\xB8"},  // a cut sequence before a whole one
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(TerminalText(c.bytes, TextEncoding::Utf8), c.utf8);
        EXPECT_EQ(TerminalText(c.bytes, TextEncoding::Ascii), PrintableText(c.bytes));
    }
    EXPECT_EQ(TerminalText("имя", TextEncoding::Ascii), "\\xD0\\xB8\\xD0\\xBC\\xD1\\x8F");
}

}  // namespace
}  // namespace velmora
