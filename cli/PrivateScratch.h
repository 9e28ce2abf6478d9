// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "scratch/ScratchDirectory.h"

namespace velmora::cli {

// A folder of its own inside the scratch directory for one velmora-cli run, so that runs
// share no scratch file with each other or with a running window: made when the object is
// built ("cli-" and six random letters or digits, mode 0700), handed to the run's commands
// as their scratch directory (scratch()), and removed with everything in it by finish() or
// the destructor. The run
// holds its folder locked while it lives; making one first removes the folders of earlier
// runs that nobody holds any more (runs that were killed before they could remove theirs).
//
// A scratch directory that is refused, or a folder that cannot be made, is no error here:
// most commands need no scratch file, and those that do find the directory refused by
// themselves and report why. path() is then empty and scratch() is the scratch directory.
class PrivateScratch {
  public:
    explicit PrivateScratch(const scratch::Scratch& scratchDirectory);
    ~PrivateScratch();
    PrivateScratch(const PrivateScratch&) = delete;
    PrivateScratch& operator=(const PrivateScratch&) = delete;

    // The folder, without a trailing '/'; empty when none was made.
    const std::string& path() const { return path_; }

    // The run's scratch directory: the folder, or the scratch directory when none was made.
    const scratch::Scratch& scratch() const { return scratch_; }

    // Removes the folder. Returns what kept the folder from going, or an empty text;
    // nothing is done a second time.
    std::string finish();

  private:
    std::string path_;
    scratch::Scratch scratch_;
    int folderLock_ = -1;  // the folder, opened for its lock
    bool finished_ = false;
};

}  // namespace velmora::cli
