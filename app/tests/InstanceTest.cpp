// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QSettings>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "app/instance/InstanceLock.h"
#include "app/instance/InstanceStore.h"
#include "app/instance/RaiseRequest.h"
#include "app/instance/SingleInstance.h"
#include "app/tests/support/VelmoraProcess.h"
#include "common/testing/TestFiles.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::app::testing {
namespace {

using scratch::ScopedEnv;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

// Checks how a later copy of the program finds the first one and hands it a file. A lock in a
// per-user directory tells who came first, a settings file holds the first copy's two handles, and
// a local socket carries those handles and an optional absolute file name to it. The lock and
// socket tests work in temporary directories, and the store tests share a fixture that redirects
// XDG_CONFIG_HOME. In the socket tests the listener has to be up before a request is sent, and its
// callback fills a vector the test then waits on.
TEST(InstanceLockTest, OnlyOneHolderAtATime) {
    TempDir runtime;
    // Held by pointer so that reset() can end the first holder midway while the directory lives
    // on.
    auto first = std::make_unique<InstanceLock>(runtime.path().string());
    EXPECT_FALSE(first->HeldByAnotherCopy());
    EXPECT_TRUE(std::filesystem::exists(runtime.path() / "nom_du_mutex"));
    {
        // Scoped so that this lock is gone before the first is released; the last check then
        // depends on the first alone.
        const InstanceLock second(runtime.path().string());
        EXPECT_TRUE(second.HeldByAnotherCopy());
    }
    first.reset();
    const InstanceLock afterTheFirstEnded(runtime.path().string());
    EXPECT_FALSE(afterTheFirstEnded.HeldByAnotherCopy());
}

TEST(InstanceLockTest, WithoutDirectoryTheProgramRunsAsFirstCopy) {
    // With no directory there is nothing to lock, and the answer is "not held", so the program can
    // still start.
    const InstanceLock none(std::nullopt);
    EXPECT_FALSE(none.HeldByAnotherCopy());
}

// The runtime directory when it is a private folder of the user's, else the scratch directory,
// else (both unusable: gone, or made by another user) the user's configuration folder, so
// that one window per user is kept wherever the lock has to live.
TEST(InstanceLockTest, LockLivesInTheRuntimeDirectoryElseInTheScratchDirectory) {
    TempDir temp;
    // Set before any lookup, since the last fallback would otherwise land in the real
    // configuration folder of whoever runs the test.
    const ScopedEnv config("XDG_CONFIG_HOME", temp.file("config"));
    const ScopedEnv scratch("VELMORA_SCRATCH_DIR", temp.file("scratch"));
    // create_directory's mode is cut by the umask, so chmod sets the exact mode the check depends
    // on.
    std::filesystem::create_directory(temp.file("runtime"));
    ::chmod(temp.file("runtime").c_str(), 0700);
    {
        const ScopedEnv runtime("XDG_RUNTIME_DIR", temp.file("runtime"));
        EXPECT_EQ(InstanceDirectory(scratch::Scratch::FromEnvironment()), temp.file("runtime"));
    }
    // Two ways to have no runtime directory: no value for the variable, and a path that does not
    // exist. Both must fall through to the scratch directory, which comes back with a trailing
    // slash.
    for (const std::optional<std::string>& runtime :
         {std::optional<std::string>(), std::optional(temp.file("gone"))}) {
        const ScopedEnv unusable("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(InstanceDirectory(scratch::Scratch::FromEnvironment()),
                  temp.file("scratch") + "/");
    }
    ::chmod(temp.file("runtime").c_str(), 0777);
    // The same folder was accepted above with mode 0700, so the mode alone makes it refused now.
    const ScopedEnv shared("XDG_RUNTIME_DIR", temp.file("runtime"));
    std::filesystem::create_directory(temp.file("scratch-of-others"));
    ::chmod(temp.file("scratch-of-others").c_str(), 0777);
    const ScopedEnv refused("VELMORA_SCRATCH_DIR", temp.file("scratch-of-others"));
    EXPECT_EQ(InstanceDirectory(scratch::Scratch::FromEnvironment()),
              temp.file("config") + "/velmora");
    // Two copies started so are told apart all the same.
    const InstanceLock first(InstanceDirectory(scratch::Scratch::FromEnvironment()));
    const InstanceLock second(InstanceDirectory(scratch::Scratch::FromEnvironment()));
    EXPECT_FALSE(first.HeldByAnotherCopy());
    EXPECT_TRUE(second.HeldByAnotherCopy());
}

class InstanceStoreTest : public ::testing::Test {
  protected:
    TempDir temp_;
    // Declared after temp_, whose path it uses, and so destroyed first: the variable is restored
    // before the directory goes.
    ScopedEnv config_{"XDG_CONFIG_HOME", temp_.file("config")};

    // Writes the values into the store's file under the key, as another writer might.
    void WriteStore(const QString& key, const std::vector<std::pair<QString, QVariant>>& values) {
        QSettings store(InstanceStoreFile(), QSettings::IniFormat);
        store.beginGroup(key);
        for (const auto& [name, value] : values) store.setValue(name, value);
        store.endGroup();
        // Writes the file now, so that status() can report a failed write before the store is
        // destroyed.
        store.sync();
        // A failed ASSERT here leaves this helper, not the test that called it.
        ASSERT_EQ(store.status(), QSettings::NoError);
    }
};

TEST_F(InstanceStoreTest, PublishedHandlesReadBack) {
    ASSERT_TRUE(PublishInstanceHandles({4242, 0x3a00007}));
    EXPECT_EQ(InstanceStoreFile(),
              QString::fromStdString(temp_.file("config/velmora/velmora.ini")));
    const std::optional<InstanceHandles> handles = ReadInstanceHandles();
    ASSERT_TRUE(handles);
    EXPECT_EQ(handles->FirstApplicationHandle, 4242);
    EXPECT_EQ(handles->FirstFormHandle, 0x3a00007);

    // The key ends in the accented letter.
    QSettings store(InstanceStoreFile(), QSettings::IniFormat);
    EXPECT_EQ(
        store.value(QStringLiteral("Software/nom_de_la_cl\u00e9/FirstFormHandle")).toLongLong(),
        0x3a00007);
}

TEST_F(InstanceStoreTest, MissingOrDamagedValuesCannotBeRead) {
    const QString key = QStringLiteral("Software/nom_de_la_cl\u00e9");
    const QString application = QStringLiteral("FirstApplicationHandle");
    const QString form = QStringLiteral("FirstFormHandle");
    struct Case {
        const char* name;
        QString key;
        std::vector<std::pair<QString, QVariant>> values;
    };
    // Each case spoils one thing. The last has two good numbers under a key that differs in its
    // final letter, so the accent has to match exactly.
    const Case cases[] = {
        {"no store", {}, {}},
        {"form handle missing", key, {{application, 12}}},
        {"not an integer", key, {{application, 12}, {form, QStringLiteral("window")}}},
        {"key with a plain e",
         QStringLiteral("Software/nom_de_la_cle"),
         {{application, 12}, {form, 34}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file, which could otherwise supply the value this case leaves
        // out.
        std::filesystem::remove_all(temp_.path() / "config");
        if (!c.values.empty()) WriteStore(c.key, c.values);
        EXPECT_FALSE(ReadInstanceHandles());
    }
}

TEST_F(InstanceStoreTest, StoreThatCannotBeWrittenIsReported) {
    // A plain file in the directory's place blocks the write even for root, whom permission bits
    // would not stop.
    WriteFile(temp_.file("config"), "a file where the configuration directory should be");
    EXPECT_FALSE(PublishInstanceHandles({1, 2}));
}

TEST(RaiseRequestTest, ListenerGetsTheRequestsLaterCopiesSend) {
    TempDir runtime;
    const QString socket = RaiseSocketPath(runtime.path().string());
    // Declared before the listener, whose callback refers to it, so that it outlives the listener.
    std::vector<RaiseRequest> received;
    const RaiseListener listener(socket,
                                 [&](const RaiseRequest& request) { received.push_back(request); });
    // Every byte a file name may hold, a space and a newline among them.
    std::string everyByte = "/";
    // Starts at 1 because a file name cannot hold a zero byte. The counter is an int, as an
    // unsigned char would wrap at 255 and the loop would not end.
    for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    // The slash counts towards the limit: 1 + (kMaxHandedFileName - 1) bytes is exactly the
    // longest name allowed.
    const std::string longest = "/" + std::string(kMaxHandedFileName - 1, 'x');
    // The handles include a negative number and one beyond 32 bits (123456789012 is more than
    // 4294967295), so neither sign nor width may be lost on the way.
    const RaiseRequest sent[] = {
        {{77, 123456789012}, std::nullopt},
        {{-1, 0}, "/home/ann/fw 1.bin"},
        {{5, 6}, everyByte},
        {{7, 8}, longest},
    };
    for (const RaiseRequest& request : sent) SendRaiseRequest(socket, request);
    // Must stop the test on failure, since the loop below indexes received by the position in sent
    // and so also checks the order of arrival.
    ASSERT_TRUE(WaitUntil([&] { return received.size() == std::size(sent); }));
    for (std::size_t i = 0; i < std::size(sent); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received[i].handles.FirstApplicationHandle,
                  sent[i].handles.FirstApplicationHandle);
        EXPECT_EQ(received[i].handles.FirstFormHandle, sent[i].handles.FirstFormHandle);
        EXPECT_EQ(received[i].fileName, sent[i].fileName);
    }
}

TEST(RaiseRequestTest, OnlyTheHandlesAndOneAbsoluteFileNameAreUnderstood) {
    // Gives 2f66772e62696e, 14 lowercase digits. In hex, a space or newline in a name cannot be
    // mistaken for the field separator or the end of the line. The letters among the digits make
    // the uppercase case below a real change.
    const QByteArray hex = QByteArray("/fw.bin").toHex();
    struct Case {
        const char* name;
        QByteArray line;
        std::optional<std::string> fileName;  // when the line is understood
    };
    const Case cases[] = {
        {"handles only", "12 34\n", std::nullopt},
        {"handles and file", "12 34 " + hex + "\n", "/fw.bin"},
        {"no end of line", "12 34 " + hex, "/fw.bin"},
        {"longest file name", "12 34 " + ("/" + QByteArray(kMaxHandedFileName - 1, 'x')).toHex(),
         "/" + std::string(kMaxHandedFileName - 1, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RaiseRequest> request = DecodeRaiseRequest(c.line);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->handles.FirstApplicationHandle, 12);
        EXPECT_EQ(request->handles.FirstFormHandle, 34);
        EXPECT_EQ(request->fileName, c.fileName);
    }

    // The format is strict: one space between fields, lowercase hex pairs, and nothing after the
    // name. The length 8 is passed for the zero-byte name because QByteArray would otherwise stop
    // at the zero and test "/fw". The last name is a slash plus kMaxHandedFileName bytes, one over
    // the limit.
    const std::pair<const char*, QByteArray> refused[] = {
        {"empty", ""},
        {"one handle", "12\n"},
        {"handle not a number", "12 window\n"},
        {"two spaces", "12  34\n"},
        {"empty file field", "12 34 \n"},
        {"relative file name", "12 34 " + QByteArray("fw.bin").toHex()},
        {"zero byte in the name", "12 34 " + QByteArray("/fw\0.bin", 8).toHex()},
        {"odd number of digits", "12 34 " + hex.chopped(1)},
        {"uppercase digits", "12 34 " + hex.toUpper()},
        {"not hex", "12 34 /fw.bin"},
        {"a second file", "12 34 " + hex + " " + hex},
        {"a command word", "12 34 " + hex + " delete"},
        {"file name one byte too long",
         "12 34 " + ("/" + QByteArray(kMaxHandedFileName, 'x')).toHex()},
    };
    for (const auto& [name, line] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DecodeRaiseRequest(line));
    }
}

TEST(RaiseRequestTest, ListenerDropsWhatIsNoRequestAndServesTheNextPeer) {
    TempDir runtime;
    const QString socket = RaiseSocketPath(runtime.path().string());
    std::vector<RaiseRequest> received;
    const RaiseListener listener(socket,
                                 [&](const RaiseRequest& request) { received.push_back(request); });
    const QByteArray garbage[] = {
        "12 34 not-hex\n",
        QByteArray(kMaxRaiseRequestLine + 1, '1'),  // no end of line within the limit
        QByteArray(kMaxRaiseRequestLine, '1') + '\n',
        // One request per connection: the second line is not read.
        "12 34\n56 78 " + QByteArray("/fw.bin").toHex() + '\n',
    };
    for (const QByteArray& bytes : garbage) {
        QLocalSocket peer;
        peer.connectToServer(socket);
        ASSERT_TRUE(peer.waitForConnected());
        peer.write(bytes);
        // write() only queues the bytes, so this pushes them out before the disconnect. It also
        // ends when a wait fails, as it may if the listener hangs up on an overlong line.
        while (peer.bytesToWrite() > 0 && peer.waitForBytesWritten()) {
        }
        peer.disconnectFromServer();
    }
    // Sent last as a marker: once handle 90 arrives, the listener has shown that it still serves
    // after the bad peers.
    SendRaiseRequest(socket, {{90, 91}, "/last.bin"});
    ASSERT_TRUE(WaitUntil(
        [&] { return !received.empty() && received.back().handles.FirstApplicationHandle == 90; }));
    // One request from the fourth peer's first line and one from the marker; the other three peers
    // yield nothing.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].handles.FirstApplicationHandle, 12);
    EXPECT_FALSE(received[0].fileName);
    EXPECT_EQ(received[1].fileName, "/last.bin");
}

TEST(RaiseRequestTest, NobodyListeningIsNoError) {
    TempDir runtime;
    // The call has to return quietly, and the sender must not create the socket file itself.
    SendRaiseRequest(RaiseSocketPath(runtime.path().string()), {{1, 2}, "/fw.bin"});
    EXPECT_FALSE(std::filesystem::exists(runtime.path() / "velmora.socket"));
}

TEST(LaterCopyFileNameTest, NameIsMadeAbsoluteByteForByte) {
    TempDir temp;
    // The lone byte e9 is not valid UTF-8, so a conversion through text would damage the name.
    const std::filesystem::path folder = temp.path() / "w\xe9rk dir";
    std::filesystem::create_directory(folder);
    // The working folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const std::string here = folder.string();
    struct Case {
        const char* given;
        std::optional<std::string> handed;
    };
    // A "." component is dropped, while ".." and a trailing slash stay. An empty name gives no
    // name rather than the folder itself.
    const Case cases[] = {
        {"fw.bin", here + "/fw.bin"},
        {"./fw.bin", here + "/fw.bin"},
        {"sub/./fw\xff.bin", here + "/sub/fw\xff.bin"},
        {"../fw.bin", here + "/../fw.bin"},  // ".." may leave through a link: kept
        {"/abs/fw.bin", "/abs/fw.bin"},
        {"sub/", here + "/sub/"},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(AbsoluteFileName(c.given), c.handed);
    }
    // A working folder that is gone leaves a relative name nothing to stand on.
    std::filesystem::remove(folder);
    EXPECT_EQ(AbsoluteFileName("fw.bin"), std::nullopt);
    // An absolute name needs no working folder, so it still comes through.
    EXPECT_EQ(AbsoluteFileName("/abs/fw.bin"), "/abs/fw.bin");
    std::filesystem::current_path(saved);
}

TEST(RaiseRequestTest, OnlyThisCopysOwnHandlesBringTheWindowToTheFront) {
    QWidget window;
    window.show();
    const std::int64_t pid = QCoreApplication::applicationPid();
    const std::int64_t id = static_cast<std::int64_t>(window.winId());
    struct Case {
        const char* name;
        InstanceHandles handles;
        bool restored;
    };
    // Each refused case is off by one in a single handle, which shows that process and window must
    // both match.
    const Case cases[] = {
        {"another process", {pid + 1, id}, false},
        {"another window", {pid, id + 1}, false},
        {"this window", {pid, id}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Minimized anew for each case, so that a restored window can only be the work of this
        // call.
        window.showMinimized();
        ASSERT_TRUE(window.isMinimized());
        EXPECT_EQ(BringToFront(window, c.handles), c.restored);
        // The return value must agree with what happened: a refused request leaves the window
        // minimized.
        EXPECT_EQ(!window.isMinimized(), c.restored);
    }
}

}  // namespace
}  // namespace velmora::app::testing
