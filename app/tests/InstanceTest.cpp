#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QWidget>
#include <optional>

#include "app/InstanceLock.h"
#include "app/InstanceStore.h"
#include "app/RaiseRequest.h"
#include "app/TestLog.h"
#include "app/tests/support/VelmoraProcess.h"
#include "common/testing/TestFiles.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::app::testing {
namespace {

using scratch::ScopedEnv;
using velmora::testing::TempDir;
using velmora::testing::WriteFile;

TEST(InstanceLockTest, OnlyOneHolderAtATime) {
    TempDir runtime;
    auto first = std::make_unique<InstanceLock>(runtime.path().string());
    EXPECT_FALSE(first->HeldByAnotherCopy());
    EXPECT_TRUE(std::filesystem::exists(runtime.path() / "nom_du_mutex"));
    {
        const InstanceLock second(runtime.path().string());
        EXPECT_TRUE(second.HeldByAnotherCopy());
    }
    first.reset();
    const InstanceLock afterTheFirstEnded(runtime.path().string());
    EXPECT_FALSE(afterTheFirstEnded.HeldByAnotherCopy());
}

TEST(InstanceLockTest, WithoutDirectoryTheProgramRunsAsFirstCopy) {
    const InstanceLock none(std::nullopt);
    EXPECT_FALSE(none.HeldByAnotherCopy());
}

TEST(InstanceLockTest, LockLivesInTheRuntimeDirectoryElseInTheScratchDirectory) {
    TempDir temp;
    const ScopedEnv scratch("VELMORA_SCRATCH_DIR", temp.file("scratch"));
    {
        const ScopedEnv runtime("XDG_RUNTIME_DIR", temp.file("runtime"));
        EXPECT_EQ(InstanceDirectory(), temp.file("runtime"));
    }
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(InstanceDirectory(), temp.file("scratch") + "/");
}

class InstanceStoreTest : public ::testing::Test {
  protected:
    TempDir temp_;
    ScopedEnv config_{"XDG_CONFIG_HOME", temp_.file("config")};

    // Writes the values into the store's file under the key, as another writer might.
    void WriteStore(const QString& key, const std::vector<std::pair<QString, QVariant>>& values) {
        QSettings store(InstanceStoreFile(), QSettings::IniFormat);
        store.beginGroup(key);
        for (const auto& [name, value] : values) store.setValue(name, value);
        store.endGroup();
        store.sync();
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
        std::filesystem::remove_all(temp_.path() / "config");
        if (!c.values.empty()) WriteStore(c.key, c.values);
        EXPECT_FALSE(ReadInstanceHandles());
    }
}

TEST_F(InstanceStoreTest, StoreThatCannotBeWrittenIsReported) {
    WriteFile(temp_.file("config"), "a file where the configuration directory should be");
    EXPECT_FALSE(PublishInstanceHandles({1, 2}));
}

TEST(RaiseRequestTest, ListenerGetsTheHandlesTheLaterCopySends) {
    TempDir runtime;
    const QString socket = RaiseSocketPath(runtime.path().string());
    std::vector<std::pair<std::int64_t, std::int64_t>> received;
    const RaiseListener listener(socket, [&](const InstanceHandles& handles) {
        received.emplace_back(handles.FirstApplicationHandle, handles.FirstFormHandle);
    });
    SendRaiseRequest(socket, {77, 123456789012});
    ASSERT_TRUE(WaitUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<std::pair<std::int64_t, std::int64_t>>{{77, 123456789012}}));
}

TEST(RaiseRequestTest, NobodyListeningIsNoError) {
    TempDir runtime;
    SendRaiseRequest(RaiseSocketPath(runtime.path().string()), {1, 2});
    EXPECT_FALSE(std::filesystem::exists(runtime.path() / "velmora.socket"));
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
    const Case cases[] = {
        {"another process", {pid + 1, id}, false},
        {"another window", {pid, id + 1}, false},
        {"this window", {pid, id}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.showMinimized();
        ASSERT_TRUE(window.isMinimized());
        BringToFront(window, c.handles);
        EXPECT_EQ(!window.isMinimized(), c.restored);
    }
}

}  // namespace
}  // namespace velmora::app::testing
