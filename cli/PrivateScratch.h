#pragma once

#include <optional>
#include <string>

namespace velmora::cli {

// A folder of its own inside the scratch directory for one velmora-cli run, so that runs
// share no scratch file with each other or with a running window: made when the object is
// built ("cli-" and six random letters or digits, mode 0700), named by
// VELMORA_SCRATCH_DIR while the object lives, so that every scratch look-up of the run
// lands in it, and removed with everything in it by finish() or the destructor. The run
// holds its folder locked while it lives; making one first removes the folders of earlier
// runs that nobody holds any more (runs that were killed before they could remove theirs).
//
// A scratch directory that is refused, or a folder that cannot be made, is no error here:
// most commands need no scratch file, and those that do find the directory refused by
// themselves and report why. path() is then empty and nothing is changed.
class PrivateScratch {
  public:
    PrivateScratch();
    ~PrivateScratch();
    PrivateScratch(const PrivateScratch&) = delete;
    PrivateScratch& operator=(const PrivateScratch&) = delete;

    // The folder, without a trailing '/'; empty when none was made.
    const std::string& path() const { return path_; }

    // Removes the folder and puts VELMORA_SCRATCH_DIR back as it was. Returns what kept the
    // folder from going, or an empty text; nothing is done a second time.
    std::string finish();

  private:
    std::string path_;
    std::optional<std::string> savedSetting_;
    int folderLock_ = -1;  // the folder, opened for its lock
    bool finished_ = false;
};

}  // namespace velmora::cli
