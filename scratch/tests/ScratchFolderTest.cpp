// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/tests/ScopedEnv.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::scratch {
namespace {

namespace fs = std::filesystem;

// A failed ASSERT here leaves only this helper; the calling test goes on.
void expectPrivateDirectory(const std::string& path) {
    struct stat status {};
    // lstat reports a symbolic link as itself, so a link to a private directory fails the next
    // check.
    ASSERT_EQ(::lstat(path.c_str(), &status), 0) << path;
    EXPECT_TRUE(S_ISDIR(status.st_mode)) << path;
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so the mode must
    // be 0700 with none of them set.
    EXPECT_EQ(status.st_mode & 07777, 0700u) << path;
}

TEST_F(ScratchTest, EndsWithExactlyOneSeparator) {
    for (const std::string suffix : {"", "/", "//"}) {
        SCOPED_TRACE("setting ends with \"" + suffix + "\"");
        // Covers the fixture's setting for one round; its destructor puts that value back before
        // the next suffix is tried.
        ScopedEnv setting("VELMORA_SCRATCH_DIR", scratch_.string() + suffix);
        EXPECT_EQ(scratch::Scratch::FromEnvironment().Dir(), scratch_.string() + "/");
    }
}

TEST_F(ScratchTest, MissingDirectoryIsCreatedPrivate) {
    // Makes sure the directory comes from the Dir() call below and not from the fixture.
    ASSERT_FALSE(fs::exists(scratch_));
    scratch::Scratch::FromEnvironment().Dir();
    expectPrivateDirectory(scratch_.string());
}

TEST_F(ScratchTest, ExistingPrivateDirectoryIsUsedAsItIs) {
    fs::create_directory(scratch_);
    // The mode create_directory gives depends on the umask. With 0002 it would be 0775, which is
    // group writable and therefore refused, so the mode is set outright.
    fs::permissions(scratch_, fs::perms::owner_all, fs::perm_options::replace);
    velmora::testing::WriteFile(scratchFile("061.jpg"), "picture");

    EXPECT_EQ(scratch::Scratch::FromEnvironment().Dir(), scratch_.string() + "/");
    EXPECT_TRUE(fs::exists(scratchFile("061.jpg")));
}

// A program decides its scratch directory once, where it starts: a later change of the
// setting is not followed, while the directory is checked, and made again, on every use.
TEST_F(ScratchTest, DecidedOnceAndCheckedOnEveryUse) {
    // Must be taken before the setting changes, as FromEnvironment() reads the environment when it
    // is called.
    const Scratch started = Scratch::FromEnvironment();
    const fs::path moved = temp_.path() / "moved";
    ScopedEnv setting("VELMORA_SCRATCH_DIR", moved.string());
    EXPECT_EQ(started.Dir(), scratch_.string() + "/");
    EXPECT_EQ(Scratch::FromEnvironment().Dir(), moved.string() + "/");

    fs::remove_all(scratch_);
    // Path() has to make the removed directory again before it can answer, which the mode check
    // after it confirms.
    EXPECT_EQ(started.Path("061.jpg"), scratchFile("061.jpg"));
    expectPrivateDirectory(scratch_.string());
    // Turns 0700 into 0720, so the same object that was accepted a moment ago must now be refused.
    fs::permissions(scratch_, fs::perms::group_write, fs::perm_options::add);
    EXPECT_THROW(started.Dir(), Error);
}

// Does without the ScratchTest fixture, which would set VELMORA_SCRATCH_DIR. An unset and an empty
// setting must lead to the same folder; the second round finds it already made by the first.
TEST(ScratchFallback, RuntimeDirectoryWithoutOwnSetting) {
    velmora::testing::TempDir runtime;
    ScopedEnv runtimeSetting("XDG_RUNTIME_DIR", runtime.path().string());
    const std::string expected = (runtime.path() / "velmora").string();
    for (const std::optional<std::string>& own :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        SCOPED_TRACE(own ? "VELMORA_SCRATCH_DIR empty" : "VELMORA_SCRATCH_DIR unset");
        ScopedEnv ownSetting("VELMORA_SCRATCH_DIR", own);
        EXPECT_EQ(scratch::Scratch::FromEnvironment().Dir(), expected + "/");
    }
    expectPrivateDirectory(expected);
}

TEST(ScratchFallback, TmpWithoutRuntimeDirectory) {
    ScopedEnv ownSetting("VELMORA_SCRATCH_DIR", std::nullopt);
    // The folder is named after the effective user, so user 1000 gets "/tmp/velmora-1000".
    const std::string expected = "/tmp/velmora-" + std::to_string(::geteuid());
    // This path is the real one, outside any temporary directory. A folder that was there before
    // the test is left alone, and fs::remove would not delete one that holds files.
    const bool existedBefore = fs::exists(expected);
    // A relative XDG_RUNTIME_DIR is invalid and must not be used either.
    for (const std::optional<std::string>& runtime :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/run")}) {
        SCOPED_TRACE("XDG_RUNTIME_DIR " + runtime.value_or("unset"));
        ScopedEnv runtimeSetting("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(scratch::Scratch::FromEnvironment().Dir(), expected + "/");
    }
    expectPrivateDirectory(expected);
    if (!existedBefore) fs::remove(expected);
}

}  // namespace
}  // namespace velmora::scratch
