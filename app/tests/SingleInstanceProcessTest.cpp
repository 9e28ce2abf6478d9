// SPDX-License-Identifier: GPL-3.0-or-later
// The built program, started twice as the same user: only one copy runs.
#include <gtest/gtest.h>

#include <QLocalSocket>

#include "app/instance/InstanceStore.h"
#include "app/instance/RaiseRequest.h"
#include "app/tests/support/VelmoraProcess.h"
#include "common/testing/TestFiles.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::SamplePath;
using velmora::testing::TempDir;

// Starts real copies of the program that share one runtime directory, and judges them by the lines
// in their test logs, their exit codes and their state. The first copy publishes its handles in
// the configuration home and listens on a socket in the runtime directory; a later copy reads the
// handles, asks the first to come to the front, passes on its file name and ends. The first copy
// must have published before another is started, which StartFirstCopy waits for. A log only grows,
// so the tests compare it whole, and an unwanted extra line fails them.
const QString kAboutBox = QStringLiteral("modal: aboutDialog");
const QString kReadError = QStringLiteral("error: ") + kInstanceReadError;
const QString kWriteError = QStringLiteral("error: ") + kInstanceWriteError;
const QString kOpened = QStringLiteral("opened: ");

class SingleInstanceTest : public ::testing::Test {
  protected:
    // One copy's surroundings: its own scratch directory and test log, the user's shared
    // runtime directory and the given configuration home.
    ProgramSurroundings Copy(const std::string& name, const std::string& configHome = "config") {
        // Copy("second") gets scratch-second and second.log, but the same runtime directory as
        // every other copy, and that is where copies meet. Another configHome separates only the
        // stored handles.
        return {temp_.path() / ("scratch-" + name), temp_.path() / "runtime",
                temp_.path() / configHome, temp_.path() / (name + ".log")};
    }

    // Starts the first copy and waits until it has published its handles.
    std::unique_ptr<VelmoraProcess> StartFirstCopy() {
        auto first = std::make_unique<VelmoraProcess>(Copy("first"));
        EXPECT_TRUE(WaitUntil([&] {
            const std::optional<InstanceHandles> handles = FirstCopyHandles();
            // The process id is compared too, so that only handles published by this very process
            // end the wait.
            return handles && handles->FirstApplicationHandle == first->process().processId();
        }));
        return first;
    }

    // The handles in the store the copies share.
    std::optional<InstanceHandles> FirstCopyHandles() {
        // Set in the test's own process while the store is read. The folder has to be the default
        // of Copy, or the test would look into another store than the copies use.
        const scratch::ScopedEnv config("XDG_CONFIG_HOME", temp_.file("config"));
        return ReadInstanceHandles();
    }

    TempDir temp_;
};

TEST_F(SingleInstanceTest, SecondCopyBringsTheFirstToTheFrontAndEnds) {
    const auto first = StartFirstCopy();

    VelmoraProcess second(Copy("second"));
    ASSERT_TRUE(second.WaitForEnd());
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    // No window, no about box, no message.
    EXPECT_TRUE(second.LogLines().isEmpty()) << second.LogLines().join('|').toStdString();
    EXPECT_FALSE(std::filesystem::exists(temp_.path() / "scratch-second"));

    ASSERT_TRUE(first->WaitForLogLine(QStringLiteral("raised")));
    EXPECT_EQ(first->LogLines(), (QStringList{kAboutBox, QStringLiteral("raised")}));
    EXPECT_EQ(first->process().state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, SecondCopyHandsItsFileToTheFirstWhichOpensItAsOpenDoes) {
    const std::filesystem::path folder = temp_.path() / "files";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(SamplePath("delta"), folder / "delta.bin");
    // The byte 0xE9 followed by a dot is not valid UTF-8, so this name survives only if it is
    // passed on as bytes and never converted to text on the way.
    std::filesystem::copy_file(SamplePath("beta"), folder / "lat\xe9.bin");  // Latin-1 "laté"
    // Decoding puts the replacement character in place of the invalid byte, and the first copy's
    // log is expected to show the name in the same way.
    const auto shown = [](const std::filesystem::path& file) {
        return QString::fromUtf8(file.string());
    };
    struct Case {
        const char* name;
        std::string argument;
        // Left empty where the name is absolute and the folder makes no difference.
        std::filesystem::path workingDirectory;
        QString reported;  // by the first copy, after "raised"
    };
    const Case cases[] = {
        {"absolute name",
         (folder / "delta.bin").string(),
         {},
         kOpened + shown(folder / "delta.bin")},
        // The first copy runs in another folder: the name must reach it made absolute.
        {"name relative to the second copy's folder", "./delta.bin", folder,
         kOpened + shown(folder / "delta.bin")},
        {"name that is not UTF-8",
         (folder / "lat\xe9.bin").string(),
         {},
         kOpened + shown(folder / "lat\xe9.bin")},
        {"missing file", "missing.bin", folder,
         QStringLiteral("error: Cannot read ") + shown(folder / "missing.bin") +
             QStringLiteral(": No such file or directory")},
        {"folder", "files", temp_.path(),
         QStringLiteral("error: Cannot read ") + shown(folder) +
             QStringLiteral(": not a regular file")},
    };
    const auto first = StartFirstCopy();
    // Grows by two lines a case and is never reset, because one first copy serves them all: after
    // the third case it holds 1 + 2 * 3 = 7 lines.
    QStringList expected{kAboutBox};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A number for each copy gives it a fresh log, so the check for an empty one is not upset
        // by an earlier case.
        ProgramSurroundings surroundings = Copy("second-" + std::to_string(index++));
        surroundings.workingDirectory = c.workingDirectory;
        VelmoraProcess second(surroundings, {c.argument});
        ASSERT_TRUE(second.WaitForEnd());
        EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
        // This holds for the missing file and the folder as well: the error is told by the first
        // copy, not by the one that was given the name.
        EXPECT_EQ(second.process().exitCode(), 0);
        EXPECT_TRUE(second.LogLines().isEmpty()) << second.LogLines().join('|').toStdString();

        expected << QStringLiteral("raised") << c.reported;
        // Waiting for at least this many lines lets a surplus line end the wait and show up in the
        // comparison below, instead of running into the timeout.
        ASSERT_TRUE(WaitUntil([&] { return first->LogLines().size() >= expected.size(); }))
            << first->LogLines().join('|').toStdString();
        EXPECT_EQ(first->LogLines(), expected);
        EXPECT_EQ(first->process().state(), QProcess::Running);
    }
}

TEST_F(SingleInstanceTest, FirstCopyOpensNothingForAPeerThatIsNotALaterCopy) {
    const auto first = StartFirstCopy();
    const std::string sample = temp_.file("delta.bin");
    std::filesystem::copy_file(SamplePath("delta"), sample);
    // The real handles are used so that the lines which start with them can be refused only for
    // what follows.
    const std::optional<InstanceHandles> handles = FirstCopyHandles();
    ASSERT_TRUE(handles);
    // A request line is the application handle, the form handle and the file name in lower-case
    // hex, parted by single spaces and closed by a line end.
    const QByteArray ownHandles = QByteArray::number(handles->FirstApplicationHandle) + ' ' +
                                  QByteArray::number(handles->FirstFormHandle) + ' ';
    const QByteArray hex = QByteArray::fromStdString(sample).toHex();
    // Each entry breaks one rule or more of the request line. The upper-case one is sure to
    // differ, since an absolute path starts with a slash, 2f in hex. The name with a zero byte is
    // given its length of 8, or it would be cut off after "/tmp/a". The last is over the limit
    // even without the handles in front.
    const QByteArray peerLines[] = {
        // Another window's handles: no raise, so no file either.
        QByteArray::number(handles->FirstApplicationHandle) + ' ' +
            QByteArray::number(handles->FirstFormHandle + 1) + ' ' + hex + '\n',
        ownHandles + QByteArray("delta.bin").toHex() + '\n',  // not absolute
        ownHandles + hex.toUpper() + '\n',
        ownHandles + hex + " " + hex + '\n',
        ownHandles + QByteArray("/tmp/a\0b", 8).toHex() + '\n',
        ownHandles + hex,  // no end of line before the peer leaves
        ownHandles + QByteArray(kMaxRaiseRequestLine + 1, 'a'),
    };
    for (const QByteArray& line : peerLines) {
        QLocalSocket peer;
        peer.connectToServer(
            QString::fromStdString((temp_.path() / "runtime/velmora.socket").string()));
        ASSERT_TRUE(peer.waitForConnected());
        peer.write(line);
        // Sends all that is buffered before leaving. The loop also ends when a write fails, for
        // instance because the first copy has already dropped the connection.
        while (peer.bytesToWrite() > 0 && peer.waitForBytesWritten()) {
        }
        peer.disconnectFromServer();
    }
    // A later copy is still served, after every line above was read.
    VelmoraProcess second(Copy("second"), {sample});
    ASSERT_TRUE(second.WaitForEnd());
    // The single "raised" belongs to the real second copy; a peer line that had been obeyed would
    // have left a line of its own.
    const QStringList expected{kAboutBox, QStringLiteral("raised"),
                               kOpened + QString::fromStdString(sample)};
    ASSERT_TRUE(WaitUntil([&] { return first->LogLines().size() >= expected.size(); }));
    EXPECT_EQ(first->LogLines(), expected);
    EXPECT_EQ(first->process().state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, SecondCopyThatFindsNoHandlesSaysSoAndEnds) {
    const auto first = StartFirstCopy();

    // The shared runtime directory tells this copy that another one runs, but its own
    // configuration home holds no handles to address it by.
    VelmoraProcess second(Copy("second", "fresh-config"));
    ASSERT_TRUE(second.WaitForEnd());
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(second.LogLines(), QStringList{kReadError});
    // Without handles no request is made, so the first copy was not raised.
    EXPECT_EQ(first->LogLines(), QStringList{kAboutBox});
}

TEST_F(SingleInstanceTest, FirstCopyThatCannotPublishSaysSoAndRunsOn) {
    // With a plain file where the configuration folder should be, nothing can be created below it,
    // whatever rights the user has.
    velmora::testing::WriteFile(temp_.file("config-file"), "not a directory");
    VelmoraProcess first(Copy("first", "config-file"));
    ASSERT_TRUE(first.WaitForLogLine(kAboutBox));
    // The handles are published before the about box, so that a later copy finds them from
    // the first moment on.
    EXPECT_EQ(first.LogLines(), (QStringList{kWriteError, kAboutBox}));
    EXPECT_EQ(first.process().state(), QProcess::Running);

    // It still holds the lock: a later copy finds it, but not its handles.
    VelmoraProcess second(Copy("second", "config-file"));
    ASSERT_TRUE(second.WaitForEnd());
    EXPECT_EQ(second.LogLines(), QStringList{kReadError});
    EXPECT_EQ(first.process().state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, FileNamedOnTheCommandLineOpensAfterTheAboutBox) {
    const std::string missing = temp_.file("missing.bin");
    const QString error = QStringLiteral("error: Cannot read ") + QString::fromStdString(missing) +
                          QStringLiteral(": No such file or directory");
    VelmoraProcess first(Copy("first"), {missing});
    // The error is the last line expected, so once it is there the order of the whole log can be
    // compared.
    ASSERT_TRUE(first.WaitForLogLine(error));
    EXPECT_EQ(first.LogLines(), (QStringList{kAboutBox, error}));
}

}  // namespace
}  // namespace velmora::app::testing
