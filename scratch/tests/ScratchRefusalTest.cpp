// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "scratch/RunAndWait.h"
#include "scratch/ScratchCleanup.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/ScratchLists.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::scratch {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A private directory holding a scratch file that a clean-up would delete.
void makeUsedDirectory(const fs::path& directory, fs::perms mode) {
    fs::create_directory(directory);
    velmora::testing::WriteFile((directory / "set.txt").string(), "gui package");
    // Set after creation because the umask cuts the mode of a new directory: under 022 the group
    // and others write bits would be lost and those cases would test nothing.
    fs::permissions(directory, mode, fs::perm_options::replace);
}

// For rows where the path itself is the reason for refusal and nothing needs to be on disk.
void nothing(const fs::path&) {}

// The target would be accepted if named directly, so the link alone can cause the refusal. It lies
// beside the link, where snapshot() sees its files without following links.
void symlinkToPrivateDirectory(const fs::path& scratch) {
    const fs::path target = scratch.parent_path() / "target";
    makeUsedDirectory(target, fs::perms::owner_all);
    fs::create_directory_symlink(target, scratch);
}

void groupWritable(const fs::path& scratch) {
    makeUsedDirectory(scratch, fs::perms::owner_all | fs::perms::group_write);
}

void othersWritable(const fs::path& scratch) {
    makeUsedDirectory(scratch, fs::perms::owner_all | fs::perms::others_write);
}

void ownedByAnotherUser(const fs::path& scratch) {
    makeUsedDirectory(scratch, fs::perms::owner_all);
    // Picks an id that differs from the effective user even when the tests run as 65534.
    const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
    // A group of -1 leaves the group as it is, so only the owner changes.
    if (::chown(scratch.c_str(), other, static_cast<gid_t>(-1)) != 0) {
        // Returns from this function only; the test body has to ask IsSkipped() to stop as well.
        GTEST_SKIP() << "giving a directory to another user needs root";
    }
}

void regularFile(const fs::path& scratch) {
    velmora::testing::WriteFile(scratch.string(), "not a directory");
}

struct RefusalCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string_view name;
    std::string_view leaf;  // the scratch directory's path inside the temporary directory
    void (*prepare)(const fs::path& scratch);
    std::string_view reason;  // what the message must tell the user
};

// The first five rows put something unsuitable at the path, the sixth lacks the parent folder, and
// the rest have a character in the path that is refused before any directory exists.
const RefusalCase kRefusals[] = {
    {"SymbolicLink", "scratch", symlinkToPrivateDirectory, "symbolic link"},
    {"GroupWritable", "scratch", groupWritable, "writable by group or others"},
    {"OthersWritable", "scratch", othersWritable, "writable by group or others"},
    {"OwnedByAnotherUser", "scratch", ownedByAnotherUser, "another user"},
    {"NotADirectory", "scratch", regularFile, "not a directory"},
    {"MissingParent", "missing/scratch", nothing, "No such file or directory"},
    {"Space", "scratch dir", nothing, "only letters, digits"},
    {"Quote", "scratch'dir", nothing, "only letters, digits"},
    {"Semicolon", "scratch;dir", nothing, "only letters, digits"},
    {"Dollar", "scratch$dir", nothing, "only letters, digits"},
    {"NonAscii", "scratch\xC3\xA9", nothing, "only letters, digits"},
};

// Every entry below root with its size, so a created, deleted or emptied file shows.
std::map<std::string, std::uintmax_t> snapshot(const fs::path& root) {
    std::map<std::string, std::uintmax_t> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Directories count as 0, as file_size() has no portable meaning for them.
        entries[entry.path().string()] = entry.is_regular_file() ? entry.file_size() : 0;
    }
    return entries;
}

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.name;
}

class ScratchRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ScratchRefusal, RefusedWithReasonAndNothingTouched) {
    const RefusalCase& refusal = GetParam();
    velmora::testing::TempDir temp;
    const fs::path scratch = temp.path() / refusal.leaf;
    refusal.prepare(scratch);
    if (IsSkipped()) return;
    ScopedEnv setting("VELMORA_SCRATCH_DIR", scratch.string());
    // Run by mistake, this batch would create "ran", which the last snapshot would show as a new
    // entry.
    const fs::path batch = temp.path() / "con669.bat";
    velmora::testing::WriteFile(batch.string(), "touch " + (temp.path() / "ran").string() + "\n");
    // Taken after the preparation and the batch file, so that any difference comes from the calls
    // below.
    const auto before = snapshot(temp.path());

    // A try block instead of EXPECT_THROW, because the message must name both the path and the
    // reason.
    try {
        scratch::Scratch::FromEnvironment().Dir();
        ADD_FAILURE() << "the scratch directory was accepted";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), HasSubstr(scratch.string()));
        EXPECT_THAT(error.what(), HasSubstr(refusal.reason));
    }
    // Looking up, cleaning up and running must each refuse the directory too, not just Dir().
    EXPECT_THROW(scratch::Scratch::FromEnvironment().Path("set.txt"), Error);
    EXPECT_THROW(DeleteScratchFiles(scratch::Scratch::FromEnvironment(), ScratchFiles), Error);
    EXPECT_THROW(RunAndWait(scratch::Scratch::FromEnvironment(), batch.string()), Error);

    // Shows at once that "set.txt" was not deleted, the batch did not run and no missing directory
    // was made.
    EXPECT_EQ(snapshot(temp.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScratchRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(ScratchSetting, RelativePathIsRefused) {
    const std::string relative = "velmora-relative-scratch";
    ScopedEnv setting("VELMORA_SCRATCH_DIR", relative);
    EXPECT_THROW(scratch::Scratch::FromEnvironment().Dir(), Error);
    // Resolved against the working directory, where a relative setting would have made its folder.
    EXPECT_FALSE(fs::exists(relative));
}

}  // namespace
}  // namespace velmora::scratch
