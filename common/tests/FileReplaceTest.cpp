#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "common/testing/ReplaceFaults.h"
#include "common/testing/TestFiles.h"

namespace velmora {
namespace {

using testing::DirectoryEntries;
using testing::ReadFile;
using testing::WriteFile;

std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

class FileReplaceTest : public ::testing::Test {
  protected:
    FileReplaceTest() {
        WriteFile(file_, old_);
        ::chmod(file_.c_str(), 0640);
    }

    // The file holds its old content, keeps its mode and has nothing beside it.
    void ExpectOldFileAlone() const {
        EXPECT_EQ(ReadFile(file_), old_);
        EXPECT_EQ(ModeOf(file_), 0640u);
        EXPECT_EQ(DirectoryEntries(dir_.path()), std::vector<std::string>{"fw.bin"});
    }

    testing::TempDir dir_;
    std::string file_ = dir_.file("fw.bin");
    std::vector<std::uint8_t> old_ = Bytes(70'000, 1);
    std::vector<std::uint8_t> new_ = Bytes(2 * 1024 * 1024, 9);  // as large as a firmware image
};

TEST_F(FileReplaceTest, NewContentTakesTheOldModeWithNothingBeside) {
    ReplaceFile(file_, new_);
    EXPECT_EQ(ReadFile(file_), new_);
    EXPECT_EQ(ModeOf(file_), 0640u);
    EXPECT_EQ(DirectoryEntries(dir_.path()), std::vector<std::string>{"fw.bin"});
}

TEST_F(FileReplaceTest, EveryFailingStepLeavesTheOldFileAlone) {
    for (const testing::ReplaceFaultCase& c : testing::kReplaceFaults) {
        SCOPED_TRACE(std::string(c.name));
        const ScopedReplaceFault fault(testing::FaultOf(c));
        try {
            ReplaceFile(file_, new_);
            ADD_FAILURE() << "the failure was not reported";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), testing::FailureMessage(file_, c));
        }
        ExpectOldFileAlone();
    }
}

// A fault for one file leaves the replacements of every other file alone.
TEST_F(FileReplaceTest, AFaultForOneFileLeavesTheOthersAlone) {
    const std::string other = dir_.file("other.bin");
    const ScopedReplaceFault fault(file_, testing::FaultOf(testing::kReplaceFaults[0]));
    ReplaceFile(other, new_);
    EXPECT_EQ(ReadFile(other), new_);
    EXPECT_THROW(ReplaceFile(file_, new_), Error);
    EXPECT_EQ(ReadFile(file_), old_);
}

TEST_F(FileReplaceTest, ShortWritesStillWriteEverything) {
    const ScopedReplaceFault fault(
        [](ReplaceStep step, std::size_t) { return step == ReplaceStep::Write ? -4096 : 0; });
    ReplaceFile(file_, new_);
    EXPECT_EQ(ReadFile(file_), new_);
}

TEST_F(FileReplaceTest, ReadOnlyFilesAndNonFilesAreRefusedBeforeAnyWrite) {
    ::chmod(file_.c_str(), 0440);
    EXPECT_THROW(ReplaceFile(file_, new_), Error);
    EXPECT_EQ(ReadFile(file_), old_);
    EXPECT_EQ(DirectoryEntries(dir_.path()), std::vector<std::string>{"fw.bin"});

    std::filesystem::create_directory(dir_.file("folder"));
    EXPECT_THROW(ReplaceFile(dir_.file("folder"), new_), Error);
    EXPECT_THROW(ReplaceFile("", new_), Error);
    EXPECT_THROW(ReplaceFile(dir_.file("no/such/folder/fw.bin"), new_), Error);
}

TEST_F(FileReplaceTest, ALinkKeepsPointingAtTheReplacedFile) {
    const std::string link = dir_.file("link.bin");
    std::filesystem::create_symlink(file_, link);
    ReplaceFile(link, new_);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(file_), new_);
}

TEST_F(FileReplaceTest, AMissingFileIsCreatedWithTheGivenMode) {
    const std::string fresh = dir_.file("out.bin");
    ReplaceFile(fresh, new_, 0600);
    EXPECT_EQ(ReadFile(fresh), new_);
    EXPECT_EQ(ModeOf(fresh), 0600u);
}

}  // namespace
}  // namespace velmora
