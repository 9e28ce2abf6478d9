// The built program, started twice as the same user: only one copy runs.
#include <gtest/gtest.h>

#include "app/InstanceStore.h"
#include "app/tests/support/VelmoraProcess.h"
#include "common/testing/TestFiles.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::TempDir;

const QString kAboutBox = QStringLiteral("modal: Form2");
const QString kReadError = QStringLiteral("error: ") + kInstanceReadError;
const QString kWriteError = QStringLiteral("error: ") + kInstanceWriteError;

class SingleInstanceTest : public ::testing::Test {
  protected:
    // One copy's surroundings: its own scratch directory and test log, the user's shared
    // runtime directory and the given configuration home.
    ProgramSurroundings Copy(const std::string& name, const std::string& configHome = "config") {
        return {temp_.path() / ("scratch-" + name), temp_.path() / "runtime",
                temp_.path() / configHome, temp_.path() / (name + ".log")};
    }

    // Starts the first copy and waits until it has published its handles.
    std::unique_ptr<VelmoraProcess> StartFirstCopy() {
        auto first = std::make_unique<VelmoraProcess>(Copy("first"));
        const scratch::ScopedEnv config("XDG_CONFIG_HOME", temp_.file("config"));
        EXPECT_TRUE(WaitUntil([&] {
            const std::optional<InstanceHandles> handles = ReadInstanceHandles();
            return handles && handles->FirstApplicationHandle == first->process().processId();
        }));
        return first;
    }

    TempDir temp_;
};

TEST_F(SingleInstanceTest, SecondCopyBringsTheFirstToTheFrontAndEnds) {
    const auto first = StartFirstCopy();

    VelmoraProcess second(Copy("second"));
    ASSERT_TRUE(second.WaitForEnd());
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    // No window, no about box, no message.
    EXPECT_TRUE(second.LogLines().isEmpty()) << second.LogLines().join('|').toStdString();
    EXPECT_FALSE(std::filesystem::exists(temp_.path() / "scratch-second" / "mpeg2lib.dll"));

    ASSERT_TRUE(first->WaitForLogLine(QStringLiteral("raised")));
    EXPECT_EQ(first->LogLines(), (QStringList{kAboutBox, QStringLiteral("raised")}));
    EXPECT_EQ(first->process().state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, SecondCopyThatFindsNoHandlesSaysSoAndEnds) {
    const auto first = StartFirstCopy();

    VelmoraProcess second(Copy("second", "fresh-config"));
    ASSERT_TRUE(second.WaitForEnd());
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(second.LogLines(), QStringList{kReadError});
    EXPECT_EQ(first->LogLines(), QStringList{kAboutBox});
}

TEST_F(SingleInstanceTest, FirstCopyThatCannotPublishSaysSoAndRunsOn) {
    velmora::testing::WriteFile(temp_.file("config-file"), "not a directory");
    VelmoraProcess first(Copy("first", "config-file"));
    ASSERT_TRUE(first.WaitForLogLine(kWriteError));
    EXPECT_EQ(first.LogLines(), (QStringList{kAboutBox, kWriteError}));
    EXPECT_EQ(first.process().state(), QProcess::Running);

    // It still holds the lock: a later copy finds it, but not its handles.
    VelmoraProcess second(Copy("second", "config-file"));
    ASSERT_TRUE(second.WaitForEnd());
    EXPECT_EQ(second.LogLines(), QStringList{kReadError});
    EXPECT_EQ(first.process().state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, FileNamedOnTheCommandLineOpensAfterTheAboutBox) {
    const std::string missing = temp_.file("missing.bin");
    const QString error = QStringLiteral("error: Cannot read ") + QString::fromStdString(missing) +
                          QStringLiteral(": No such file or directory");
    VelmoraProcess first(Copy("first"), {missing});
    ASSERT_TRUE(first.WaitForLogLine(error));
    EXPECT_EQ(first.LogLines(), (QStringList{kAboutBox, error}));
}

}  // namespace
}  // namespace velmora::app::testing
