// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each test keeps the user's data (the store of originals, the GUI library) in a fresh
// folder of its own, removed after it: no test reads or writes the data of the user who runs
// the tests, and no test finds what another one kept, also when they run in one process. The
// folder may be passed through by other users (a test that runs velmora-cli as another user
// finds no data of its own there, and keeps none without --no-keep). The programs a test
// starts inherit the setting; a test that looks at the data sets XDG_DATA_HOME to a folder
// of its own.
class TestDataHome : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string pattern = std::filesystem::temp_directory_path() / "velmora-data-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;
        ::chmod(pattern.c_str(), 0755);
        folder_ = pattern;
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }

  private:
    std::string folder_;
};

// Added before main() runs the tests.
const bool kTestDataHome = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestDataHome);
    return true;
}();

}  // namespace
