#include "cli/PrivateScratch.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/Error.h"
#include "scratch/UPath.h"

namespace velmora::cli {
namespace {

constexpr const char* kScratchSetting = "VELMORA_SCRATCH_DIR";

// The letters mkdtemp puts in place of the X's are A-Z a-z 0-9 only, which the scratch
// directory's own check accepts.
constexpr const char* kFolderPattern = "cli-XXXXXX";

}  // namespace

PrivateScratch::PrivateScratch() {
    std::string pattern;
    try {
        pattern = scratch::ScratchDir() + kFolderPattern;
    } catch (const Error&) {
        return;  // refused: left to the commands that need scratch files to report
    }
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    if (const char* setting = std::getenv(kScratchSetting)) savedSetting_ = setting;
    ::setenv(kScratchSetting, path_.c_str(), 1);
}

PrivateScratch::~PrivateScratch() {
    finish();
}

std::string PrivateScratch::finish() {
    if (finished_ || path_.empty()) return {};
    finished_ = true;
    if (savedSetting_) {
        ::setenv(kScratchSetting, savedSetting_->c_str(), 1);
    } else {
        ::unsetenv(kScratchSetting);
    }
    // remove_all deletes symbolic links found inside, never what they point to.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    if (error) return "Cannot remove the scratch folder " + path_ + ": " + error.message();
    return {};
}

}  // namespace velmora::cli
