#include "app/tests/support/WindowFixture.h"

#include <algorithm>

namespace velmora::app::testing {

TForm1& WindowTest::Start() {
    std::filesystem::create_directories(runtimeDir_);
    std::filesystem::permissions(runtimeDir_, std::filesystem::perms::owner_all);
    form_ = std::make_unique<TForm1>(image_, dialogs_);
    form_->show();
    return *form_;
}

std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace velmora::app::testing
