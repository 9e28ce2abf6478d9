#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "common/Error.h"
#include "common/FileIo.h"
#include "common/testing/TestFiles.h"

namespace velmora {
namespace {

using testing::TempDir;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(FileIo, WriteReplacesALongerFileAndSetsTheMode) {
    TempDir dir;
    const std::string path = dir.file("piece.exe");
    WriteFileBytes(path, Bytes("a much longer older file"), 0600);
    WriteFileBytes(path, Bytes("new"), 0700);
    EXPECT_EQ(ReadFileBytes(path), Bytes("new"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(FileIo, ReadRangeNeedsEveryByte) {
    TempDir dir;
    const std::string path = dir.file("image.res");
    WriteFileBytes(path, Bytes("0123456789"));
    EXPECT_EQ(ReadFileRange(path, 3, 7), Bytes("3456789"));
    EXPECT_EQ(ReadFileRange(path, 10, 0), Bytes(""));
    try {
        ReadFileRange(path, 3, 8);
        ADD_FAILURE() << "short read accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("only 7 there"), std::string::npos) << e.what();
    }
}

TEST(FileIo, ErrorsNameTheFileAndTheReason) {
    TempDir dir;
    const std::string missing = dir.file("missing.bin");
    const std::string inMissingDir = dir.file("no/such/dir.bin");
    EXPECT_THROW(
        {
            try {
                ReadFileBytes(missing);
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Cannot read " + missing + ": No such file or directory");
                throw;
            }
        },
        Error);
    EXPECT_THROW(
        {
            try {
                WriteFileBytes(inMissingDir, Bytes("x"));
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Cannot create " + inMissingDir + ": No such file or directory");
                throw;
            }
        },
        Error);
}

TEST(FileIo, AtomicReplaceLeavesTheOldOrTheNewContentAndNoLeftovers) {
    TempDir dir;
    const std::string path = dir.file("fw.bin");
    WriteFileBytes(path, Bytes("old content"));
    ReplaceFileAtomically(path, Bytes("new"), 0600);
    EXPECT_EQ(ReadFileBytes(path), Bytes("new"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // A directory in the way makes the final rename fail: the partial file is removed.
    const std::string blocked = dir.file("blocked");
    std::filesystem::create_directories(blocked + "/inside");
    EXPECT_THROW(ReplaceFileAtomically(blocked, Bytes("x")), Error);
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocked", "fw.bin"}));
}

}  // namespace
}  // namespace velmora
