// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "common/testing/TestFiles.h"
#include "logo/EncoderCommand.h"
#include "logo/ToolchainImage.h"
#include "logo/UnpackToolchain.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/RunAndWait.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::logo {
namespace {

using testing::ReadFile;

// Unpacks the embedded encoder toolchain into the scratch directory and checks the files it leaves
// there, both as files and by running them. Each test first calls UnpackToolchain, some after
// planting older files, and then uses the shared checks. One check compares the directory with the
// table of pieces; the other builds a command line from the template and encodes a real picture.
// The second adds files of its own to the scratch directory, so anything that lists the directory
// has to come before it.
class UnpackToolchainTest : public scratch::ScratchTest {
  protected:
    void ExpectPiecesInPlace() {
        for (const ToolchainPiece& piece : kToolchainPieces) {
            SCOPED_TRACE(std::string(piece.name));
            struct stat status {};
            // An ASSERT in a helper returns from the helper only; it keeps the size and mode of a
            // missing file from being read, but the calling test goes on.
            ASSERT_EQ(::stat(scratchFile(piece.name).c_str(), &status), 0);
            EXPECT_EQ(status.st_size, piece.length);
            // Looks at the owner's execute bit alone and in both directions, so a data file marked
            // executable fails too.
            EXPECT_EQ((status.st_mode & 0100) != 0, piece.executable);
        }
        const auto batch = ReadFile(scratchFile("con66.bat"));
        EXPECT_EQ(std::string(batch.begin(), batch.end()), kCommandTemplate);
        // The copy the pieces are cut from is only an intermediate and must not remain.
        EXPECT_FALSE(std::filesystem::exists(scratchFile("mpcor.bin")));
    }

    void ExpectTheEncoderChainRuns() {
        const std::string picture = scratchFile("061.jpg");
        std::filesystem::copy_file(VELMORA_STILL_PICTURE, picture);
        const std::string output = scratchFile("061.mpg");
        // Takes the template's fixed stretches by offset and puts the two paths in between, so the
        // command run is the template's own text around real file names.
        const std::string line =
            std::string(kCommandTemplate.substr(0, kCommandHeadLength)) + picture +
            std::string(kCommandTemplate.substr(kCommandMiddleAt, kCommandMiddleLength)) + output;
        // Written under another name than con66.bat, which keeps the unpacked template as it was.
        testing::WriteFile(scratchFile("con669.bat"), line);
        EXPECT_EQ(
            scratch::RunAndWait(scratch::Scratch::FromEnvironment(), scratchFile("con669.bat")), 0);
        const auto still = ReadFile(output);
        // Guards the iterator arithmetic below, which would run past the end of a shorter file.
        ASSERT_GE(still.size(), 4u);
        // 00 00 01 B3 is the start code of an MPEG sequence header, with which the stream must
        // open.
        EXPECT_EQ(std::vector(still.begin(), still.begin() + 4),
                  std::vector<std::uint8_t>({0x00, 0x00, 0x01, 0xB3}));
    }
};

TEST_F(UnpackToolchainTest, CutsFivePiecesOfExactLengthAndRemovesTheCopy) {
    UnpackToolchain(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());
    ExpectPiecesInPlace();
    const auto launcher = ReadFile(scratchFile("mpeg2enc.exe"));
    // The literal is split because a \x escape takes in every hex digit after it, and the E of ELF
    // is one.
    EXPECT_EQ(std::string(launcher.begin(), launcher.begin() + 4),
              "\x7F"
              "ELF");
}

TEST_F(UnpackToolchainTest, ReplacesLongerOlderFilesAndRunsTwiceAlike) {
    std::filesystem::create_directory(scratch_);
    for (const ToolchainPiece& piece : kToolchainPieces) {
        // The extra 100 bytes would survive as a tail if a piece were written over the old file
        // without truncating it, and the length check would then fail.
        testing::WriteFile(scratchFile(piece.name), std::string(piece.length + 100, 'x'));
    }
    UnpackToolchain(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());
    const auto first = ReadFile(scratchFile("mpeg2enc.exe"));
    UnpackToolchain(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());
    ExpectPiecesInPlace();
    EXPECT_EQ(ReadFile(scratchFile("mpeg2enc.exe")), first);
}

// The unpacked launchers, run by the template's own command line with the scratch
// directory first in PATH, turn a 720 x 576 JPEG into an MPEG-2 still.
TEST_F(UnpackToolchainTest, LaunchersRunTheEncoderChain) {
    UnpackToolchain(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());
    ExpectTheEncoderChainRuns();
}

// Older pieces under other cases ("MPEG2ENC.EXE") would take the new bytes under their own
// names, since scratch names resolve without regard to case, while the command line names
// every piece exactly: they are removed, and the five pieces exist under their table names.
TEST_F(UnpackToolchainTest, OlderPiecesUnderOtherCasesGiveWayToTheTableNames) {
    std::filesystem::create_directory(scratch_);
    std::vector<std::string> names;
    for (const ToolchainPiece& piece : kToolchainPieces) {
        std::string upper(piece.name);
        // Changes ASCII letters only, whatever the locale: mpeg2enc.exe becomes MPEG2ENC.EXE,
        // digits and dot unchanged.
        std::ranges::transform(upper, upper.begin(), [](char c) {
            return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        });
        testing::WriteFile(scratchFile(upper), "older " + upper);
        names.emplace_back(piece.name);
    }
    testing::WriteFile(scratchFile("MPCOR.BIN"), "older copy");
    UnpackToolchain(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());

    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_)) {
        entries.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so both lists are sorted before they are
    // compared.
    std::ranges::sort(entries);
    std::ranges::sort(names);
    // Equality also rules out extra entries, so a leftover upper-case piece or MPCOR.BIN fails
    // here.
    EXPECT_EQ(entries, names);
    ExpectPiecesInPlace();
    ExpectTheEncoderChainRuns();
}

}  // namespace
}  // namespace velmora::logo
