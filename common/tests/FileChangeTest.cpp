// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "common/testing/TestFiles.h"

namespace velmora {
namespace {

using testing::DirectoryEntries;
using testing::ReadFile;
using testing::WriteFile;

std::vector<std::uint8_t> Text(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Appended(std::vector<std::uint8_t> bytes, std::string_view more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

struct stat StatusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// Users and a group that exist only as numbers: the tests that need other users run as root.
constexpr uid_t kOtherUser = 12345;
constexpr uid_t kThirdUser = 23456;
constexpr gid_t kSharedGroup = 3456;

#define REQUIRE_ROOT() \
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as other users"

// Runs `work` in a child process with the user, group and supplementary group given, and
// returns what it reports (0, or an errno-like code of its own).
int AsUser(uid_t user, gid_t group, const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {group};
        if (::setgroups(1, groups) != 0 || ::setresgid(group, group, group) != 0 ||
            ::setresuid(user, user, user) != 0) {
            ::_exit(100);
        }
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

class FileChangeTest : public ::testing::Test {
  protected:
    FileChangeTest() { WriteFile(file_, old_); }

    testing::TempDir dir_;
    std::string file_ = dir_.file("fw.bin");
    std::vector<std::uint8_t> old_ = Text("old firmware");
};

// Two changes of one file at once: the second waits for the first and reads what the first
// wrote, so neither change is lost.
TEST_F(FileChangeTest, ChangesOfOneFileWaitForEachOther) {
    std::atomic<bool> firstHolds = false;
    std::thread first([&] {
        ChangeFile(file_, [&] {
            const std::vector<std::uint8_t> read = ReadFile(file_);
            firstHolds = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return Appended(read, " +boot");
        });
    });
    while (!firstHolds) std::this_thread::yield();
    ChangeFile(file_, [&] { return Appended(ReadFile(file_), " +radio"); });
    first.join();
    EXPECT_EQ(ReadFile(file_), Text("old firmware +boot +radio"));
    EXPECT_EQ(DirectoryEntries(dir_.path()), std::vector<std::string>{"fw.bin"});
}

// Another program that changes the file while a change computes its new content makes the
// change refuse: the other program's content stays, nothing is beside it.
TEST_F(FileChangeTest, AFileAnotherProgramChangedMeanwhileIsRefused) {
    struct Case {
        std::string_view name;
        std::function<void(const std::string&)> meanwhile;
    };
    const Case cases[] = {
        {"written in place, same size",
         [](const std::string& file) {
             std::this_thread::sleep_for(std::chrono::milliseconds(20));  // another mtime
             WriteFile(file, "OLD FIRMWARE");
         }},
        {"grown", [](const std::string& file) { WriteFile(file, "old firmware, longer"); }},
        {"replaced by another file",
         [](const std::string& file) {
             WriteFile(file + ".new", "other");
             std::filesystem::rename(file + ".new", file);
         }},
        {"deleted", [](const std::string& file) { std::filesystem::remove(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file_, old_);
        std::vector<std::uint8_t> left;
        try {
            ChangeFile(file_, [&] {
                c.meanwhile(file_);
                if (std::filesystem::exists(file_)) left = ReadFile(file_);
                return Text("new firmware");
            });
            ADD_FAILURE() << "the change was written";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      file_ + " was changed by another program; nothing was written");
        }
        if (std::filesystem::exists(file_)) {
            EXPECT_EQ(ReadFile(file_), left);
        }
        for (const std::string& entry : DirectoryEntries(dir_.path())) EXPECT_EQ(entry, "fw.bin");
    }
    // A new file that another program made meanwhile is not written over either.
    const std::string fresh = dir_.file("out.bin");
    EXPECT_THROW(ChangeFile(fresh,
                            [&] {
                                WriteFile(fresh, "theirs");
                                return Text("ours");
                            }),
                 Error);
    EXPECT_EQ(ReadFile(fresh), Text("theirs"));
}

TEST_F(FileChangeTest, AFileWithMoreThanOneNameIsRefused) {
    const std::string other = dir_.file("backup.bin");
    ASSERT_EQ(::link(file_.c_str(), other.c_str()), 0);
    try {
        ReplaceFile(file_, Text("new"));
        ADD_FAILURE() << "a hard-linked file was written";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot write " + file_ +
                      ": it has 2 hard links, which a change would split; copy it to a file of "
                      "its own first");
    }
    EXPECT_EQ(ReadFile(file_), old_);
    EXPECT_EQ(StatusOf(file_).st_ino, StatusOf(other).st_ino);
}

// The new content keeps owner, group, mode, ACL and extended attributes, and gets no ACL
// the folder hands down that the old file did not have.
TEST_F(FileChangeTest, TheOldFilesOwnerGroupModeAclAndAttributesAreKept) {
    REQUIRE_ROOT();
    // An access ACL: the owner rw, user kOtherUser r, the group r, mask r, others none.
    struct AclEntry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    const AclEntry entries[] = {
        {0x01, 6, ~0u}, {0x02, 4, kThirdUser}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
    std::vector<std::uint8_t> acl{2, 0, 0, 0};  // version 2, little-endian
    for (const AclEntry& entry : entries) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&entry);
        acl.insert(acl.end(), bytes, bytes + sizeof entry);
    }
    ASSERT_EQ(::chown(file_.c_str(), kOtherUser, kSharedGroup), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
    if (::setxattr(file_.c_str(), "user.velmora.note", "kept", 4, 0) != 0 ||
        ::setxattr(file_.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
        GTEST_SKIP() << "the file system keeps no extended attributes or ACLs: "
                     << std::strerror(errno);
    }
    // A default ACL on the folder that new files would inherit.
    ::setxattr(dir_.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0);
    const struct stat before = StatusOf(file_);

    ReplaceFile(file_, Text("new firmware"));
    const struct stat after = StatusOf(file_);
    EXPECT_EQ(ReadFile(file_), Text("new firmware"));
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, kOtherUser);
    EXPECT_EQ(after.st_gid, kSharedGroup);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    char note[16] = {};
    EXPECT_EQ(::getxattr(file_.c_str(), "user.velmora.note", note, sizeof note), 4);
    EXPECT_STREQ(note, "kept");
    std::vector<std::uint8_t> keptAcl(acl.size() + 64);
    const ssize_t aclSize =
        ::getxattr(file_.c_str(), "system.posix_acl_access", keptAcl.data(), keptAcl.size());
    ASSERT_GT(aclSize, 0);
    keptAcl.resize(static_cast<std::size_t>(aclSize));
    EXPECT_EQ(keptAcl, acl);

    // A file without an ACL gets none from the folder.
    const std::string plain = dir_.file("plain.bin");
    ::removexattr(dir_.path().c_str(), "system.posix_acl_default");
    WriteFile(plain, "plain");
    const mode_t plainMode = StatusOf(plain).st_mode & 07777;
    ::setxattr(dir_.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0);
    ReplaceFile(plain, Text("new"));
    EXPECT_LT(::getxattr(plain.c_str(), "system.posix_acl_access", nullptr, 0), 0);
    EXPECT_EQ(StatusOf(plain).st_mode & 07777, plainMode);
}

// A member of the file's group may write it, but cannot give the new content the owner's
// name: the change is refused rather than the file handed to the writer.
TEST_F(FileChangeTest, AnOwnerTheWriterCannotKeepIsRefused) {
    REQUIRE_ROOT();
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
    ASSERT_EQ(::chown(file_.c_str(), kOtherUser, kSharedGroup), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0664), 0);
    const int told = AsUser(kThirdUser, kSharedGroup, [&] {
        try {
            ReplaceFile(file_, Text("new firmware"));
            return 1;
        } catch (const Error& e) {
            const std::string expected = "Cannot write " + file_ +
                                         ": its owner and group (uid 12345, gid 3456) cannot "
                                         "be kept (Operation not permitted); nothing was written";
            return std::string(e.what()) == expected ? 0 : 2;
        }
    });
    EXPECT_EQ(told, 0);
    EXPECT_EQ(ReadFile(file_), old_);
    EXPECT_EQ(StatusOf(file_).st_uid, kOtherUser);
    EXPECT_EQ(DirectoryEntries(dir_.path()), std::vector<std::string>{"fw.bin"});
}

// In a shared folder such as /tmp a link another user planted is not followed; a link of the
// user's own is.
TEST_F(FileChangeTest, ALinkOfAnotherUsersIsNotFollowed) {
    REQUIRE_ROOT();
    const std::filesystem::path shared = dir_.path() / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string planted = (shared / "out.bin").string();
    ASSERT_EQ(::symlink(file_.c_str(), planted.c_str()), 0);
    ASSERT_EQ(::lchown(planted.c_str(), kOtherUser, kOtherUser), 0);
    try {
        ReplaceFile(planted, Text("new firmware"));
        ADD_FAILURE() << "the planted link was followed";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot write " + planted +
                      ": it is a symbolic link of another user's (uid 12345), which is not "
                      "followed");
    }
    EXPECT_EQ(ReadFile(file_), old_);
    EXPECT_TRUE(std::filesystem::is_symlink(planted));

    ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
    ReplaceFile(planted, Text("new firmware"));
    EXPECT_EQ(ReadFile(file_), Text("new firmware"));
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
}

// An output the user may write but not read is replaced all the same, keeping its mode.
TEST_F(FileChangeTest, AWriteOnlyOutputIsReplacedKeepingItsMode) {
    REQUIRE_ROOT();  // root reads every file: the user is another one
    const std::string out = dir_.file("out.png");
    WriteFile(out, "older");
    ASSERT_EQ(::chown(out.c_str(), kThirdUser, kThirdUser), 0);
    ASSERT_EQ(::chmod(out.c_str(), 0200), 0);
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
    const int told = AsUser(kThirdUser, kThirdUser, [&] {
        try {
            ReplaceFile(out, Text("new"));
            return 0;
        } catch (const Error&) {
            return 1;
        }
    });
    EXPECT_EQ(told, 0);
    EXPECT_EQ(ReadFile(out), Text("new"));
    EXPECT_EQ(StatusOf(out).st_mode & 07777, 0200u);
    EXPECT_EQ(DirectoryEntries(dir_.path()), (std::vector<std::string>{"fw.bin", "out.png"}));
}

// A new output gets its mode as the user's file creation mask allows.
TEST_F(FileChangeTest, ANewFileFollowsTheFileCreationMask) {
    const mode_t mask = ::umask(077);
    ReplaceFile(dir_.file("new.png"), Text("png"), 0644);
    ::umask(mask);
    EXPECT_EQ(StatusOf(dir_.file("new.png")).st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace velmora
