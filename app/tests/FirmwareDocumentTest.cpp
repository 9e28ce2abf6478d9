// SPDX-License-Identifier: GPL-3.0-or-later
// The open file as the window keeps it between commands: what opening tells the window, and
// which changes Ctrl+Z can take back.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "app/document/FirmwareDocument.h"
#include "common/Error.h"
#include "common/FileReplace.h"
#include "common/testing/TestFiles.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

class FirmwareDocumentTest : public ::testing::Test {
  protected:
    std::string CopyOf(const std::string& family) {
        const std::string file = temp_.file(family + ".bin");
        WriteFile(file, ReadFile(SamplePath(family)));
        return file;
    }

    // A change that sets one byte of the image.
    void SetByte(std::size_t at, std::uint8_t value) {
        FileChange what;
        what.description = QStringLiteral("byte %1 set").arg(at);
        document_.change(what, [=](const firmware::Image& held) {
            std::vector<std::uint8_t> bytes(held.ImageBuffer.begin(),
                                            held.ImageBuffer.begin() + held.ImageLength);
            bytes.at(at) = value;
            return bytes;
        });
    }

    bool CanUndo() const { return document_.history().canUndo(); }

    velmora::testing::TempDir temp_;
    firmware::Image image_;
    FirmwareDocument document_{image_};
    // Each change the document told, with how.
    std::vector<std::pair<QString, ChangeStep>> told_;
    QMetaObject::Connection telling_ = QObject::connect(
        &document_, &FirmwareDocument::changed, [this](const FileChange& what, ChangeStep step) {
            told_.emplace_back(what.description, step);
        });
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
    EXPECT_FALSE(CanUndo());
    SetByte(0x1F0000, 0x11);
    SetByte(0x1F0001, 0x22);
    const std::vector<std::uint8_t> once = [&] {
        std::vector<std::uint8_t> bytes = original;
        bytes[0x1F0000] = 0x11;
        return bytes;
    }();
    ASSERT_TRUE(CanUndo());
    document_.undo();
    EXPECT_EQ(ReadFile(file), once);
    EXPECT_EQ(image_.ImageBuffer[0x1F0001], original[0x1F0001]);
    document_.undo();
    EXPECT_EQ(ReadFile(file), original);
    const std::vector<std::pair<QString, ChangeStep>> told{
        {QStringLiteral("byte 2031616 set"), ChangeStep::Made},
        {QStringLiteral("byte 2031617 set"), ChangeStep::Made},
        {QStringLiteral("byte 2031617 set"), ChangeStep::Undone},
        {QStringLiteral("byte 2031616 set"), ChangeStep::Undone}};
    EXPECT_EQ(told_, told);
    EXPECT_FALSE(CanUndo());

    // Opening another file forgets the changes; opening the same one again keeps them.
    SetByte(0x1F0000, 0x33);
    document_.open(file);
    EXPECT_TRUE(CanUndo());
    document_.open(CopyOf("beta"));
    EXPECT_FALSE(CanUndo());
}

TEST_F(FirmwareDocumentTest, AFileChangedOutsideIsNotUndoneAndItsChangesAreForgotten) {
    const std::string file = CopyOf("delta");
    document_.open(file);
    SetByte(0x1F0000, 0x11);
    std::vector<std::uint8_t> outside = ReadFile(file);
    outside[0x1F0002] = 0x44;
    WriteFile(file, outside);
    EXPECT_THROW(document_.undo(), Error);
    EXPECT_EQ(ReadFile(file), outside);
    EXPECT_FALSE(CanUndo());
}

// A write that fails (a full disk) leaves the file, the image and the history as they were:
// the same step can be taken once the disk has room again.
TEST_F(FirmwareDocumentTest, AnUndoOrRedoThatCannotBeWrittenCanBeTakenAgain) {
    const std::string file = CopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    document_.open(file);
    SetByte(0x1F0000, 0x11);
    const std::vector<std::uint8_t> changed = ReadFile(file);
    const ScopedReplaceFault undoRefused(file, [](ReplaceStep step, std::size_t) {
        return step == ReplaceStep::Create ? ENOSPC : 0;
    });
    EXPECT_THROW(document_.undo(), Error);
    EXPECT_EQ(ReadFile(file), changed);
    EXPECT_EQ(image_.ImageBuffer[0x1F0000], 0x11);
    EXPECT_TRUE(CanUndo());
    EXPECT_FALSE(document_.history().canRedo());
}

TEST_F(FirmwareDocumentTest, AFailedRedoKeepsTheUndoneStepToRedo) {
    const std::string file = CopyOf("delta");
    const std::vector<std::uint8_t> original = ReadFile(file);
    document_.open(file);
    SetByte(0x1F0000, 0x11);
    document_.undo();
    {
        const ScopedReplaceFault redoRefused(file, [](ReplaceStep step, std::size_t) {
            return step == ReplaceStep::Rename ? EBUSY : 0;
        });
        EXPECT_THROW(document_.redo(), Error);
    }
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_TRUE(document_.history().canRedo());
    EXPECT_FALSE(CanUndo());
    document_.redo();
    EXPECT_EQ(ReadFile(file)[0x1F0000], 0x11);
    // Another program's file is never written over by a step: the steps are forgotten.
    WriteFile(file, original);
    EXPECT_THROW(document_.undo(), Error);
    EXPECT_EQ(ReadFile(file), original);
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(document_.history().canRedo());
}

}  // namespace
}  // namespace velmora::app::testing
