// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "common/testing/ReplaceFaults.h"
#include "common/testing/TestFiles.h"
#include "originals/OriginalStore.h"
#include "scratch/tests/ScopedEnv.h"

namespace velmora::originals {
namespace {

using velmora::testing::DirectoryEntries;
using velmora::testing::ReadFile;
using velmora::testing::WriteFile;

constexpr uid_t kOtherUser = 12345;

// A content of `size` bytes, all `fill`.
std::vector<std::uint8_t> Content(std::uint8_t fill, std::size_t size = 1000) {
    return std::vector<std::uint8_t>(size, fill);
}

// A firmware file in a folder of its own, changed as velmora-cli changes it: through
// ChangeFile with the user's store keeping, in a data home of the test's own.
class OriginalStoreTest : public ::testing::Test {
  protected:
    OriginalStoreTest() {
        std::filesystem::create_directory(firmwareFolder_);
        WriteFile(file_, velmora::testing::ReadFile(velmora::testing::SamplePath("delta")));
    }

    // Changes `file` to `after`, kept under `what`.
    static void Change(const std::string& file, const std::vector<std::uint8_t>& after,
                       const std::string& what = "test change") {
        const ScopedChangeKeeper keeper(
            [&](const std::string& name, std::span<const std::uint8_t> before,
                std::span<const std::uint8_t> now) { KeepOriginal(name, before, now, what); });
        ChangeFile(file, [&] { return after; });
    }

    // What the store folder holds, name and bytes, to tell it was left as it was.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> StoreFiles() const {
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
        if (!std::filesystem::is_directory(store_)) return files;
        for (const std::string& name : DirectoryEntries(store_)) {
            if (name != "lock") files.emplace_back(name, ReadFile(store_ + name));
        }
        return files;
    }

    velmora::testing::TempDir temp_;
    scratch::ScopedEnv dataHome_{"XDG_DATA_HOME", temp_.file("data")};
    std::string store_ = temp_.file("data") + "/velmora/originals/";
    std::filesystem::path firmwareFolder_ = temp_.path() / "firmware";
    std::string file_ = (firmwareFolder_ / "fw.bin").string();
};

// The first content is kept once, named by its digest, 0600; every later change is a link,
// and the chain of each content leads back through all of them to the original.
TEST_F(OriginalStoreTest, KeepsTheFirstContentOnceAndFollowsEveryChangeBack) {
    const std::vector<std::uint8_t> original = ReadFile(file_);
    Change(file_, Content(1), "gui install");
    Change(file_, Content(2), "fixcrc");
    Change(file_, Content(3), "logo replace");
    const OriginalStore store = OriginalStore::OfUser();
    ASSERT_EQ(store.Kept().size(), 1u);
    const KeptRecord kept = store.Kept()[0];
    EXPECT_EQ(kept.digest, Sha256(original));
    EXPECT_EQ(kept.size, original.size());
    EXPECT_EQ(kept.file, file_);
    EXPECT_EQ(ReadFile(store.ContentPath(kept.digest)), original);
    struct stat status {};
    ASSERT_EQ(::stat(store.ContentPath(kept.digest).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const std::vector<ContentStep> chain = store.ChainOf(Content(3));
    ASSERT_EQ(chain.size(), 4u);
    const std::vector<std::pair<Sha256Digest, std::string>> expected = {
        {Sha256(Content(3)), "logo replace"},
        {Sha256(Content(2)), "fixcrc"},
        {Sha256(Content(1)), "gui install"},
        {Sha256(original), ""}};
    for (std::size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i].digest, expected[i].first) << i;
        EXPECT_EQ(chain[i].changedBy, expected[i].second) << i;
        EXPECT_EQ(chain[i].file, file_) << i;
    }
    EXPECT_EQ(store.OriginalOf(Content(2))->bytes, original);
    EXPECT_EQ(store.OriginalOf(original)->bytes, original);
    EXPECT_TRUE(store.ChainOf(Content(9)).empty());
    EXPECT_FALSE(store.OriginalOf(Content(9)).has_value());

    // Another file with the same first content: it is not kept again, and the way back from
    // its later content leads to the same original.
    const std::string copy = (firmwareFolder_ / "copy.bin").string();
    WriteFile(copy, original);
    Change(copy, Content(4));
    EXPECT_EQ(store.Kept().size(), 1u);
    EXPECT_EQ(store.OriginalOf(Content(4))->bytes, original);
}

// A revert turns the content back into the original: the changes form a ring, and a later
// change still finds its way back, the original kept once.
TEST_F(OriginalStoreTest, AChangeBackToTheOriginalAndOnStillLeadsToIt) {
    const std::vector<std::uint8_t> original = ReadFile(file_);
    Change(file_, Content(1));
    Change(file_, original, "revert");
    Change(file_, Content(2));
    const OriginalStore store = OriginalStore::OfUser();
    EXPECT_EQ(store.Kept().size(), 1u);
    const std::vector<ContentStep> chain = store.ChainOf(Content(2));
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[1].digest, Sha256(original));
    EXPECT_EQ(store.OriginalOf(Content(1))->bytes, original);

    // The same change again is one record: the chain does not grow with undo and redo.
    Change(file_, Content(3));
    Change(file_, Content(2));
    Change(file_, Content(3));
    Change(file_, Content(2));
    EXPECT_EQ(store.ChainOf(Content(3)).size(), 3u);
    const std::vector<std::uint8_t> index = ReadFile(store_ + "index");
    EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), 1 + 1 + 5);
}

// Over the limit, the oldest kept contents go first, with the changes that led from them;
// the one just kept stays even when it alone is over the limit.
TEST_F(OriginalStoreTest, TheSizeLimitDropsTheOldestFirstNeverTheNewest) {
    OriginalStore store = OriginalStore::OfUser();
    store.SaveSettings({true, 2500});
    std::vector<std::string> files;
    for (std::uint8_t n = 0; n < 3; ++n) {
        files.push_back((firmwareFolder_ / ("f" + std::to_string(n) + ".bin")).string());
        WriteFile(files.back(), Content(static_cast<std::uint8_t>(10 + n)));
        Change(files.back(), Content(static_cast<std::uint8_t>(20 + n)));
    }
    std::vector<Sha256Digest> kept;
    for (const KeptRecord& k : store.Kept()) kept.push_back(k.digest);
    EXPECT_EQ(kept, (std::vector{Sha256(Content(11)), Sha256(Content(12))}));
    EXPECT_FALSE(std::filesystem::exists(store.ContentPath(Sha256(Content(10)))));
    EXPECT_TRUE(store.ChainOf(Content(20)).empty());
    EXPECT_EQ(store.OriginalOf(Content(22))->bytes, Content(12));

    const std::string large = (firmwareFolder_ / "large.bin").string();
    WriteFile(large, Content(30, 4000));
    Change(large, Content(31));
    ASSERT_EQ(store.Kept().size(), 1u);
    EXPECT_EQ(store.OriginalOf(Content(31))->bytes, Content(30, 4000));
    EXPECT_EQ(DirectoryEntries(store_),
              (std::vector<std::string>{Sha256Hex(Sha256(Content(30, 4000))), "index", "lock",
                                        "settings"}));
}

// Keeping turned off: the change is written and the store keeps nothing.
TEST_F(OriginalStoreTest, KeepingTurnedOffKeepsNothing) {
    OriginalStore store = OriginalStore::OfUser();
    EXPECT_EQ(store.Settings(), StoreSettings{});
    store.SaveSettings({false, 1234});
    EXPECT_EQ(store.Settings(), (StoreSettings{false, 1234}));
    Change(file_, Content(1));
    EXPECT_EQ(ReadFile(file_), Content(1));
    EXPECT_EQ(DirectoryEntries(store_), std::vector<std::string>{"settings"});
}

// A way the store cannot be written, made before the change; a fault of the writer is
// installed while the result lives.
using MadeFault = std::unique_ptr<ScopedReplaceFault>;
struct StoreFault {
    std::string name;
    std::function<MadeFault(const OriginalStore& store, const std::vector<std::uint8_t>& before,
                            const velmora::testing::TempDir& temp)>
        make;
    std::string reason;  // a part of the refusal's text
    bool needsRoot = false;
};

// Whatever keeps the store from being written refuses the change: the firmware file is the
// old one, nothing is beside it, and the store holds what it held.
TEST_F(OriginalStoreTest, AStoreThatCannotBeWrittenRefusesTheChangeAndTouchesNothing) {
    std::vector<StoreFault> faults;
    for (const auto& c : velmora::testing::kReplaceFaults) {
        for (const std::string file : {"content", "index"}) {
            // The index is written in one call: the later calls of a large content are not.
            if (file == "index" && c.call > 0) continue;
            faults.push_back(
                {std::string(c.name) + " of the " + file,
                 [c, file](const OriginalStore& store, const std::vector<std::uint8_t>& before,
                           const velmora::testing::TempDir&) {
                     const std::string path = file == "index" ? store.folder() + "index"
                                                              : store.ContentPath(Sha256(before));
                     return std::make_unique<ScopedReplaceFault>(path,
                                                                 velmora::testing::FaultOf(c));
                 },
                 std::strerror(c.error)});
        }
    }
    const auto link = [](std::string (*where)(const OriginalStore&, const Sha256Digest&)) {
        return [where](const OriginalStore& store, const std::vector<std::uint8_t>& before,
                       const velmora::testing::TempDir& temp) {
            WriteFile(temp.file("elsewhere"), "a file of the user's");
            EXPECT_EQ(
                ::symlink(temp.file("elsewhere").c_str(), where(store, Sha256(before)).c_str()), 0);
            return MadeFault();
        };
    };
    faults.push_back(
        {"a link as the content",
         link([](const OriginalStore& s, const Sha256Digest& d) { return s.ContentPath(d); }),
         "it is a symbolic link"});
    faults.push_back({"a link as the index", link([](const OriginalStore& s, const Sha256Digest&) {
                          return s.folder() + "index";
                      }),
                      "it is a symbolic link"});
    faults.push_back(
        {"a link as the settings",
         link([](const OriginalStore& s, const Sha256Digest&) { return s.folder() + "settings"; }),
         "it is a symbolic link"});
    faults.push_back({"a link as the store",
                      [](const OriginalStore& store, const std::vector<std::uint8_t>&,
                         const velmora::testing::TempDir& temp) {
                          std::filesystem::create_directory(temp.file("other"));
                          std::string folder = store.folder();
                          folder.pop_back();
                          std::filesystem::remove_all(folder);
                          std::filesystem::create_directory_symlink(temp.file("other"), folder);
                          return MadeFault();
                      },
                      "it is a symbolic link"});
    faults.push_back({"a damaged index",
                      [](const OriginalStore& store, const std::vector<std::uint8_t>&,
                         const velmora::testing::TempDir&) {
                          WriteFile(store.folder() + "index", "velmora-originals 1\nkept 12\n");
                          return MadeFault();
                      },
                      "is damaged at line 2"});
    faults.push_back({"another user's store",
                      [](const OriginalStore& store, const std::vector<std::uint8_t>&,
                         const velmora::testing::TempDir&) {
                          EXPECT_EQ(::chown(store.folder().c_str(), kOtherUser, kOtherUser), 0);
                          return MadeFault();
                      },
                      "it belongs to another user", true});
    faults.push_back(
        {"another user's index",
         [](const OriginalStore& store, const std::vector<std::uint8_t>&,
            const velmora::testing::TempDir&) {
             WriteFile(store.folder() + "index", "velmora-originals 1\n");
             EXPECT_EQ(::chown((store.folder() + "index").c_str(), kOtherUser, kOtherUser), 0);
             return MadeFault();
         },
         "it belongs to another user", true});

    const std::vector<std::uint8_t> old = ReadFile(file_);
    for (const StoreFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        if (fault.needsRoot && ::geteuid() != 0) continue;
        std::filesystem::remove_all(temp_.file("data"));
        std::filesystem::remove_all(temp_.file("elsewhere"));
        std::filesystem::remove_all(temp_.file("other"));
        WriteFile(file_, old);
        const OriginalStore store = OriginalStore::OfUser();
        MadeFault installed = fault.make(store, old, temp_);
        const auto before = StoreFiles();
        try {
            Change(file_, Content(1));
            ADD_FAILURE() << "the change was not refused";
        } catch (const Error& refusal) {
            const std::string told = refusal.what();
            EXPECT_TRUE(told.starts_with("Cannot keep the original of " + file_ +
                                         ", so it was not changed: "))
                << told;
            EXPECT_NE(told.find(fault.reason), std::string::npos) << told;
        }
        installed.reset();
        EXPECT_EQ(ReadFile(file_), old);
        EXPECT_EQ(DirectoryEntries(firmwareFolder_), std::vector<std::string>{"fw.bin"});
        EXPECT_EQ(StoreFiles(), before);
        ::chown(store.folder().c_str(), 0, 0);
    }
}

}  // namespace
}  // namespace velmora::originals
