// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/tests/CliProcess.h"
#include "cli/tests/FirmwareChanges.h"
#include "common/testing/TestFiles.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::cli {
namespace {

using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

constexpr std::string_view kChangedMeanwhile =
    " was changed by another program; nothing was written";

// Users and a group that exist only as numbers: the tests that need them run as root.
constexpr unsigned kOtherUser = 12345;
constexpr unsigned kThirdUser = 23456;
constexpr unsigned kSharedGroup = 3456;

#define REQUIRE_ROOT() \
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as other users"

class ConcurrentChange : public ::testing::Test {
  protected:
    // The sample with the changes made one after the other.
    std::vector<std::uint8_t> Changed(const std::vector<std::string_view>& changes) {
        const std::string file = temp_.file("expected.bin");
        WriteFile(file, ReadFile(SamplePath("delta")));
        for (const std::string_view change : changes) {
            const CliResult result =
                RunCliProcess(FirmwareChangeNamed(change).args(file), scratch_);
            EXPECT_EQ(result.exit, 0) << result.err;
        }
        return ReadFile(file);
    }

    velmora::testing::TempDir temp_;
    std::string scratch_ = temp_.file("scratch");
};

// Two changes of one file started together, as two scripts or the window beside a script
// would: every round ends with both changes in the file, or with one refused by its message
// and the other in the file; never with one reported done and lost.
TEST_F(ConcurrentChange, TwoChangesOfOneFileAtOnceLoseNeither) {
    constexpr int kRounds = 6;
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {"LogoReplaceBoot", "LogoReplaceRadio"},
        {"GuiInstall", "LogoReplaceBoot"},
    };
    for (const auto& [first, second] : pairs) {
        const std::vector<std::uint8_t> both = Changed({first, second});
        const std::vector<std::uint8_t> firstAlone = Changed({first});
        const std::vector<std::uint8_t> secondAlone = Changed({second});
        ASSERT_NE(both, firstAlone);
        ASSERT_NE(both, secondAlone);
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::string(first) + " with " + std::string(second) + ", round " +
                         std::to_string(round));
            const std::string file = temp_.file("fw.bin");
            WriteFile(file, ReadFile(SamplePath("delta")));
            CliProcess a(FirmwareChangeNamed(first).args(file), scratch_);
            CliProcess b(FirmwareChangeNamed(second).args(file), scratch_);
            const CliResult ra = a.wait();
            const CliResult rb = b.wait();
            const auto refused = [&](const CliResult& r) {
                return r.exit == 1 &&
                       r.err == "velmora-cli: " + file + std::string(kChangedMeanwhile) + "\n";
            };
            ASSERT_TRUE(ra.exit == 0 || refused(ra)) << ra.err;
            ASSERT_TRUE(rb.exit == 0 || refused(rb)) << rb.err;
            ASSERT_FALSE(refused(ra) && refused(rb));
            if (ra.exit == 0 && rb.exit == 0) {
                EXPECT_EQ(ReadFile(file), both);
            } else {
                EXPECT_EQ(ReadFile(file), ra.exit == 0 ? firstAlone : secondAlone);
            }
        }
    }
}

// -o into a shared folder such as /tmp: a link named OUT that another user planted there is
// not followed, whoever runs velmora-cli; the user's own file it points at stays as it was.
TEST_F(ConcurrentChange, AnOutputLinkAnotherUserPlantedIsNotFollowed) {
    REQUIRE_ROOT();
    const std::filesystem::path home = temp_.path() / "home";
    const std::filesystem::path shared = temp_.path() / "shared";
    std::filesystem::create_directory(home);
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(temp_.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chown(home.c_str(), kThirdUser, kThirdUser), 0);
    const std::string mine = (home / "mine.bin").string();
    const std::string precious = (home / "precious.bin").string();
    WriteFile(mine, ReadFile(SamplePath("delta")));
    WriteFile(precious, "a file of the user's");
    for (const std::string& path : {mine, precious}) {
        ASSERT_EQ(::chown(path.c_str(), kThirdUser, kThirdUser), 0);
    }
    const std::string out = (shared / "out.bin").string();
    ASSERT_EQ(::symlink(precious.c_str(), out.c_str()), 0);
    ASSERT_EQ(::lchown(out.c_str(), kOtherUser, kOtherUser), 0);

    const std::string scratch = (home / "scratch").string();
    // Another user's store of originals is not the test's to make: the change keeps none.
    const CliResult result = RunCliProcess({"gui", "install", "--no-keep", mine, "Fte", "-o", out},
                                           scratch, AsUser(kThirdUser, kThirdUser));
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.err, "velmora-cli: Cannot write " + out +
                              ": it is a symbolic link of another user's (uid 12345), which is "
                              "not followed\n");
    const std::vector<std::uint8_t> preciousBytes = ReadFile(precious);
    EXPECT_EQ(std::string(preciousBytes.begin(), preciousBytes.end()), "a file of the user's");
    EXPECT_EQ(DirectoryEntries(shared), std::vector<std::string>{"out.bin"});
}

// Root changing another user's firmware leaves it theirs; a member of the file's group who
// may write it cannot keep its owner, so the change is refused instead of taking it over.
TEST_F(ConcurrentChange, AnotherUsersFileStaysTheirsOrIsRefused) {
    REQUIRE_ROOT();
    const std::filesystem::path folder = temp_.path() / "shared";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(temp_.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string file = (folder / "fw.bin").string();
    const std::vector<std::uint8_t> old = ReadFile(SamplePath("delta"));
    WriteFile(file, old);
    ASSERT_EQ(::chown(file.c_str(), kOtherUser, kSharedGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);

    const std::string memberScratch = (folder / "scratch").string();
    const CliResult member = RunCliProcess({"gui", "install", "--no-keep", file, "Fte"},
                                           memberScratch, AsUser(kThirdUser, kSharedGroup));
    EXPECT_EQ(member.exit, 2);
    EXPECT_EQ(member.err, "velmora-cli: Cannot write " + file +
                              ": its owner and group (uid 12345, gid 3456) cannot be kept "
                              "(Operation not permitted); nothing was written\n");
    EXPECT_EQ(ReadFile(file), old);

    const CliResult root = RunCliProcess({"gui", "install", file, "Fte"}, scratch_);
    EXPECT_EQ(root.exit, 0) << root.err;
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_NE(ReadFile(file), old);
    EXPECT_EQ(status.st_uid, kOtherUser);
    EXPECT_EQ(status.st_gid, kSharedGroup);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
}

// Another local user made /tmp/velmora-<uid> first: the run says so once, keeps its scratch
// files in a fresh private folder instead, does its work and leaves nothing behind.
TEST_F(ConcurrentChange, AScratchDirectoryAnotherUserMadeIsStoodInFor) {
    REQUIRE_ROOT();
    const std::string taken = "/tmp/velmora-" + std::to_string(kThirdUser);
    std::filesystem::remove_all(taken);
    std::filesystem::create_directory(taken);
    ASSERT_EQ(::chown(taken.c_str(), kOtherUser, kOtherUser), 0);
    const std::filesystem::path home = temp_.path() / "home";
    std::filesystem::create_directory(home);
    ASSERT_EQ(::chmod(temp_.path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(home.c_str(), kThirdUser, kThirdUser), 0);
    const auto standIns = [] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator("/tmp")) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("velmora-" + std::to_string(kThirdUser) + "-"))
                found.push_back(name);
        }
        return found;
    };
    const std::vector<std::string> before = standIns();
    const scratch::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const std::string out = (home / "boot.png").string();
    const CliResult result = RunCliProcess({"logo", "export", SamplePath("delta"), "boot", out}, "",
                                           AsUser(kThirdUser, kThirdUser));
    std::filesystem::remove_all(taken);
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_TRUE(
        result.err.starts_with("velmora-cli: Cannot use the scratch directory " + taken + ": "))
        << result.err;
    EXPECT_NE(result.err.find("VELMORA_SCRATCH_DIR"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(standIns(), before);
}

// A writable firmware in a folder that takes no new file: the folder is named as the
// reason, and before the picture is encoded.
TEST_F(ConcurrentChange, AFolderThatTakesNoNewFileIsNamedBeforeEncoding) {
    REQUIRE_ROOT();
    const std::filesystem::path folder = temp_.path() / "read-only";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(temp_.path().c_str(), 0755), 0);
    const std::string file = (folder / "fw.bin").string();
    WriteFile(file, ReadFile(SamplePath("delta")));
    ASSERT_EQ(::chown(file.c_str(), kThirdUser, kThirdUser), 0);
    ASSERT_EQ(::chown(folder.c_str(), kThirdUser, kThirdUser), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const std::filesystem::path home = temp_.path() / "home";
    std::filesystem::create_directory(home);
    ASSERT_EQ(::chown(home.c_str(), kThirdUser, kThirdUser), 0);
    const scratch::ScopedEnv limit("VELMORA_ENCODER_TIMEOUT", "1");
    const CliResult result =
        RunCliProcess({"logo", "replace", file, "boot", ChangePicture()},
                      (home / "scratch").string(), AsUser(kThirdUser, kThirdUser));
    EXPECT_EQ(result.exit, 2);
    EXPECT_EQ(result.err, "velmora-cli: Cannot write " + file + ": its folder " + folder.string() +
                              " takes no new file (Permission denied)\n");
    EXPECT_EQ(DirectoryEntries(home / "scratch"), std::vector<std::string>{});
}

// A firmware file marked append-only or immutable (chattr) cannot be replaced: every change
// refuses it at once, naming the attribute, before a picture is encoded (with no encoder to
// be found the refusal is the same), and the file stays as it was.
TEST_F(ConcurrentChange, AnAppendOnlyOrImmutableFileIsRefusedBeforeAnythingIsComputed) {
    REQUIRE_ROOT();
    const std::filesystem::path noPrograms = temp_.path() / "no-programs";
    std::filesystem::create_directory(noPrograms);
    const scratch::ScopedEnv path("PATH", noPrograms.c_str());
    struct Attribute {
        std::string flag;
        std::string told;
    };
    for (const Attribute& attribute :
         {Attribute{"+a", "it is marked append-only (chattr +a), so it cannot be replaced"},
          Attribute{"+i", "it is marked immutable (chattr +i), so it cannot be changed"}}) {
        for (const FirmwareChange& change : kFirmwareChanges) {
            SCOPED_TRACE(std::string(change.name) + " " + attribute.flag);
            const std::string file = temp_.file("fw.bin");
            WriteFile(file, ReadFile(SamplePath(std::string(change.family))));
            const std::string chattr = "/usr/bin/chattr " + attribute.flag + " " + file;
            if (std::system(chattr.c_str()) != 0) GTEST_SKIP() << "chattr is not available";
            const CliResult result = RunCliProcess(change.args(file), scratch_);
            const std::string undo = "/usr/bin/chattr -" + attribute.flag.substr(1) + " " + file;
            ASSERT_EQ(std::system(undo.c_str()), 0);
            EXPECT_EQ(result.exit, 2);
            EXPECT_EQ(result.err, "velmora-cli: Cannot write " + file + ": " + attribute.told +
                                      "; nothing was written\n");
            EXPECT_EQ(ReadFile(file), ReadFile(SamplePath(std::string(change.family))));
            std::filesystem::remove(file);
        }
    }
}

}  // namespace
}  // namespace velmora::cli
