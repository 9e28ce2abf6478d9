// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/FileIo.h"
#include "common/FileReplace.h"
#include "common/testing/TestFiles.h"

namespace velmora {
namespace {

using testing::TempDir;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

// Runs a read that must end at once and returns its error. A read that opens a FIFO the
// blocking way would wait for a writer for ever: after the time limit the test fails and
// opens the FIFO as a writer itself, which lets the read go on and end.
std::string ErrorWithinTimeLimit(const std::function<void()>& read, const std::string& fifo) {
    auto done = std::async(std::launch::async, [&] { return ErrorOf(read); });
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "the read of " << fifo << " is still waiting";
        while (done.wait_for(std::chrono::milliseconds(10)) == std::future_status::timeout) {
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
    }
    return done.get();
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

TEST(FileIo, ReadsRefuseAnythingButARegularFileWithoutWaiting) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    std::filesystem::create_symlink(fifo, dir.file("link-to-fifo"));
    const std::string refused[] = {fifo, dir.file("link-to-fifo"), dir.file("folder"), "/dev/null",
                                   "/dev/zero"};
    const std::pair<const char*, std::function<void(const std::string&)>> readers[] = {
        {"ReadFileBytes", [](const std::string& path) { ReadFileBytes(path); }},
        {"ReadFileUpTo", [](const std::string& path) { ReadFileUpTo(path, 100); }},
        {"ReadFileInto",
         [](const std::string& path) {
             std::uint8_t buffer[100];
             ReadFileInto(path, buffer);
         }},
        {"ReadFileRange", [](const std::string& path) { ReadFileRange(path, 0, 1); }},
    };
    for (const std::string& path : refused) {
        for (const auto& [name, reader] : readers) {
            SCOPED_TRACE(std::string(name) + " " + path);
            EXPECT_EQ(ErrorWithinTimeLimit([&] { reader(path); }, fifo),
                      "Cannot read " + path + ": not a regular file");
        }
    }
}

TEST(FileIo, RegularFilesAreReadAlsoThroughALinkAndWhenEmpty) {
    TempDir dir;
    WriteFileBytes(dir.file("data"), Bytes("0123"));
    WriteFileBytes(dir.file("empty"), Bytes(""));
    std::filesystem::create_symlink(dir.file("data"), dir.file("link"));
    EXPECT_EQ(ReadFileBytes(dir.file("link")), Bytes("0123"));
    EXPECT_EQ(ReadFileUpTo(dir.file("link"), 4), Bytes("0123"));
    EXPECT_EQ(ReadFileUpTo(dir.file("link"), 3), std::nullopt);
    EXPECT_EQ(ReadFileRange(dir.file("link"), 1, 3), Bytes("123"));
    EXPECT_EQ(ReadFileBytes(dir.file("empty")), Bytes(""));
    EXPECT_EQ(ReadFileUpTo(dir.file("empty"), 0), Bytes(""));
    EXPECT_EQ(ReadFileRange(dir.file("empty"), 0, 0), Bytes(""));
    // A blocking read after the checks: the file's descriptor is back in blocking mode.
    EXPECT_EQ(ReadFileRange(dir.file("data"), 3, 1), Bytes("3"));
}

// A file the program keeps for itself is read only under its own name: a link in its place,
// to a regular file or to a FIFO, is refused without waiting, and a folder on the way may
// still be a link.
TEST(FileIo, AReadThatRefusesALinkTakesTheFileItselfOnly) {
    TempDir dir;
    WriteFileBytes(dir.file("data"), Bytes("0123"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir.file("data"), dir.file("link"));
    std::filesystem::create_symlink(dir.file("fifo"), dir.file("link-to-fifo"));
    std::filesystem::create_directory_symlink(dir.path(), dir.file("folder-link"));
    EXPECT_EQ(ReadFileUpTo(dir.file("data"), 4, FinalLink::Refused), Bytes("0123"));
    EXPECT_EQ(ReadFileUpTo(dir.file("folder-link") + "/data", 4, FinalLink::Refused),
              Bytes("0123"));
    for (const std::string& link : {dir.file("link"), dir.file("link-to-fifo")}) {
        SCOPED_TRACE(link);
        EXPECT_EQ(ErrorWithinTimeLimit([&] { ReadFileUpTo(link, 4, FinalLink::Refused); },
                                       dir.file("fifo")),
                  "Cannot read " + link + ": it is a symbolic link, which is not followed");
    }
}

// ReadFileInto fills the front of the buffer and leaves the rest as it was, up to a file of
// exactly the buffer's size. A file of /proc tells the size 0 and holds more: the byte read
// beyond the buffer is what refuses it, as it refuses a file that grows while it is read.
TEST(FileIo, ReadIntoABufferTakesFilesThatFitOnly) {
    TempDir dir;
    WriteFileBytes(dir.file("data"), Bytes("0123"));
    WriteFileBytes(dir.file("empty"), Bytes(""));
    struct Case {
        std::string path;
        std::size_t room;
        std::optional<std::size_t> size;
        std::string_view front;  // the buffer afterwards, when the file fit
    };
    const Case cases[] = {
        {dir.file("data"), 6, 4, "0123.."},      {dir.file("data"), 4, 4, "0123"},
        {dir.file("data"), 3, std::nullopt, ""}, {dir.file("empty"), 2, 0, ".."},
        {dir.file("empty"), 0, 0, ""},           {"/proc/self/maps", 16, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " into " + std::to_string(c.room));
        std::vector<std::uint8_t> buffer(c.room, '.');
        EXPECT_EQ(ReadFileInto(c.path, buffer), c.size);
        if (c.size) {
            EXPECT_EQ(buffer, Bytes(c.front));
        }
    }
    std::vector<std::uint8_t> roomy(1 << 20);
    const std::optional<std::size_t> maps = ReadFileInto("/proc/self/maps", roomy);
    ASSERT_TRUE(maps.has_value());
    EXPECT_GT(*maps, 0u);
}

TEST(FileIo, AnEmptyPathIsToldAsNoFileName) {
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { ReadFileBytes(""); }, "Cannot read the file \"\": no file name given"},
        {[] { ReadFileUpTo("", 10); }, "Cannot read the file \"\": no file name given"},
        {[] { ReadFileInto("", {}); }, "Cannot read the file \"\": no file name given"},
        {[] { ReadFileRange("", 0, 1); }, "Cannot read the file \"\": no file name given"},
        {[] { WriteFileBytes("", Bytes("x")); }, "Cannot write the file \"\": no file name given"},
        {[] { ReplaceFile("", Bytes("x")); }, "Cannot write the file \"\": no file name given"},
    };
    for (const auto& [action, message] : cases) EXPECT_EQ(ErrorOf(action), message);
}

// Writes to /dev/full fail with ENOSPC, as on a full disk; /dev/null takes every byte.
// Either device keeps its mode: the mode argument is for the files a write creates, not for
// a device named as the output (run as root, a chmod would succeed and change it).
TEST(FileIo, DevicesAreWrittenAsTheyAreAndAFullOneIsReported) {
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/full", "Cannot write /dev/full: No space left on device"},
        {"/dev/null", "no error"},
    };
    for (const auto& [device, error] : cases) {
        SCOPED_TRACE(device);
        struct stat before {};
        ASSERT_EQ(::stat(device.c_str(), &before), 0) << device << " is missing";
        EXPECT_EQ(ErrorOf([&] { WriteFileBytes(device, Bytes("payload"), 0600); }), error);
        struct stat after {};
        ASSERT_EQ(::stat(device.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (after.st_mode != before.st_mode) ::chmod(device.c_str(), before.st_mode & 07777);
    }
}

TEST(FileIo, AtomicReplaceLeavesTheOldOrTheNewContentAndNoLeftovers) {
    TempDir dir;
    const std::string path = dir.file("fw.bin");
    WriteFileBytes(path, Bytes("old content"));
    ReplaceFile(path, Bytes("new"), 0600, ExistingFile::Replace);
    EXPECT_EQ(ReadFileBytes(path), Bytes("new"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // A directory in the way makes the final rename fail: the partial file is removed.
    const std::string blocked = dir.file("blocked");
    std::filesystem::create_directories(blocked + "/inside");
    EXPECT_EQ(ErrorOf([&] { ReplaceFile(blocked, Bytes("x"), 0644, ExistingFile::Replace); }),
              "Cannot write " + blocked + ": Is a directory");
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
