// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/dialogs/QtDialogs.h"
#include "app/tests/support/ScriptedDialogs.h"
#include "app/window/CommandDispatch.h"
#include "common/Error.h"

namespace velmora::app::testing {
namespace {

// Checks how RunCommand reports a thrown error through the dialogs it is given, how
// WhenNoCommandRuns holds work back while a command is running, and how QtFileFilter rewrites
// filter strings. ScriptedDialogs keeps the errors shown, and a list of step names records which
// bodies ran and in what order.
TEST(CommandDispatchTest, ErrorEndsTheCommandAndItsTextIsShownOnce) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::vector<QString> shown;
    };
    const Case cases[] = {
        {"no error", [] {}, {}},
        {"engine error",
         [] { throw Error("Cannot read /fw.bin: No such file or directory"); },
         {QStringLiteral("Cannot read /fw.bin: No such file or directory")}},
        {"other error",
         [] { throw std::runtime_error("out of range"); },
         {QStringLiteral("out of range")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        std::vector<std::string> steps;
        // A command that runs another command: the error ends both.
        const auto inner = [&] {
            steps.push_back("inner");
            c.fail();
            steps.push_back("inner done");
        };
        // The inner body is a plain call and not a nested RunCommand, so an exception unwinds
        // through both bodies to this one.
        RunCommand(dialogs, nullptr, [&] {
            inner();
            steps.push_back("outer done");
        });
        EXPECT_EQ(dialogs.errors, c.shown);
        // A throw skips both "done" steps and leaves "inner" alone; with no error all three names
        // appear.
        const std::vector<std::string> expectedSteps =
            c.shown.empty() ? std::vector<std::string>{"inner", "inner done", "outer done"}
                            : std::vector<std::string>{"inner"};
        EXPECT_EQ(steps, expectedSteps);
    }
}

TEST(CommandDispatchTest, WaitingActionRunsOnceNoCommandRuns) {
    ScriptedDialogs dialogs;
    std::vector<std::string> steps;
    // With no command running the action is finished before the call returns, so its step can be
    // checked on the next line.
    WhenNoCommandRuns([&] { steps.push_back("at once"); });
    EXPECT_EQ(steps, std::vector<std::string>{"at once"});

    // Handed on inside a command that runs another one, and inside a command that fails:
    // each waits for the outermost command, then they run in the order they came.
    steps.clear();
    RunCommand(dialogs, nullptr, [&] {
        WhenNoCommandRuns([&] { steps.push_back("first"); });
        RunCommand(dialogs, nullptr, [&] {
            WhenNoCommandRuns([&] { steps.push_back("second"); });
            steps.push_back("inner done");
        });
        // The error stops at this nested RunCommand: "outer done" still follows, and "third",
        // handed on before the throw, is kept.
        RunCommand(dialogs, nullptr, [&] {
            WhenNoCommandRuns([&] { steps.push_back("third"); });
            throw Error("Cannot read /fw.bin: No such file or directory");
        });
        steps.push_back("outer done");
    });
    EXPECT_EQ(steps,
              (std::vector<std::string>{"inner done", "outer done", "first", "second", "third"}));
    EXPECT_EQ(dialogs.errors.size(), 1u);

    // An action that runs a command itself: what that command hands on runs after it.
    steps.clear();
    // The action starts at once, and the command inside it is then the outermost one, so "handed
    // on" waits for that command's end.
    WhenNoCommandRuns([&] {
        RunCommand(dialogs, nullptr, [&] {
            WhenNoCommandRuns([&] { steps.push_back("handed on"); });
            steps.push_back("action's command");
        });
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"action's command", "handed on"}));
}

// Descriptions and patterns alternate between the bars. Qt puts a space between the patterns of
// one filter and ";;" between filters, so "*.jpg;*.jpeg" must come out as "*.jpg *.jpeg". A
// description with brackets of its own keeps them and still gets its pattern appended.
TEST(QtFileFilterTest, DescriptionPatternPairsBecomeQtFilters) {
    const std::pair<const char*, const char*> cases[] = {
        {"Firmware|*.bin", "Firmware (*.bin)"},
        {"openFile(*.jpg)|*.jpg", "openFile(*.jpg) (*.jpg)"},
        {"Firmware|*.bin|Everything|*.*", "Firmware (*.bin);;Everything (*.*)"},
        {"Pictures|*.jpg;*.jpeg", "Pictures (*.jpg *.jpeg)"},
    };
    for (const auto& [filter, expected] : cases) {
        EXPECT_EQ(QtFileFilter(QString::fromLatin1(filter)), QString::fromLatin1(expected));
    }
}

}  // namespace
}  // namespace velmora::app::testing
