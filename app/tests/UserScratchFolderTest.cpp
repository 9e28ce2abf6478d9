// SPDX-License-Identifier: GPL-3.0-or-later
// The built program given, by VELMORA_SCRATCH_DIR, a folder of the user's own (the folder of
// the firmware, say): it works in a private folder it makes there, and however it ends,
// every file of the user's stays as it was, also those named like its scratch files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/tests/support/VelmoraProcess.h"
#include "common/testing/TestFiles.h"
#include "scratch/PrivateScratch.h"
#include "scratch/ScratchLists.h"
#include "scratch/tests/UnwritableFolder.h"

namespace velmora::app::testing {
namespace {

namespace fs = std::filesystem;
using scratch::testing::SetUnwritable;
using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

QString Opened(const std::string& file) {
    return QStringLiteral("opened: ") + QString::fromStdString(file);
}

class UserScratchFolderTest : public ::testing::Test {
  protected:
    // The user's folder: a file of each scratch name, the decoder library's name, names that
    // match those without regard to case, and a folder named like the window's own.
    void FillUserFolder() {
        fs::create_directory(folder_);
        std::vector<std::string> names(scratch::ScratchFiles.begin(), scratch::ScratchFiles.end());
        names.insert(names.end(), {"mpeg2lib.dll", "SET.TXT", "Con66.Bat", "firmware.bin"});
        for (const std::string& name : names) {
            WriteFile((folder_ / name).string(), "the user's " + name);
        }
        fs::create_directory(folder_ / "window-Ab12Zz");
        WriteFile((folder_ / "window-Ab12Zz" / "set.txt").string(), "the user's inner set.txt");
        userFiles_ = Contents(folder_);
    }

    // Every file under the folder, by its path inside it, with its bytes.
    static std::map<std::string, std::string> Contents(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            const std::vector<std::uint8_t> bytes = ReadFile(entry.path().string());
            files[fs::relative(entry.path(), folder).string()] = {bytes.begin(), bytes.end()};
        }
        return files;
    }

    // The user's files are all there, byte for byte, and nothing else is.
    void ExpectOnlyTheUsersFiles() {
        EXPECT_EQ(Contents(folder_), userFiles_);
        std::vector<std::string> entries{"window-Ab12Zz"};
        for (const auto& [path, bytes] : userFiles_) {
            if (path.find('/') == std::string::npos) entries.push_back(path);
        }
        std::ranges::sort(entries);
        EXPECT_EQ(DirectoryEntries(folder_), entries);
    }

    ProgramSurroundings Surroundings(const std::string& log, bool closeOnceUp) const {
        ProgramSurroundings surroundings{folder_, temp_.path() / "runtime", temp_.path() / "config",
                                         temp_.path() / (log + ".log")};
        if (closeOnceUp) surroundings.screenshot = temp_.path() / (log + ".png");
        return surroundings;
    }

    TempDir temp_;
    fs::path folder_ = temp_.path() / "firmware";
    std::map<std::string, std::string> userFiles_;
};

// The window's own folder while it runs: private, and where the decoder library went.
void ExpectTheWindowsOwnFolder(const fs::path& folder) {
    const fs::path own = WindowFolderIn(folder);
    ASSERT_FALSE(own.empty()) << "no folder of the window's own in " << folder;
    struct stat status {};
    ASSERT_EQ(::lstat(own.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_regular_file(own / "mpeg2lib.dll"));
}

// Start (with a file, which opens it as Open does), Open again (a file handed over by a
// later start) and the end of the program, by closing, by a signal or by a crash that the
// next start tidies up after.
TEST_F(UserScratchFolderTest, StartOpenAndCloseKeepEveryFileOfTheUsersFolder) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"started with a file and closed",
         [this] {
             VelmoraProcess run(Surroundings("closed", true), {SamplePath("delta")});
             ASSERT_TRUE(run.WaitForEnd());
             EXPECT_EQ(run.process().exitCode(), 0);
             EXPECT_EQ(run.LogLines(), (QStringList{QStringLiteral("modal: aboutDialog"),
                                                    Opened(SamplePath("delta")),
                                                    QStringLiteral("modal: aboutDialog")}));
         }},
        {"a file handed over, ended by a signal",
         [this] {
             VelmoraProcess first(Surroundings("first", false), {SamplePath("delta")});
             ASSERT_TRUE(first.WaitForLogLine(Opened(SamplePath("delta"))));
             ExpectTheWindowsOwnFolder(folder_);
             // Open empties the window's own folder of its scratch files.
             const fs::path own = WindowFolderIn(folder_);
             for (const std::string_view name : scratch::ScratchFiles) {
                 WriteFile((own / name).string(), "left over");
             }
             VelmoraProcess second(Surroundings("second", false), {SamplePath("beta")});
             ASSERT_TRUE(second.WaitForEnd());
             ASSERT_TRUE(first.WaitForLogLine(Opened(SamplePath("beta"))));
             EXPECT_EQ(DirectoryEntries(own),
                       (std::vector<std::string>{std::string(scratch::kPrivateFolderMark),
                                                 "mpeg2lib.dll"}));
             ::kill(static_cast<pid_t>(first.process().processId()), SIGTERM);
             ASSERT_TRUE(first.WaitForEnd());
             EXPECT_EQ(first.process().exitCode(), 0);
         }},
        {"killed, then started again",
         [this] {
             {
                 VelmoraProcess killed(Surroundings("killed", false), {SamplePath("delta")});
                 ASSERT_TRUE(killed.WaitForLogLine(Opened(SamplePath("delta"))));
                 killed.process().kill();
                 ASSERT_TRUE(killed.WaitForEnd());
             }
             // What a crash leaves lies inside the window's own folder only.
             ExpectTheWindowsOwnFolder(folder_);
             VelmoraProcess next(Surroundings("next", true), {SamplePath("delta")});
             ASSERT_TRUE(next.WaitForEnd());
             EXPECT_EQ(next.process().exitCode(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        FillUserFolder();
        c.run();
        ExpectOnlyTheUsersFiles();
    }
}

// A folder the window cannot make its own folder in is refused as an unsafe one is: told by
// name, and nothing in it changes.
TEST_F(UserScratchFolderTest, AFolderThatTakesNoNewEntryIsToldAndLeftAsItIs) {
    FillUserFolder();
    if (!SetUnwritable(folder_, true)) {
        SetUnwritable(folder_, false);
        GTEST_SKIP() << "root cannot be kept from writing here: no immutable flag";
    }
    VelmoraProcess run(Surroundings("read-only", true), {SamplePath("delta")});
    const bool ended = run.WaitForEnd();
    ASSERT_TRUE(SetUnwritable(folder_, false));
    ASSERT_TRUE(ended);
    EXPECT_EQ(run.process().exitCode(), 0);
    const QStringList lines = run.LogLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("error: Cannot use the scratch directory ") +
                                    QString::fromStdString(folder_.string()) +
                                    QStringLiteral(": no private folder can be made in it (")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("VELMORA_SCRATCH_DIR"))) << lines[0].toStdString();
    ExpectOnlyTheUsersFiles();
}

}  // namespace
}  // namespace velmora::app::testing
