// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "decoder/DecoderLibraryFile.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::decoder {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::WriteFile;

using DecoderLibraryFile = scratch::ScratchTest;

const payloads::ResourceImage& CarriedLibrary() {
    return *payloads::FindResource(payloads::EmbeddedResources(), "EXEFILE", "VERSIOND");
}

TEST_F(DecoderLibraryFile, IsTheWholeCarriedPayloadAndLeavesNoFirstScratchFile) {
    const std::string file =
        UnpackDecoderLibrary(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());
    EXPECT_EQ(file, scratchFile("mpeg2lib.dll"));
    const auto bytes = ReadFile(file);
    EXPECT_EQ(bytes.size(), kDecoderLibrarySize);
    EXPECT_TRUE(std::ranges::equal(bytes, CarriedLibrary().payload()));
    EXPECT_FALSE(std::filesystem::exists(scratchFile("SET.nnb")));
    EXPECT_FALSE(std::filesystem::exists(scratchFile("set.nnb")));
}

TEST_F(DecoderLibraryFile, CopiesExactlyTheCarriedPayloadSize) {
    EXPECT_EQ(CarriedLibrary().image.size(), payloads::kResourcePrefixSize + kDecoderLibrarySize);
}

// A running program may still have the old library mapped: it must never be overwritten
// in place.
TEST_F(DecoderLibraryFile, ReplacesAnOlderFileWithoutWritingIntoIt) {
    const std::string older = "an older library";
    std::filesystem::create_directories(scratch_);
    WriteFile(scratchFile("mpeg2lib.dll"), older);
    WriteFile(scratchFile("MPEG2LIB.DLL"), older);  // names match without regard to case
    std::filesystem::create_hard_link(scratchFile("mpeg2lib.dll"), temp_.file("still-mapped"));

    const std::string file =
        UnpackDecoderLibrary(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());
    EXPECT_EQ(file, scratchFile("mpeg2lib.dll"));
    EXPECT_EQ(ReadFile(temp_.file("still-mapped")).size(), older.size());
    EXPECT_EQ(ReadFile(file).size(), kDecoderLibrarySize);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_),
                            std::filesystem::directory_iterator()),
              1);
}

// A read-only view of a whole file, as the system loader maps a library.
class MappedFile {
  public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            size_ = static_cast<std::size_t>(info.st_size);
            inode_ = info.st_ino;
            void* address = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
            if (address != MAP_FAILED) bytes_ = static_cast<const std::uint8_t*>(address);
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (bytes_ != nullptr) ::munmap(const_cast<std::uint8_t*>(bytes_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::uint8_t> bytes() const { return {bytes_, bytes_ != nullptr ? size_ : 0}; }
    ino_t inode() const { return inode_; }

  private:
    const std::uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
    ino_t inode_ = 0;
};

// What happens to the directory entries named `name` in `dir` while `run` runs: the
// inotify event bits, one entry per event.
template <typename Run>
std::vector<std::uint32_t> EntryEvents(const std::string& dir, std::string_view name, Run run) {
    const int watch = ::inotify_init1(IN_NONBLOCK);
    EXPECT_GE(watch, 0) << std::strerror(errno);
    EXPECT_GE(::inotify_add_watch(watch, dir.c_str(), IN_ALL_EVENTS), 0) << std::strerror(errno);
    run();
    std::vector<std::uint32_t> events;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t length; (length = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::string_view(event->name) == name) {
                events.push_back(event->mask);
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    return events;
}

// Another process (a window that loaded the library at start-up, another command line run)
// may have the library mapped while the program unpacks it again. The file under the
// library's name is never opened for writing, truncated or removed: the new copy is written
// elsewhere and only renamed onto the name, so the older file's mapping keeps its bytes and
// a process loading the library meanwhile finds one whole file or the other.
TEST_F(DecoderLibraryFile, AMappedOlderLibraryKeepsItsBytesAndTheNameIsOnlyRenamedOnto) {
    const std::vector<std::uint8_t> older(kDecoderLibrarySize, 0x5A);
    std::filesystem::create_directories(scratch_);
    WriteFile(scratchFile("mpeg2lib.dll"), older);
    const MappedFile mapped(scratchFile("mpeg2lib.dll"));
    ASSERT_EQ(mapped.bytes().size(), older.size());

    std::string file;
    const std::vector<std::uint32_t> events = EntryEvents(scratch_.string(), "mpeg2lib.dll", [&] {
        file = UnpackDecoderLibrary(scratch::Scratch::FromEnvironment(),
                                    payloads::EmbeddedResources());
    });
    EXPECT_EQ(events, std::vector<std::uint32_t>{IN_MOVED_TO});
    EXPECT_TRUE(std::ranges::equal(mapped.bytes(), older));
    struct stat now {};
    ASSERT_EQ(::stat(file.c_str(), &now), 0);
    EXPECT_NE(now.st_ino, mapped.inode());
    EXPECT_TRUE(std::ranges::equal(ReadFile(file), CarriedLibrary().payload()));
}

// Unpacking that fails leaves the library in place as it was, and nothing else behind.
TEST_F(DecoderLibraryFile, AFailedUnpackLeavesTheOlderLibraryInPlace) {
    const std::string older = "an older library";
    std::filesystem::create_directories(scratch_);
    WriteFile(scratchFile("mpeg2lib.dll"), older);
    EXPECT_THROW(UnpackDecoderLibrary(scratch::Scratch::FromEnvironment(), {}), Error);
    const auto bytes = ReadFile(scratchFile("mpeg2lib.dll"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), older);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(DecoderLibraryFile, AMissingResourceIsReported) {
    try {
        UnpackDecoderLibrary(scratch::Scratch::FromEnvironment(), {});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("versiond"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace velmora::decoder
