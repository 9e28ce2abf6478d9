// SPDX-License-Identifier: GPL-3.0-or-later
// The private folder a run makes inside the scratch directory, as the window uses it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "scratch/PrivateScratch.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchLists.h"
#include "scratch/tests/ScratchFixture.h"
#include "scratch/tests/UnwritableFolder.h"

namespace velmora::scratch {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using velmora::testing::DirectoryEntries;
using velmora::testing::WriteFile;

const std::string kMark(kPrivateFolderMark);

// The scratch directory is a folder of the user's own: files of every scratch name. The
// window's clean-up of its folder reaches none of them.
TEST_F(ScratchTest, TheCleanUpOfAPrivateFolderLeavesTheScratchDirectoryAlone) {
    fs::create_directory(scratch_);
    for (const std::string_view name : ScratchFiles) WriteFile(scratchFile(name), "the user's");
    const std::vector<std::string> users = DirectoryEntries(scratch_);
    PrivateScratch folder(TestScratch(), "window-");
    ASSERT_NE(folder.path(), "");
    EXPECT_EQ(folder.scratch().Dir(), folder.path() + "/");
    EXPECT_EQ(folder.scratch().Path("SET.TXT"), folder.path() + "/SET.TXT");
    for (const std::string_view name : ScratchFiles)
        WriteFile(folder.path() + "/" + std::string(name), "made");
    DeleteScratchFiles(folder.scratch(), ScratchFiles);
    EXPECT_EQ(DirectoryEntries(folder.path()), std::vector<std::string>{kMark});
    EXPECT_EQ(folder.finish(), "");
    EXPECT_EQ(DirectoryEntries(scratch_), users);
}

// A window's folder that no process holds and that carries the mark was left by a window
// that was killed: the next one removes it, and so an empty one, which a window killed before
// it marked its folder leaves. A folder of velmora-cli's is velmora-cli's to tidy; one
// without the mark that holds anything, a link to a marked folder, a FIFO and one a process
// holds stay.
TEST_F(ScratchTest, AWindowRemovesOnlyTheMarkedFoldersWindowsLeft) {
    fs::create_directory(scratch_);
    const auto makeFolder = [&](const std::string& name, bool marked) {
        fs::create_directories(scratchFile(name) + "/inside");
        WriteFile(scratchFile(name) + "/inside/mpeg2lib.dll", "unpacked");
        if (marked) WriteFile(scratchFile(name) + "/" + kMark, "");
    };
    makeFolder("window-Ab12Zz", true);
    makeFolder("window-mine00", false);
    fs::create_directory(scratchFile("window-empty0"));
    makeFolder("cli-Ab12Zz", true);
    makeFolder("marked", true);
    fs::create_directory_symlink(scratchFile("marked"), scratchFile("window-link00"));
    ASSERT_EQ(::mkfifo(scratchFile("window-fifo00").c_str(), 0600), 0);  // never opened to wait
    const PrivateScratch running(TestScratch(), "window-");
    ASSERT_NE(running.path(), "");
    const std::vector<std::string> kept = {"cli-Ab12Zz", "marked", "window-fifo00", "window-link00",
                                           "window-mine00"};
    std::vector<std::string> expected = kept;
    expected.push_back(fs::path(running.path()).filename().string());
    std::ranges::sort(expected);
    EXPECT_EQ(DirectoryEntries(scratch_), expected);

    // The running window's folder is held: the next start leaves it and makes its own.
    PrivateScratch next(TestScratch(), "window-");
    EXPECT_TRUE(fs::exists(running.path() + "/" + kMark));
    EXPECT_NE(next.path(), running.path());
    EXPECT_EQ(DirectoryEntries(scratchFile("marked")), (std::vector<std::string>{kMark, "inside"}));
}

// A scratch directory in which no folder can be made is refused with the reason, by name and
// origin, and nothing is made in it or deleted; the scratch directory itself is never used
// in its place.
TEST_F(ScratchTest, NoFolderCanBeMadeRefusesTheScratchDirectory) {
    fs::create_directory(scratch_);
    WriteFile(scratchFile("set.txt"), "the user's");
    if (!testing::SetUnwritable(scratch_, true)) {
        testing::SetUnwritable(scratch_, false);
        GTEST_SKIP() << "root cannot be kept from writing here: no immutable flag";
    }
    PrivateScratch refused(TestScratch(), "window-");
    const std::string path = refused.path();
    std::string message;
    try {
        refused.scratch().Path("set.txt");
    } catch (const Error& refusal) {
        message = refusal.what();
    }
    const bool noStandIn = !refused.scratch().DirWithoutStandIn().has_value();
    ASSERT_TRUE(testing::SetUnwritable(scratch_, false));
    EXPECT_EQ(path, "");
    EXPECT_THAT(message, StartsWith("Cannot use the scratch directory " + scratch_.string() +
                                    ": no private folder can be made in it ("));
    EXPECT_THAT(message, HasSubstr("(named by VELMORA_SCRATCH_DIR)"));
    EXPECT_TRUE(noStandIn);
    EXPECT_EQ(DirectoryEntries(scratch_), std::vector<std::string>{"set.txt"});
}

}  // namespace
}  // namespace velmora::scratch
