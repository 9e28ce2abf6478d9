// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>

#include "cli/JsonOutput.h"
#include "cli/TextTable.h"

namespace velmora::cli {
namespace {

// Compares the complete text that WriteTable and WriteJsonArray put on a stream with literals,
// blanks and newlines included. Table and JsonArray give each call a fresh string stream, so
// nothing carries over from one case to the next.
std::string Table(const std::vector<TableRow>& rows) {
    std::ostringstream out;
    WriteTable(out, rows);
    return out.str();
}

std::string JsonArray(const std::vector<JsonObject>& objects) {
    std::ostringstream out;
    WriteJsonArray(out, objects);
    return out.str();
}

TEST(TextTable, EachColumnIsAsWideAsItsWidestCellHeaderIncluded) {
    struct Case {
        std::string name;
        std::vector<TableRow> rows;
        std::string table;
    };
    // Two blanks part the columns. LENGTH has 6 characters and 4294967280 has 10, so the header is
    // followed by 4 blanks of padding and 2 of gap. An empty first cell still takes its column: v1
    // stands behind 4 + 2 blanks.
    const Case cases[] = {
        {"a value wider than its header",
         {{"ID", "LENGTH", "NEXT"}, {"1", "4294967280", "0x00000000"}},
         "ID  LENGTH      NEXT\n"
         "1   4294967280  0x00000000\n"},
        {"a header wider than its values",
         {{"OFFSET", "OK"}, {"0", "ok"}, {"12", "BAD"}},
         "OFFSET  OK\n"
         "0       ok\n"
         "12      BAD\n"},
        {"empty cells at the end leave no blanks behind the line",
         {{"NAME", "VERSION", "DATE"}, {"boot", "", ""}, {"", "v1", ""}},
         "NAME  VERSION  DATE\n"
         "boot\n"
         "      v1\n"},
        {"no rows", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Table(c.rows), c.table);
    }
}

TEST(JsonArray, OneObjectALineWithItsMembersInOrder) {
    EXPECT_EQ(JsonArray({}), "[\n]\n");
    EXPECT_EQ(JsonArray({JsonObject()}), "[\n  {}\n]\n");
    const std::vector<JsonObject> objects{
        JsonObject().number("length", 4294967295u).boolean("crc_ok", false),
        JsonObject().text("name", "a\"b\\\xFF").number("size", 0).boolean("crc_ok", true),
    };
    EXPECT_EQ(JsonArray(objects),
              "[\n"
              "  {\"length\": 4294967295, \"crc_ok\": false},\n"
              "  {\"name\": \"a\\\"b\\\\\\u00ff\", \"size\": 0, \"crc_ok\": true}\n"
              "]\n");
}

}  // namespace
}  // namespace velmora::cli
