/*
 * Unpacks the embedded decoder library into a scratch directory of its own for each test and
 * checks what is on disk afterwards. UnpackDecoderLibrary writes a partial copy and renames it
 * over the library's name, so the tests look at the final bytes, at leftover files and at what
 * happens to an older copy. The fixture is the shared ScratchTest under another name, which also
 * names the suite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "scratch/tests/ScratchFixture.h"
#include "common/Error.h"
#include "common/testing/TestFiles.h"
#include "carried/CarriedResources.h"
#include "carried/EmbeddedResources.h"
#include "viewer/DecoderLibraryFile.h"

namespace velmora::viewer {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::WriteFile;

using DecoderLibraryFile = scratch::ScratchTest;

// The lookup result is dereferenced unchecked, so the resource must be embedded in the test
// program.
const payloads::ResourceImage& CarriedLibrary() {
    return *payloads::FindResource(carried::EmbeddedResources(), "EXEFILE", "VERSIOND");
}

TEST_F(DecoderLibraryFile, IsTheWholeCarriedPayloadAndLeavesNoFirstScratchFile) {
    const std::string file = UnpackDecoderLibrary(carried::EmbeddedResources());
    EXPECT_EQ(file, scratchFile("mpeg2lib.dll"));
    const auto bytes = ReadFile(file);
    EXPECT_EQ(bytes.size(), DecoderLibrarySize);
    EXPECT_TRUE(std::ranges::equal(bytes, CarriedLibrary().payload()));
    EXPECT_FALSE(std::filesystem::exists(scratchFile("SET.nnb")));
    // Both spellings are checked because the file system may tell them apart while scratch names
    // do not.
    EXPECT_FALSE(std::filesystem::exists(scratchFile("set.nnb")));
}

TEST_F(DecoderLibraryFile, CopiesExactlyTheCarriedPayloadSize) {
    const auto carried = std::ranges::find(carried::CarriedResources, std::string_view("VERSIOND"),
                                           &carried::CarriedResource::name);
    // Must stop the test here, as the next line reads through the iterator.
    ASSERT_NE(carried, carried::CarriedResources.end());
    EXPECT_EQ(carried->payloadSize, DecoderLibrarySize);
    EXPECT_EQ(CarriedLibrary().image.size(), payloads::ResourcePrefixSize + DecoderLibrarySize);
}

// A running program may still have the old library mapped: it must never be overwritten
// in place.
TEST_F(DecoderLibraryFile, ReplacesAnOlderFileWithoutWritingIntoIt) {
    const std::string older = "an older library";
    std::filesystem::create_directories(scratch_);
    WriteFile(scratchFile("mpeg2lib.dll"), older);
    WriteFile(scratchFile("MPEG2LIB.DLL"), older);  // names match without regard to case
    // The link shares the old file's data and lies outside the scratch directory. Writing in place
    // would change its size from 16 bytes to 89,088.
    std::filesystem::create_hard_link(scratchFile("mpeg2lib.dll"), temp_.file("still-mapped"));

    const std::string file = UnpackDecoderLibrary(carried::EmbeddedResources());
    EXPECT_EQ(file, scratchFile("mpeg2lib.dll"));
    EXPECT_EQ(ReadFile(temp_.file("still-mapped")).size(), older.size());
    EXPECT_EQ(ReadFile(file).size(), DecoderLibrarySize);
    // One entry means that both old spellings and the partial copy are gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(DecoderLibraryFile, AMissingResourceIsReported) {
    try {
        // An empty list holds no resource to find; the error must name the one that was wanted.
        UnpackDecoderLibrary({});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("versiond"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace velmora::viewer
