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

}  // namespace
}  // namespace velmora
