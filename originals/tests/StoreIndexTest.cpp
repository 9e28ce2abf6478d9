// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"
#include "originals/StoreIndex.h"
#include "originals/StoreSettings.h"

namespace velmora::originals {
namespace {

Sha256Digest DigestOfText(const std::string& text) {
    return Sha256({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Every byte of a name, also a line break, a space, '%' and bytes past ASCII, comes back as
// it was; the text stays one line a record.
TEST(StoreIndex, NamesOfAnyBytesComeBackAsTheyWere) {
    StoreIndex index;
    const std::string odd = std::string("/home/ann/f w%\n\t\xff\x01.bin");
    index.kept.push_back({DigestOfText("a"), 7, 1767225600, odd});
    index.changes.push_back({DigestOfText("a"), DigestOfText("b"), 1767225601, odd, "gui install"});
    const std::string text = IndexText(index);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    const StoreIndex back = ParseIndex(text, "index");
    ASSERT_EQ(back.kept.size(), 1u);
    ASSERT_EQ(back.changes.size(), 1u);
    EXPECT_EQ(back.kept[0].file, odd);
    EXPECT_EQ(back.kept[0].size, 7u);
    EXPECT_EQ(back.changes[0].file, odd);
    EXPECT_EQ(back.changes[0].changedBy, "gui install");
    EXPECT_EQ(back.changes[0].to, DigestOfText("b"));
    EXPECT_EQ(TimeText(1767225600), "2026-01-01T00:00:00Z");
}

// A text that is not such an index, also one cut short, is refused with its line.
TEST(StoreIndex, ADamagedIndexIsRefusedWithItsLine) {
    StoreIndex index;
    index.kept.push_back({DigestOfText("a"), 7, 1, "/f"});
    const std::string good = IndexText(index);
    for (const auto& [text, line] : std::vector<std::pair<std::string, int>>{
             {"something else\n", 1},
             {good.substr(0, good.size() - 1), 2},
             {good + "kept zz 7 1 /f\n", 3},
             {good + "change " + std::string(64, 'a') + "\n", 3},
             {good + "kept " + std::string(64, 'a') + " 7 1 /f%4\n", 3},
             {good + "kept " + std::string(64, 'a') + " -7 1 /f\n", 3}}) {
        SCOPED_TRACE(text);
        try {
            ParseIndex(text, "IDX");
            ADD_FAILURE() << "accepted";
        } catch (const Error& refusal) {
            EXPECT_EQ(std::string(refusal.what()),
                      "The index IDX is damaged at line " + std::to_string(line));
        }
    }
}

TEST(StoreSettingsText, ReadsWhatItWritesAndRefusesOddValues) {
    const StoreSettings off{false, 1000};
    EXPECT_EQ(ParseSettings(SettingsText(off), "s"), off);
    EXPECT_EQ(ParseSettings("# mine\n\nother=1\nkeep=on\n", "s"), StoreSettings{});
    for (const std::string text : {"keep=yes\n", "limit=12x\n", "limit=\n", "keep\n"}) {
        EXPECT_THROW(ParseSettings(text, "s"), Error) << text;
    }
}

}  // namespace
}  // namespace velmora::originals
