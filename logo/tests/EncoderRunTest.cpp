// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/FileIo.h"
#include "common/testing/TestFiles.h"
#include "logo/EncoderRun.h"
#include "logo/UnpackToolchain.h"
#include "payloads/EmbeddedResources.h"
#include "scratch/ScratchDirectory.h"
#include "scratch/tests/ScratchFixture.h"

namespace velmora::logo {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// Checks how a slot's batch file is put together from its template copy and two paths, when that
// is refused, and what running it yields. Most tests write a template copy into the scratch
// directory, call WriteEncoderBatch and compare the batch file byte for byte; the refusal tests
// also expect that no batch file appears. The last test takes its template from the unpacked
// toolchain and runs the batch for real. kHead and kMiddle are the parts of the line that come
// from the template, 37 and 46 characters long.
constexpr std::string_view kHead = "jpeg2yuv.exe -Ip -L0 -n1 -v0 -f25 -j ";
constexpr std::string_view kMiddle = " | mpeg2enc.exe -f3 -n p -b 1000 -a 1 -v 0 -o ";

// The same layout with other options and other seven-letter names: what the run writes
// comes from the template copy it reads, not from what it was built with.
constexpr std::string_view kOtherTemplate =
    "jpeg2yuv.exe -Ip -L0 -n1 -v0 -f30 -j 999.jpg | mpeg2enc.exe -f3 -n n -b 2000 -a 2 -v 0 -o "
    "999.mpg";
// A head of 37, a name of 7, a middle of 46 and a name of 7 make 97; another length would shift
// the places at which the template is cut.
static_assert(kOtherTemplate.size() == 97);

// Keeps each byte, a line end or zero byte included, so comparisons with strings also show
// anything left over at the end.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class EncoderRunTest : public scratch::ScratchTest {
  protected:
    // WriteTemplateCopy needs the directory before WriteEncoderBatch is first called.
    void SetUp() override {
        scratch::Scratch::FromEnvironment().Dir();
    }  // makes the directory, private

    void WriteTemplateCopy(const EncoderRun& run, std::string_view bytes) {
        WriteFile(scratchFile(run.templateCopy), bytes);
    }

    bool Exists(std::string_view name) const { return std::filesystem::exists(scratchFile(name)); }
};

struct BatchCase {
    std::string_view name;
    int pictureSlot;
    std::string_view templateCopy;  // what the caller left in the run's template copy
    std::string_view picturePath;
    std::string_view outputPath;
    std::string_view head;  // the expected line's head and middle
    std::string_view middle;
};

// The short paths give a line of 91 characters, shorter than the template of 97, and the long ones
// a line well beyond it. The longer template copy shows that bytes after the first 97 are ignored,
// and the other template that its options, not the usual ones, reach the batch.
constexpr BatchCase kBatchCases[] = {
    {"slot 1", 1, kCommandTemplate, "/run/user/1000/velmora/061.jpg",
     "/run/user/1000/velmora/061.mpg", kHead, kMiddle},
    {"slot 2", 2, kCommandTemplate, "/run/user/1000/velmora/062.jpg",
     "/run/user/1000/velmora/062.mpg", kHead, kMiddle},
    {"short paths", 1, kCommandTemplate, "/p.jpg", "/o", kHead, kMiddle},
    {"long paths", 2, kCommandTemplate,
     "/home/somebody-with-a-long-name/pictures/for_the_receiver/boot.logo.v2.jpg",
     "/var/tmp/out-2.mpg", kHead, kMiddle},
    {"longer template copy", 1,
     "jpeg2yuv.exe -Ip -L0 -n1 -v0 -f25 -j 061.jpg | mpeg2enc.exe -f3 -n p -b 1000 -a 1 -v 0 -o "
     "061.mpg\r\nextra bytes",
     "/tmp/a.jpg", "/tmp/a.mpg", kHead, kMiddle},
    {"other template", 2, kOtherTemplate, "/tmp/b.jpg", "/tmp/b.mpg",
     "jpeg2yuv.exe -Ip -L0 -n1 -v0 -f30 -j ", " | mpeg2enc.exe -f3 -n n -b 2000 -a 2 -v 0 -o "},
};

TEST_F(EncoderRunTest, BatchHoldsHeadPictureMiddleAndOutputOnly) {
    for (const BatchCase& c : kBatchCases) {
        SCOPED_TRACE(std::string(c.name));
        const EncoderRun& run = EncoderRunOf(c.pictureSlot);
        WriteTemplateCopy(run, c.templateCopy);
        const std::string batch = WriteEncoderBatch(scratch::Scratch::FromEnvironment(), run,
                                                    c.picturePath, c.outputPath);

        EXPECT_EQ(batch, scratchFile(run.batchFile));
        const std::string written = Text(ReadFile(batch));
        EXPECT_EQ(written, std::string(c.head) + std::string(c.picturePath) +
                               std::string(c.middle) + std::string(c.outputPath));
        // 83 is the head's 37 and the middle's 46; for /tmp/a.jpg and /tmp/a.mpg the whole line is
        // 83 + 10 + 10 = 103 characters, with no line end.
        EXPECT_EQ(written.size(), 83 + c.picturePath.size() + c.outputPath.size());
        // The template copy is input alone: the names are replaced in the batch, not in the copy.
        EXPECT_EQ(Text(ReadFile(scratchFile(run.templateCopy))), c.templateCopy);
        // Several cases share a slot and so a batch file; removing it keeps one case's result from
        // passing for the next one's.
        std::filesystem::remove(batch);
    }
}

// Each run reads its own template copy and writes its own batch file, and leaves the other
// run's files alone.
TEST_F(EncoderRunTest, EachSlotUsesItsOwnFiles) {
    const EncoderRun& first = EncoderRunOf(1);
    const EncoderRun& second = EncoderRunOf(2);
    // The names are spelled out, so a change to the table of runs shows up here.
    EXPECT_EQ(first.templateCopy, "con6677.bin");
    EXPECT_EQ(first.batchFile, "con669.bat");
    EXPECT_EQ(second.templateCopy, "con6644.bin");
    EXPECT_EQ(second.batchFile, "con668.bat");

    WriteTemplateCopy(first, kCommandTemplate);
    WriteTemplateCopy(second, kOtherTemplate);
    // The second slot runs first, while the first has a template copy but no batch file, so a
    // write to the wrong slot would show at once.
    WriteEncoderBatch(scratch::Scratch::FromEnvironment(), second, "/tmp/x.jpg", "/tmp/x.mpg");
    EXPECT_FALSE(Exists(first.batchFile));
    // The heads differ in -f30 against -f25, enough to tell which template copy was read.
    EXPECT_TRUE(Text(ReadFile(scratchFile(second.batchFile)))
                    .starts_with(kOtherTemplate.substr(0, kCommandHeadLength)));

    WriteEncoderBatch(scratch::Scratch::FromEnvironment(), first, "/tmp/y.jpg", "/tmp/y.mpg");
    EXPECT_TRUE(Text(ReadFile(scratchFile(first.batchFile))).starts_with(kHead));
    // The picture's path follows the head directly, and /tmp/x.jpg is 10 characters long; finding
    // it shows that the first slot's run left this batch alone.
    EXPECT_EQ(Text(ReadFile(scratchFile(second.batchFile))).substr(kCommandHeadLength, 10),
              "/tmp/x.jpg");
}

// An older, longer batch file is replaced, not overwritten at its start.
TEST_F(EncoderRunTest, OlderLongerBatchIsReplaced) {
    const EncoderRun& run = EncoderRunOf(1);
    // The new line takes 83 + 6 + 6 = 95 bytes, so writing over the start of the old file would
    // leave 405 of its 500 characters behind.
    WriteFile(scratchFile(run.batchFile), std::string(500, '#'));
    WriteTemplateCopy(run, kCommandTemplate);
    WriteEncoderBatch(scratch::Scratch::FromEnvironment(), run, "/p.jpg", "/o.mpg");
    EXPECT_EQ(Text(ReadFile(scratchFile(run.batchFile))),
              std::string(kHead) + "/p.jpg" + std::string(kMiddle) + "/o.mpg");
}

// For a copy that is not present, size goes unused; otherwise it is the number of bytes kept from
// the start of kCommandTemplate.
struct RefusedTemplate {
    std::string_view name;
    bool present;
    std::size_t size;
};

constexpr RefusedTemplate kRefusedTemplates[] = {
    {"missing", false, 0},
    {"empty", true, 0},
    {"one byte short", true, 96},
};

TEST_F(EncoderRunTest, MissingOrShortTemplateCopyIsRefusedByName) {
    for (const EncoderRun& run : kEncoderRuns) {
        for (const RefusedTemplate& c : kRefusedTemplates) {
            SCOPED_TRACE(std::string(run.templateCopy) + ", " + std::string(c.name));
            // Takes away the copy of the case before, without which "missing" would not hold;
            // remove does not throw if there is no such file.
            std::filesystem::remove(scratchFile(run.templateCopy));
            if (c.present) WriteTemplateCopy(run, kCommandTemplate.substr(0, c.size));
            try {
                WriteEncoderBatch(scratch::Scratch::FromEnvironment(), run, "/p.jpg", "/o.mpg");
                ADD_FAILURE() << "no error";
            } catch (const Error& error) {
                // The message must name the file by its full path; the reason after the colon is
                // left open, since it may differ between a missing and a short copy.
                EXPECT_TRUE(std::string_view(error.what())
                                .starts_with("Cannot read " + scratchFile(run.templateCopy) + ": "))
                    << error.what();
            }
            // Both faults must be noticed before the batch file is created, or a partial command
            // could be left to run.
            EXPECT_FALSE(Exists(run.batchFile));
        }
    }
}

// Each row pairs one unacceptable path with a plain one, so the refusal can be put down to a
// single cause.
struct RefusedPaths {
    std::string_view name;
    std::string_view picturePath;
    std::string_view outputPath;
};

// The paths stand unquoted in a shell command line.
constexpr RefusedPaths kRefusedPaths[] = {
    {"empty picture path", "", "/o.mpg"},
    {"empty output path", "/p.jpg", ""},
    {"space", "/my pictures/p.jpg", "/o.mpg"},
    {"command separator", "/p.jpg", "/o.mpg; rm -rf ~"},
    {"variable", "/$HOME/p.jpg", "/o.mpg"},
    {"quote", "/p.jpg", "/o'.mpg"},
    {"redirection", "/p.jpg", "/o.mpg>/dev/null"},
    {"new line", "/p.jpg\n", "/o.mpg"},
};

TEST_F(EncoderRunTest, PathsTheShellWouldReadAsSyntaxAreRefused) {
    const EncoderRun& run = EncoderRunOf(2);
    // A complete template copy rules out the other reason for an Error.
    WriteTemplateCopy(run, kCommandTemplate);
    for (const RefusedPaths& c : kRefusedPaths) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_THROW(WriteEncoderBatch(scratch::Scratch::FromEnvironment(), run, c.picturePath,
                                       c.outputPath),
                     Error);
        EXPECT_FALSE(Exists(run.batchFile));
    }
}

// The unpacked toolchain, run through the batch file of each slot, turns a 720 x 576 JPEG
// into an MPEG-2 still; a picture that is not there makes the run fail.
TEST_F(EncoderRunTest, RealRunEncodesThePictureAndReportsFailure) {
    // Has to come first: it supplies both con66.bat, read next, and the programs that the batch
    // starts.
    UnpackToolchain(scratch::Scratch::FromEnvironment(), payloads::EmbeddedResources());
    // Reads the command as the toolchain carries it, cut to the template's length, so the run does
    // not rest on the constant built into the program.
    const std::vector<std::uint8_t> commandTemplate =
        ReadFileRange(scratchFile("con66.bat"), 0, kCommandTemplate.size());
    for (const EncoderRun& run : kEncoderRuns) {
        SCOPED_TRACE(std::string(run.batchFile));
        WriteFile(scratchFile(run.templateCopy), commandTemplate);
        const std::string picture = scratchFile("still.jpg");
        // Both slots use the same picture name, so the second round must be allowed to replace the
        // first one's copy.
        std::filesystem::copy_file(VELMORA_STILL_PICTURE, picture,
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string output = scratchFile("still.mpg");
        // Without this the second round could read the still of the first and pass although its
        // own run wrote nothing.
        std::filesystem::remove(output);

        EXPECT_EQ(RunEncoderBatch(
                      scratch::Scratch::FromEnvironment(),
                      WriteEncoderBatch(scratch::Scratch::FromEnvironment(), run, picture, output)),
                  0);
        const auto still = ReadFile(output);
        ASSERT_GE(still.size(), 4u);
        // 00 00 01 B3 is the start code of an MPEG sequence header, with which a video stream
        // begins.
        EXPECT_EQ(std::vector(still.begin(), still.begin() + 4),
                  std::vector<std::uint8_t>({0x00, 0x00, 0x01, 0xB3}));

        // The still of the good run may be there already under this output name, so the failure
        // has to show in the exit status.
        EXPECT_NE(RunEncoderBatch(scratch::Scratch::FromEnvironment(),
                                  WriteEncoderBatch(scratch::Scratch::FromEnvironment(), run,
                                                    scratchFile("absent.jpg"), output)),
                  0);
    }
}

}  // namespace
}  // namespace velmora::logo
