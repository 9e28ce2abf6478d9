#include <gtest/gtest.h>

#include <stdexcept>

#include "app/CommandDispatch.h"
#include "app/QtDialogs.h"
#include "app/tests/support/ScriptedDialogs.h"
#include "common/Error.h"

namespace velmora::app::testing {
namespace {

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
        RunCommand(dialogs, nullptr, [&] {
            inner();
            steps.push_back("outer done");
        });
        EXPECT_EQ(dialogs.errors, c.shown);
        const std::vector<std::string> expectedSteps =
            c.shown.empty() ? std::vector<std::string>{"inner", "inner done", "outer done"}
                            : std::vector<std::string>{"inner"};
        EXPECT_EQ(steps, expectedSteps);
    }
}

TEST(QtFileFilterTest, DescriptionPatternPairsBecomeQtFilters) {
    const std::pair<const char*, const char*> cases[] = {
        {"Firmware|*.bin", "Firmware (*.bin)"},
        {"OpenFile(*.jpg)|*.jpg", "OpenFile(*.jpg) (*.jpg)"},
        {"Firmware|*.bin|Everything|*.*", "Firmware (*.bin);;Everything (*.*)"},
        {"Pictures|*.jpg;*.jpeg", "Pictures (*.jpg *.jpeg)"},
    };
    for (const auto& [filter, expected] : cases) {
        EXPECT_EQ(QtFileFilter(QString::fromLatin1(filter)), QString::fromLatin1(expected));
    }
}

}  // namespace
}  // namespace velmora::app::testing
