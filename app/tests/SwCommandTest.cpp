// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/support/WindowControls.h"
#include "app/tests/support/WindowFixture.h"
#include "common/testing/TestFiles.h"
#include "firmware/FirmwareFamily.h"

namespace velmora::app::testing {
namespace {

using velmora::testing::ReadFile;
using velmora::testing::SamplePath;
using velmora::testing::WriteFile;

class SwCommandTest : public WindowTest {
  protected:
    void SetUp() override { Start(); }

    void Open(const std::string& file) {
        dialogs_.fileChoices.push_back(QString::fromStdString(file));
        ActionNamed(Window(), "open")->trigger();
    }

    // The boxes' texts as bytes: each character stands for the byte of the same number.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const QString& text : dialogs_.informations) {
            texts.push_back(text.toLatin1().toStdString());
        }
        return texts;
    }
};

// Each sample names its family, then lists its chunks, exactly as the engine reads them.
TEST_F(SwCommandTest, NamesTheFamilyAndListsEveryChunk) {
    for (const char* family : {"alpha", "beta", "gamma", "delta", "epsilon"}) {
        SCOPED_TRACE(family);
        Open(SamplePath(family));
        dialogs_.informations.clear();
        ActionNamed(Window(), "identify")->trigger();
        EXPECT_TRUE(dialogs_.errors.empty());
        const std::vector<std::string> expected = firmware::SwMessagesOfFile(SamplePath(family));
        EXPECT_EQ(Shown(), expected);
        ASSERT_GE(expected.size(), 2u);
        EXPECT_EQ(expected[0].substr(0, 9), "Firmware ");
        EXPECT_EQ(expected[1].substr(0, 18), "Block = bootloader");
        // The listing stops at 0x1F0000.
        EXPECT_EQ(image_.ImageLength, firmware::kSwImageLength);
    }
}

// A crafted image whose chain goes on with a chunk every 8 bytes: the listing stops after
// 256 boxes with one that tells how many more there are, and a signal that closes the
// program ends it at once.
TEST_F(SwCommandTest, AVeryLongChainShowsAtMost256BoxesAndEndsOnClose) {
    std::vector<std::uint8_t> bytes = ReadFile(SamplePath("delta"));
    constexpr std::uint32_t kLast = 0x110000;  // userdb, the last chunk
    constexpr std::uint32_t kRun = 0x1E0000;
    constexpr std::uint32_t kMoreChunks = 1000;
    const auto put = [&](std::uint32_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    put(kLast + 8, kRun - kLast);
    for (std::uint32_t at = kRun; at < kRun + 8 * kMoreChunks; at += 4) put(at, 8);
    put(kRun + 8 * kMoreChunks + 8, 0);
    const std::string file = temp_.file("crafted.bin");
    WriteFile(file, bytes);
    Open(file);
    const std::size_t chunks = firmware::SwMessagesOfFile(file).size() - 1;
    ASSERT_GE(chunks, kMoreChunks);

    dialogs_.informations.clear();
    ActionNamed(Window(), "identify")->trigger();
    ASSERT_EQ(dialogs_.informations.size(), 1u + 256u + 1u);
    EXPECT_EQ(dialogs_.informations.back(),
              QString::fromUtf8("\u2026 %1 more chunks (velmora-cli sw %2 lists them all)")
                  .arg(chunks - 256)
                  .arg(QString::fromStdString(file)));

    dialogs_.informations.clear();
    dialogs_.whileInforming = [&] {
        if (dialogs_.informations.size() == 10) Window().closeQuietly();
    };
    ActionNamed(Window(), "identify")->trigger();
    EXPECT_EQ(dialogs_.informations.size(), 10u);
}

TEST_F(SwCommandTest, DoesNothingBeforeAFileIsOpened) {
    ActionNamed(Window(), "identify")->trigger();
    EXPECT_TRUE(dialogs_.informations.empty());
    EXPECT_TRUE(dialogs_.errors.empty());
}

// A read-only firmware file is identified all the same.
TEST_F(SwCommandTest, IdentifiesAReadOnlyFile) {
    const std::string file = temp_.file("readonly.bin");
    WriteFile(file, ReadFile(SamplePath("delta")));
    ::chmod(file.c_str(), 0444);
    Open(file);
    ActionNamed(Window(), "identify")->trigger();
    ASSERT_FALSE(dialogs_.informations.empty());
    EXPECT_EQ(dialogs_.informations.front(), QStringLiteral("Firmware DELTA (ali_3329C)"));
}

TEST_F(SwCommandTest, FailuresEndTheCommandWithTheirError) {
    struct Case {
        std::string name;
        void (*prepare)(const std::filesystem::path& scratch, const std::string& file);
        std::string told;
    };
    const Case cases[] = {
        {"the file is gone",
         [](const std::filesystem::path&, const std::string& f) { std::filesystem::remove(f); },
         "No such file"},
        {"the file is shorter than the signature",
         [](const std::filesystem::path&, const std::string& f) {
             std::filesystem::resize_file(f, firmware::kFirmwareSignatureSize - 1);
         },
         "65563 bytes needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = temp_.file("fw.bin");
        WriteFile(file, ReadFile(SamplePath("delta")));
        Open(file);
        c.prepare(scratch_, file);
        dialogs_.errors.clear();
        dialogs_.informations.clear();
        ActionNamed(Window(), "identify")->trigger();
        std::filesystem::permissions(scratch_, std::filesystem::perms::owner_all);
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        EXPECT_NE(dialogs_.errors[0].toStdString().find(c.told), std::string::npos)
            << dialogs_.errors[0].toStdString();
        EXPECT_TRUE(dialogs_.informations.empty());
    }
}

// Sw cuts the image in memory and writes no file: a scratch directory the other commands
// refuse does not stop it.
TEST_F(SwCommandTest, WritesNothingIntoTheScratchDirectory) {
    Open(SamplePath("delta"));
    std::filesystem::permissions(scratch_, std::filesystem::perms::all);
    dialogs_.informations.clear();
    ActionNamed(Window(), "identify")->trigger();
    std::filesystem::permissions(scratch_, std::filesystem::perms::owner_all);
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(Shown(), firmware::SwMessagesOfFile(SamplePath("delta")));
}

}  // namespace
}  // namespace velmora::app::testing
