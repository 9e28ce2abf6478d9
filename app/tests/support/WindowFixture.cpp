#include "app/tests/support/WindowFixture.h"

#include <algorithm>

#include "common/testing/TestFiles.h"

namespace velmora::app::testing {

TForm1& WindowTest::Start() {
    std::filesystem::create_directories(runtimeDir_);
    std::filesystem::permissions(runtimeDir_, std::filesystem::perms::owner_all);
    form_ = std::make_unique<TForm1>(image_, dialogs_);
    form_->show();
    return *form_;
}

std::string WindowTest::OpenCopyOf(const std::string& family,
                                   const std::vector<std::uint8_t>* bytes) {
    const std::string file = temp_.file(family + ".bin");
    velmora::testing::WriteFile(
        file, bytes != nullptr ? *bytes
                               : velmora::testing::ReadFile(velmora::testing::SamplePath(family)));
    dialogs_.fileChoices.push_back(QString::fromStdString(file));
    form_->ToolButton1->click();
    return file;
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
