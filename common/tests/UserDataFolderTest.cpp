// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/Error.h"
#include "common/UserDataFolder.h"
#include "common/testing/TestFiles.h"

namespace velmora {
namespace {

// An environment variable set for one test, and put back after it.
class ScopedVariable {
  public:
    // The old value is copied into a string before setenv runs, because the pointer getenv returns
    // may not survive a change to the environment.
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was unset before is unset again rather than left empty. Nested objects for
    // one name undo in reverse order, each restoring the value it found.
    ~ScopedVariable() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

class UserDataFolderTest : public ::testing::Test {
  protected:
    // The order of these members matters: data_ is built from temp_ and dataHome_ from data_.
    // Destruction runs backwards, so the environment is restored before temp_ goes.
    testing::TempDir temp_;
    std::filesystem::path data_ = temp_.path() / "data";
    ScopedVariable dataHome_{"XDG_DATA_HOME", data_.string()};
};

TEST_F(UserDataFolderTest, MakesPrivateFoldersInTheDataHome) {
    EXPECT_EQ(UserDataFolder("originals"), (data_ / "velmora" / "originals").string() + "/");
    for (const auto& folder : {data_ / "velmora", data_ / "velmora" / "originals"}) {
        // lstat does not follow links, so a link in the folder's place would be seen as itself.
        struct stat status {};
        ASSERT_EQ(::lstat(folder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
    }
    // Asked again, the same folder.
    EXPECT_EQ(UserDataFolder("originals"), (data_ / "velmora" / "originals").string() + "/");
}

TEST_F(UserDataFolderTest, WithoutXdgDataHomeTheHomesShareFolder) {
    // This overrides the fixture's value until the test ends. A relative path is expected to be
    // passed over in favour of .local/share under HOME.
    const ScopedVariable noData("XDG_DATA_HOME", "relative/not/used");
    const ScopedVariable home("HOME", temp_.path().string());
    EXPECT_EQ(UserDataFolder("guis"),
              (temp_.path() / ".local" / "share" / "velmora" / "guis").string() + "/");
}

// A folder that is not the user's private one is refused, whichever of the two it is.
TEST_F(UserDataFolderTest, ALinkAFileOrAnOpenFolderIsRefused) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& folder, const std::filesystem::path& temp);
        const char* reason;
    };
    const Case cases[] = {
        {"a link",
         [](const std::filesystem::path& folder, const std::filesystem::path& temp) {
             // Unlike create_directory_symlink, this accepts a folder that is already there:
             // "elsewhere" lies outside data_ and survives into the second round.
             std::filesystem::create_directories(temp / "elsewhere");
             std::filesystem::create_directory_symlink(temp / "elsewhere", folder);
         },
         "it is a symbolic link"},
        {"a file",
         [](const std::filesystem::path& folder, const std::filesystem::path&) {
             testing::WriteFile(folder.string(), "not a folder");
         },
         "it is not a directory"},
        {"writable by others",
         [](const std::filesystem::path& folder, const std::filesystem::path&) {
             // The mode is set separately since the umask would trim the one given at creation.
             std::filesystem::create_directory(folder);
             ::chmod(folder.c_str(), 0777);
         },
         "it is writable by group or others"},
    };
    for (const Case& c : cases) {
        for (const bool velmoraFolder : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (velmoraFolder ? " (velmora)" : " (originals)"));
            std::filesystem::remove_all(data_);
            std::filesystem::create_directories(data_ / "velmora");
            const std::filesystem::path folder =
                velmoraFolder ? data_ / "velmora" : data_ / "velmora" / "originals";
            // The maker needs a free name whose parent exists; "originals" has not been created at
            // this point.
            if (velmoraFolder) std::filesystem::remove(folder);
            c.make(folder, temp_.path());
            try {
                UserDataFolder("originals");
                ADD_FAILURE() << "not refused";
            } catch (const Error& refusal) {
                // The colon right after the path pins the level: a refusal naming
                // "velmora/originals" does not match when "velmora" itself is the bad folder.
                EXPECT_NE(std::string(refusal.what()).find(folder.string() + ": " + c.reason),
                          std::string::npos)
                    << refusal.what();
            }
        }
    }
}

}  // namespace
}  // namespace velmora
