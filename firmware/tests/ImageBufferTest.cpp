// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "firmware/ImageBuffer.h"

namespace velmora::firmware {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Checks how a firmware file or a block of bytes is loaded into the fixed-size image buffer:
// contents, length, alignment, clearing of old data and refusal of bad input. The tests write
// patterned files to a temporary directory, load them and compare the buffer with the pattern.
// Many load twice into one Image, because what an earlier load leaves behind is part of what they
// check. The pattern adds 7 per byte modulo 256, so two different seeds below 256 differ at every
// index.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

TEST(LoadImage, FillsTheFrontAndSetsTheLength) {
    TempDir dir;
    const auto bytes = Pattern(70'000, 3);
    WriteFile(dir.file("fw.bin"), bytes);
    Image image;
    LoadImage(image, dir.file("fw.bin"));
    // 70,000 does not fit in 16 bits; a length cut to that width would read 4464.
    EXPECT_EQ(image.ImageLength, 70'000u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.ImageBuffer.begin()));
    EXPECT_EQ(image.ImageBuffer.size(), ImageCapacity);
}

// The buffer starts on a 2 MiB boundary, so that one huge page can hold all of it, and a
// load fills it where it is: whatever points into it stays valid.
TEST(LoadImage, FillsTheBufferWhereItLiesOnAHugePageBoundary) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    TempDir dir;
    WriteFile(dir.file("fw.bin"), Pattern(4096, 6));
    Image image;
    // Taken before the load, so the later comparison shows that loading did not move or replace
    // the storage.
    const std::uint8_t* const where = image.ImageBuffer.data();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(where) % kHugePage, 0u);
    LoadImage(image, dir.file("fw.bin"));
    EXPECT_EQ(image.ImageBuffer.data(), where);
    // A copy has storage of its own, so its alignment is checked separately from the original's.
    const Image copy = image;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copy.ImageBuffer.data()) % kHugePage, 0u);
    EXPECT_EQ(copy.ImageBuffer, image.ImageBuffer);
}

TEST(LoadImage, ClearsWhatAnEarlierLargerImageLeftBehind) {
    TempDir dir;
    WriteFile(dir.file("big.bin"), Pattern(ImageCapacity, 1));
    WriteFile(dir.file("small.bin"), Pattern(100, 9));
    Image image;
    // The order matters: the full-capacity load puts data in every position, so anything the small
    // load fails to clear shows up. At index 100, for example, the big pattern holds 189.
    LoadImage(image, dir.file("big.bin"));
    LoadImage(image, dir.file("small.bin"));
    EXPECT_EQ(image.ImageLength, 100u);
    // The last byte of the small file, 99 * 7 + 9 = 702, which is 190 modulo 256. Clearing that
    // began one byte too early would turn it into 0.
    EXPECT_EQ(image.ImageBuffer[99], Pattern(100, 9)[99]);
    EXPECT_TRUE(std::all_of(image.ImageBuffer.begin() + 100, image.ImageBuffer.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

TEST(LoadImage, AcceptsTheEmptyFileAndTheFullCapacity) {
    TempDir dir;
    WriteFile(dir.file("empty.bin"), std::string_view{});
    WriteFile(dir.file("full.bin"), Pattern(ImageCapacity, 5));
    Image image;
    // Loaded before the empty file on purpose: byte 0 is then 5, so finding 0 there afterwards
    // proves that an empty load clears the buffer too.
    LoadImage(image, dir.file("full.bin"));
    EXPECT_EQ(image.ImageLength, ImageCapacity);
    EXPECT_EQ(image.ImageBuffer.back(), Pattern(ImageCapacity, 5).back());
    LoadImage(image, dir.file("empty.bin"));
    EXPECT_EQ(image.ImageLength, 0u);
    EXPECT_EQ(image.ImageBuffer[0], 0);
}

// Every refusal names the file and leaves the loaded image exactly as it was.
TEST(LoadImage, RefusalsLeaveTheImageUntouched) {
    TempDir dir;
    WriteFile(dir.file("good.bin"), Pattern(4096, 2));
    // One byte over the capacity, the smallest size that must be refused.
    WriteFile(dir.file("oversized.bin"), Pattern(ImageCapacity + 1, 4));
    WriteFile(dir.file("locked.bin"), Pattern(10, 4));
    ::chmod(dir.file("locked.bin").c_str(), 0);
    std::filesystem::create_directory(dir.file("folder.bin"));

    struct Case {
        std::string name;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"missing.bin", "No such file or directory"},
        {"oversized.bin", "larger than 2097152 bytes"},
        {"folder.bin", "not a regular file"},
    };
    // Root may read a file whatever its mode bits say, so for that user the load would succeed and
    // the case is left out.
    if (::geteuid() != 0) cases.push_back({"locked.bin", "Permission denied"});

    Image image;
    LoadImage(image, dir.file("good.bin"));
    // A full copy of the state after a good load. Every failed load in the loop is compared with
    // it, so a change made by one refusal also fails the cases after it.
    const Image before = image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reaching the line after the call means the load was accepted. ADD_FAILURE records that
        // without leaving the test, so the remaining cases still run.
        try {
            LoadImage(image, dir.file(c.name));
            ADD_FAILURE() << "loaded";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(dir.file(c.name)), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(image.ImageLength, before.ImageLength);
        EXPECT_EQ(image.ImageBuffer, before.ImageBuffer);
    }
}

// The file loader is the in-memory loader over the file's bytes: both give the same image,
// and bytes one over the capacity are refused without a change.
TEST(LoadImageBytes, LoadsAsTheFileLoaderAndRefusesOneByteOverTheCapacity) {
    TempDir dir;
    const auto bytes = Pattern(70'000, 6);
    WriteFile(dir.file("fw.bin"), bytes);
    Image fromFile;
    LoadImage(fromFile, dir.file("fw.bin"));
    Image fromBytes;
    // Fills the whole buffer first, so the comparison below also covers the clearing: the 70,000
    // bytes must be followed by zeros, as in the image loaded from the file.
    LoadImageBytes(fromBytes, Pattern(ImageCapacity, 8));
    LoadImageBytes(fromBytes, bytes);
    EXPECT_EQ(fromBytes.ImageLength, fromFile.ImageLength);
    EXPECT_EQ(fromBytes.ImageBuffer, fromFile.ImageBuffer);

    const Image before = fromBytes;
    try {
        LoadImageBytes(fromBytes, Pattern(ImageCapacity + 1, 4));
        ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("2097152"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fromBytes.ImageLength, before.ImageLength);
    EXPECT_EQ(fromBytes.ImageBuffer, before.ImageBuffer);
}

}  // namespace
}  // namespace velmora::firmware
