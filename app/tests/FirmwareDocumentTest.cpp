// SPDX-License-Identifier: GPL-3.0-or-later
// The open file as the window keeps it between commands: what opening tells the window, and
// which changes Ctrl+Z can take back.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>
#include <vector>

#include "app/window/FirmwareDocument.h"
#include "common/Error.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// Each test runs a FirmwareDocument over an image and a temporary folder of its own, so the sample
// files are only read. SetByte makes a change through the document; the tests then compare three
// things that have to stay in step: the file on disk, the bytes in image_ and whether an undo is
// offered.
class FirmwareDocumentTest : public ::testing::Test {
  protected:
    std::string CopyOf(const std::string& family) {
        const std::string file = temp_.file(family + ".bin");
        WriteFile(file, ReadFile(SamplePath(family)));
        return file;
    }

    // A change that sets one byte of the image.
    void SetByte(std::size_t at, std::uint8_t value) {
        // The callback only counts. After two changes and two undos the count is 2, so it runs
        // once for each pair, not at both ends.
        document_.change(
            QStringLiteral("byte %1 set").arg(at),
            [=](const firmware::Image& held) {
                // ImageBuffer may be longer than the file, so the copy stops at ImageLength.
                std::vector<std::uint8_t> bytes(held.ImageBuffer.begin(),
                                                held.ImageBuffer.begin() + held.ImageLength);
                // at() throws for an offset past the image, where [] would write outside the
                // vector.
                bytes.at(at) = value;
                return bytes;
            },
            [this] { ++shown_; });
    }

    velmora::testing::TempDir temp_;
    firmware::Image image_;
    // Declared after image_, because members are built in this order and destroyed in reverse: the
    // image outlives the document that refers to it.
    FirmwareDocument document_{image_};
    int shown_ = 0;
};

TEST_F(FirmwareDocumentTest, OpeningTellsWhetherTheFileIsAFirmwareImage) {
    QSignalSpy opened(&document_, &FirmwareDocument::opened);
    const std::string text = temp_.file("notes.bin");
    WriteFile(text, "not a firmware image");
    document_.open(CopyOf("delta"));
    document_.open(text);
    // The text file is opened too: it sends the signal with false and becomes the current file.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0][0].toBool());
    EXPECT_FALSE(opened[1][0].toBool());
    EXPECT_EQ(document_.fileName(), text);

    // A file that cannot be read tells nothing and changes nothing.
    EXPECT_THROW(document_.open(temp_.file("missing.bin")), Error);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(document_.fileName(), text);
}

TEST_F(FirmwareDocumentTest, ChangesAreTakenBackNewestFirstAndOnlyForTheirFile) {
    const std::string file = CopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    document_.open(file);
    EXPECT_FALSE(document_.canUndo());
    SetByte(0x1F0000, 0x11);
    SetByte(0x1F0001, 0x22);
    // The file as it should be between the two undos: the first change still in, the second taken
    // back.
    const std::vector<std::uint8_t> once = [&] {
        std::vector<std::uint8_t> bytes = original;
        bytes[0x1F0000] = 0x11;
        return bytes;
    }();
    ASSERT_TRUE(document_.canUndo());
    // undo() restores the file and returns a callable; the second pair of parentheses runs it.
    document_.undo()();
    EXPECT_EQ(ReadFile(file), once);
    EXPECT_EQ(image_.ImageBuffer[0x1F0001], original[0x1F0001]);
    document_.undo()();
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_EQ(shown_, 2);
    EXPECT_FALSE(document_.canUndo());

    // Opening another file forgets the changes; opening the same one again keeps them.
    SetByte(0x1F0000, 0x33);
    document_.open(file);
    EXPECT_TRUE(document_.canUndo());
    document_.open(CopyOf("beta"));
    EXPECT_FALSE(document_.canUndo());
}

TEST_F(FirmwareDocumentTest, AFileChangedOutsideIsNotUndoneAndItsChangesAreForgotten) {
    const std::string file = CopyOf("delta");
    document_.open(file);
    SetByte(0x1F0000, 0x11);
    std::vector<std::uint8_t> outside = ReadFile(file);
    // This byte is not the one the change set, so a check of the changed byte alone would miss it.
    outside[0x1F0002] = 0x44;
    WriteFile(file, outside);
    EXPECT_THROW(document_.undo(), Error);
    EXPECT_EQ(ReadFile(file), outside);
    EXPECT_FALSE(document_.canUndo());
}

}  // namespace
}  // namespace velmora::app::testing
