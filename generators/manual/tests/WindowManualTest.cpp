// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/Error.h"
#include "generators/manual/WindowManual.h"

namespace velmora::manual {
namespace {

std::string MarkedList(const std::string& items) {
    return "# Velmora\n\nText before.\n\n<!-- The window's commands. The manual page is made\n"
           "from this list. -->\n" +
           items + "<!-- End of the window's commands. -->\n- Not a command of the list.\n";
}

TEST(WindowManual, TakesEachItemsCommandsAndParagraphsButPicturesAndTables) {
    const std::vector<ManualItem> items = WindowCommandsOf(
        MarkedList("- **Open** (Ctrl+O) reads the file\n"
                   "  into memory.\n"
                   "\n"
                   "  ![A picture](docs/a.png)\n"
                   "\n"
                   "  | a | b |\n"
                   "  |---|---|\n"
                   "\n"
                   "  A second paragraph.\n"
                   "- **Undo** (Ctrl+Z) and **Redo** (Ctrl+Shift+Z): every change.\n"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].tag, "**Open** (Ctrl+O)");
    EXPECT_EQ(items[0].paragraphs,
              (std::vector<std::string>{"Reads the file into memory.", "A second paragraph."}));
    EXPECT_EQ(items[1].tag, "**Undo** (Ctrl+Z) and **Redo** (Ctrl+Shift+Z)");
    EXPECT_EQ(items[1].paragraphs, std::vector<std::string>{"Every change."});
}

TEST(WindowManual, RefusesAListItCannotRead) {
    const struct {
        const char* what;
        std::string readme;
    } cases[] = {
        {"no markers", "- **Open** (Ctrl+O) reads.\n"},
        {"no end marker", "<!-- The window's commands. -->\n- **Open** (Ctrl+O) reads.\n"},
        {"an item without its command in bold", MarkedList("- Open reads.\n")},
        {"a line that is not indented", MarkedList("- **Open** (Ctrl+O) reads\nthe file.\n")},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(WindowCommandsOf(c.readme), Error) << c.what;
    }
}

TEST(WindowManual, WritesMarkdownAsTroff) {
    const struct {
        const char* markdown;
        const char* troff;
    } cases[] = {
        {"**Open** (Ctrl+O)", "\\fBOpen\\fR (Ctrl+O)\n"},
        {"says \"Success!!\" and `velmora-cli chunks`.",
         "says \\(lqSuccess!!\\(rq and \\fBvelmora\\-cli chunks\\fR.\n"},
        {"bold **around `code` too** here", "bold \\fBaround \\fBcode\\fB too\\fR here\n"},
        {"escaped as `\\xNN`", "escaped as \\fB\\exNN\\fR\n"},
        {"a \"quote\" in `\"code\"` stays", "a \\(lqquote\\(rq in \\fB\"code\"\\fR stays\n"},
        {"One sentence. Another one. and 0x1F0000. Next",
         "One sentence.\nAnother one. and 0x1F0000.\nNext\n"},
        {"Ends. .hidden request", "Ends. .hidden request\n"},
        {"delta.bin \u2014 Velmora, Extract chunk\u2026",
         "delta.bin \\[u2014] Velmora, Extract "
         "chunk\\[u2026]\n"},
        {"see [What it carries](#what-it-carries) below", "see What it carries below\n"},
    };
    for (const auto& c : cases) {
        ManualItem item{"**X**", {c.markdown}};
        EXPECT_EQ(TroffOf({item}), std::string(".TP\n\\fBX\\fR\n") + c.troff) << c.markdown;
    }
}

TEST(WindowManual, NoLineOfTheTextIsTakenForARequest) {
    ManualItem item{"**X**", {".bin files. 'Quoted' Name."}};
    EXPECT_EQ(TroffOf({item}), ".TP\n\\fBX\\fR\n\\&.bin files.\n\\&'Quoted' Name.\n");
}

TEST(WindowManual, ParagraphsOfAnItemAreIndentedAlike) {
    ManualItem item{"**X** (Ctrl+X)", {"First.", "Second."}};
    EXPECT_EQ(TroffOf({item}), ".TP\n\\fBX\\fR (Ctrl+X)\nFirst.\n.IP\nSecond.\n");
}

TEST(WindowManual, PutsTheCommandsInPlaceOfThePlaceholder) {
    const std::string page = ".SH COMMANDS\n" + std::string(kCommandsPlaceholder) + "\n.SH FILES\n";
    EXPECT_EQ(WithCommands(page, ".TP\nx\n"), ".SH COMMANDS\n.TP\nx\n.SH FILES\n");
    EXPECT_THROW(WithCommands(".SH COMMANDS\n", "x"), Error);
}

}  // namespace
}  // namespace velmora::manual
