// SPDX-License-Identifier: GPL-3.0-or-later
// What the chunk table's commands do when another program changes the firmware file while
// their dialog is open: they write into, or out of, the chunk the user chose from its row or
// nothing; and an extract never waits on a FIFO or writes into anything but a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QProcess>
#include <QTest>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/chunks/ChunkTable.h"
#include "app/tests/support/VelmoraProcess.h"
#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "app/window/FittedTextPanel.h"
#include "common/TextEscape.h"
#include "common/testing/TestFiles.h"
#include "firmware/ChunkChain.h"
#include "firmware/ChunkCrc.h"
#include "firmware/ChunkEdit.h"
#include "firmware/ChunkHeader.h"
#include "firmware/ChunkListing.h"
#include "firmware/ImageBuffer.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

// Runs another program to its end, as a user's shell would while a dialog is open.
void RunOtherProgram(const QString& program, const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute(program, arguments), 0) << program.toStdString();
}

// What another program may put in delta's file while a dialog is open, and whether the
// chunk the user chose (delta's main code, the table's second row) is still there as listed.
struct Meanwhile {
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
    bool chunkStays;
};

const firmware::ChunkEntry& ChosenChunk(const std::vector<firmware::ChunkEntry>& chain) {
    return chain.at(1);
}

std::vector<Meanwhile> MeanwhileCases() {
    const auto delta = [] { return ReadFile(SamplePath("delta")); };
    const auto deltaChain = [] {
        return firmware::ChunkChain(firmware::ImageOfFile(SamplePath("delta")));
    };
    return {
        // Its main code starts where delta's does, with another name.
        {"another family's image", [] { return ReadFile(SamplePath("alpha")); }, false},
        // The same name at the same offset, but another Length and CRC.
        {"another image of the family", [] { return ReadFile(SamplePath("beta")); }, false},
        {"a byte of the chunk's payload changed",
         [=] {
             std::vector<std::uint8_t> bytes = delta();
             bytes[ChosenChunk(deltaChain()).offset + firmware::kChunkHeaderSize + 9] ^= 0x40;
             return bytes;
         },
         false},
        {"the file cut short inside the chunk",
         [=] {
             std::vector<std::uint8_t> bytes = delta();
             bytes.resize(ChosenChunk(deltaChain()).offset + 12'288);
             return bytes;
         },
         false},
        {"another chunk changed",
         [=] {
             std::vector<std::uint8_t> bytes = delta();
             bytes[deltaChain().back().offset + firmware::kChunkHeaderSize + 3] ^= 0x01;
             return bytes;
         },
         true},
    };
}

void PrintTo(const Meanwhile& meanwhile, std::ostream* out) {
    *out << meanwhile.name;
}

class ChunkChangedMeanwhileTest : public WindowTest,
                                  public ::testing::WithParamInterface<Meanwhile> {
  protected:
    void SetUp() override {
        Start();
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        file_ = OpenCopyOf("delta");
        ActionNamed(Window(), "chunks")->trigger();
        Table()->selectRow(1);
        ASSERT_EQ(Table()->selectedOffset(), chosen_.offset);
        // While the next file dialog is open, another program writes the case's bytes into
        // the firmware file.
        WriteFile(meanwhileFile_, meanwhile_);
        dialogs_.whileChoosingFile = [this] {
            RunOtherProgram(QStringLiteral("cp"), {QString::fromStdString(meanwhileFile_),
                                                   QString::fromStdString(file_)});
        };
    }

    ChunkTable* Table() { return ChunkTableOf(Window()); }

    // The table's rows, and velmora-cli chunks' rows of the file.
    std::vector<firmware::ChunkListingRow> ShownRows() { return ShownChunkRows(*Table()); }
    std::vector<firmware::ChunkListingRow> ListedRows() { return ListedChunkRows(file_); }

    // The refusal, with nothing written and the table showing the file as it is now.
    void ExpectRefused() {
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_EQ(dialogs_.errors[0].toStdString(),
                  file_ + " was changed outside Velmora: it no longer holds the chunk " +
                      chosen_.header.Name + " at " + firmware::OffsetHex(chosen_.offset) +
                      " as the table listed it; nothing was written.");
        EXPECT_EQ(ReadFile(file_), meanwhile_);
        EXPECT_NE(StatusBarOf(Window())->state(), QStringLiteral("Success!!"));
        EXPECT_TRUE(Table()->isVisible());
        EXPECT_EQ(ShownRows(), ListedRows());
    }

    const Meanwhile& case_ = GetParam();
    const std::vector<std::uint8_t> meanwhile_ = case_.bytes();
    const firmware::ChunkEntry chosen_ =
        ChosenChunk(firmware::ChunkChain(firmware::ImageOfFile(SamplePath("delta"))));
    const std::string meanwhileFile_ = temp_.file("meanwhile.bin");
    std::string file_;
};

// Ctrl+R while another program changes the file, while the payload dialog is open or while
// "Do You Want To Change?" is: the payload goes into the chunk the row listed, still there as
// listed, and the history names it; a chunk that is not is refused.
TEST_P(ChunkChangedMeanwhileTest, ReplacePayloadWritesOnlyIntoTheChunkTheRowListed) {
    const std::string payload = temp_.file("new-payload.bin");
    WriteFile(payload, std::vector<std::uint8_t>(0x400, 0xA5));
    const std::function<void()> otherProgram = dialogs_.whileChoosingFile;
    using Moment = std::function<void()> ScriptedDialogs::*;
    for (const Moment moment :
         {&ScriptedDialogs::whileChoosingFile, &ScriptedDialogs::whileConfirming}) {
        SCOPED_TRACE(moment == &ScriptedDialogs::whileChoosingFile ? "while choosing the payload"
                                                                   : "while asked to change");
        WriteFile(file_, ReadFile(SamplePath("delta")));
        ActionNamed(Window(), "chunks")->trigger();
        Table()->selectRow(1);
        dialogs_.errors.clear();
        dialogs_.confirmAnswers.clear();
        dialogs_.whileChoosingFile = {};
        dialogs_.*moment = otherProgram;
        dialogs_.fileChoices.push_back(QString::fromStdString(payload));
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        ActionNamed(Window(), "replacePayload")->trigger();
        dialogs_.*moment = {};
        if (!case_.chunkStays) {
            ExpectRefused();
            continue;
        }

        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
        const firmware::Image image = firmware::ImageOfBytes(meanwhile_, file_);
        const std::vector<firmware::ChunkEntry> chain = firmware::ChunkChain(image);
        EXPECT_EQ(ReadFile(file_), firmware::ImageWithChunkPayload(image, chain, ChosenChunk(chain),
                                                                   ReadFile(payload)));
        dialogs_.confirmAnswers.push_back(Dialogs::Answer::Yes);
        ActionNamed(Window(), "undo")->trigger();
        EXPECT_EQ(ReadFile(file_), meanwhile_);
        EXPECT_EQ(StatusBarOf(Window())->chunkLine().text(),
                  QStringLiteral("Undone: payload of %1 replaced")
                      .arg(QString::fromStdString(PrintableText(chosen_.header.Name))));
    }
}

// Ctrl+E and Ctrl+Shift+E while another program changes the file: what is written is the
// chunk the row listed as the file holds it when the name is confirmed, or nothing.
TEST_P(ChunkChangedMeanwhileTest, ExtractWritesTheChunkAsTheFileHoldsItOnConfirming) {
    for (const char* command : {"extractChunk", "extractPayload"}) {
        SCOPED_TRACE(command);
        dialogs_.errors.clear();
        const std::string out = temp_.file(std::string(command) + ".bin");
        dialogs_.saveChoices.push_back(QString::fromStdString(out));
        Find<QAction>(*Table(), QString::fromLatin1(command))->trigger();
        if (!case_.chunkStays) {
            ExpectRefused();
            EXPECT_FALSE(std::filesystem::exists(out));
            // The table now lists what the file holds: the next extract starts afresh.
            WriteFile(file_, ReadFile(SamplePath("delta")));
            ActionNamed(Window(), "chunks")->trigger();
            Table()->selectRow(1);
            continue;
        }
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
        const firmware::Image image = firmware::ImageOfBytes(meanwhile_, file_);
        EXPECT_EQ(ReadFile(out),
                  firmware::ChunkBytes(image, ChosenChunk(firmware::ChunkChain(image)),
                                       std::string(command) == "extractChunk"
                                           ? firmware::ChunkPart::Whole
                                           : firmware::ChunkPart::Payload));
    }
}

// The same change made before the command starts: a chunk no longer as the row listed it is
// refused before a dialog opens.
TEST_P(ChunkChangedMeanwhileTest, ACommandOnAChunkChangedBeforeItStartsOpensNoDialog) {
    dialogs_.whileChoosingFile();
    dialogs_.whileChoosingFile = {};
    dialogs_.fileChoices.push_back(std::nullopt);  // cancelled, where it opens
    ActionNamed(Window(), "replacePayload")->trigger();
    EXPECT_EQ(dialogs_.fileChoices.empty(), case_.chunkStays);
    if (case_.chunkStays) {
        EXPECT_TRUE(dialogs_.errors.empty());
        return;
    }
    ExpectRefused();
}

INSTANTIATE_TEST_SUITE_P(AnotherProgram, ChunkChangedMeanwhileTest,
                         ::testing::ValuesIn(MeanwhileCases()), [](const auto& test) {
                             std::string name;
                             for (const char c : std::string(test.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

// The reading end of a FIFO, as a program that waits for output holds it: it opens the FIFO,
// which waits for a writer, and reads to the end.
class FifoReader {
  public:
    explicit FifoReader(std::string path)
        : path_(std::move(path)), thread_([this] {
              const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
              std::uint8_t buffer[4096];
              for (ssize_t got; fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
                  received_.insert(received_.end(), buffer, buffer + got);
              }
              if (fd >= 0) ::close(fd);
              ended_ = true;
          }) {}
    ~FifoReader() {
        if (thread_.joinable()) Received();
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    // What the reader got: a writer that opens the FIFO and closes it at once gives the
    // reader its end, unless a write gave it one already.
    std::vector<std::uint8_t> Received() {
        EXPECT_TRUE(WaitUntil([this] {
            if (ended_) return true;
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            return fd >= 0;
        }));
        thread_.join();
        return received_;
    }

  private:
    std::string path_;
    std::vector<std::uint8_t> received_;
    std::atomic<bool> ended_ = false;
    std::thread thread_;
};

class ExtractTargetTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }
};

// An extract's target that is a FIFO (also behind a link of the user's, also one put there
// while the dialog is open), a device or a folder is refused at once as not a regular file:
// the window neither waits for a reader nor gives one a byte, and stays usable. (/dev takes no
// new file from a user but root, who is told that first.)
TEST_F(ExtractTargetTest, AFifoOrAFolderIsRefusedWithoutWaiting) {
    enum class Kind { Fifo, LinkToFifo, Device, Folder };
    struct Case {
        const char* name;
        Kind kind;
        bool whileDialogOpen;
    };
    const Case cases[] = {
        {"a FIFO", Kind::Fifo, false},
        {"a FIFO made while the dialog is open", Kind::Fifo, true},
        {"a link to a FIFO", Kind::LinkToFifo, false},
        {"a device", Kind::Device, false},
        {"a folder", Kind::Folder, false},
        {"a folder made while the dialog is open", Kind::Folder, true},
    };
    const std::string file = OpenCopyOf("delta");
    ActionNamed(Window(), "chunks")->trigger();
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.errors.clear();
        const QString out =
            c.kind == Kind::Device
                ? QStringLiteral("/dev/null")
                : QString::fromStdString(temp_.file("out" + std::to_string(++made)));
        const QString fifo = c.kind == Kind::LinkToFifo ? out + QStringLiteral(".fifo") : out;
        std::optional<FifoReader> reader;
        const auto makeTarget = [&] {
            if (c.kind == Kind::Device) return;
            if (c.kind == Kind::Folder) return RunOtherProgram(QStringLiteral("mkdir"), {out});
            RunOtherProgram(QStringLiteral("mkfifo"), {fifo});
            if (c.kind == Kind::LinkToFifo) {
                RunOtherProgram(QStringLiteral("ln"), {QStringLiteral("-s"), fifo, out});
            }
            reader.emplace(fifo.toStdString());
        };
        if (c.whileDialogOpen) {
            dialogs_.whileChoosingFile = makeTarget;
        } else {
            makeTarget();
        }
        dialogs_.saveChoices.push_back(out);
        Find<QAction>(*ChunkTableOf(Window()), QStringLiteral("extractChunk"))->trigger();
        dialogs_.whileChoosingFile = {};

        ASSERT_EQ(dialogs_.errors.size(), 1u);
        const std::string refusal = "Cannot write " + out.toStdString() + ": ";
        EXPECT_EQ(dialogs_.errors[0].toStdString(),
                  refusal + (c.kind != Kind::Device || ::geteuid() == 0
                                 ? "not a regular file"
                                 : "its folder /dev takes no new file (Permission denied)"));
        if (reader) {
            EXPECT_TRUE(reader->Received().empty());
        }
        EXPECT_NE(StatusBarOf(Window())->state(), QStringLiteral("Success!!"));
        EXPECT_TRUE(Window().isEnabled());
    }
    EXPECT_EQ(ReadFile(file), ReadFile(SamplePath("delta")));
}

}  // namespace
}  // namespace velmora::app::testing
