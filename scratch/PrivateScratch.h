// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "scratch/ScratchDirectory.h"

namespace velmora::scratch {

// The file inside each private folder that tells it from any other folder: written once the
// folder's run holds it locked, so that a folder holding it and held by nobody is one a run
// left behind.
inline constexpr std::string_view kPrivateFolderMark = ".velmora-private-folder";

// A folder of its own inside the scratch directory for one run of a program (velmora-cli's
// "cli-", the window's "window-"), so that runs share no scratch file with each other, and
// the scratch directory, which VELMORA_SCRATCH_DIR may point at a folder of the user's own,
// holds no file the run deletes: made when the object is built (the prefix and six random
// letters or digits, mode 0700, marked with kPrivateFolderMark), handed to the run's work as
// its scratch directory (scratch()), and removed with everything in it by finish() or the
// destructor. The run holds its folder locked while it lives; making one first removes the
// folders of the same prefix that earlier runs left (killed before they could remove theirs):
// only a folder that carries the mark and that nobody holds goes.
//
// A scratch directory that is refused, or a folder that cannot be made in it, is no error
// here: scratch() then raises, on use, the refusal that names the scratch directory and why,
// and path() is empty.
class PrivateScratch {
  public:
    PrivateScratch(const Scratch& scratchDirectory, std::string_view prefix);
    ~PrivateScratch();
    PrivateScratch(const PrivateScratch&) = delete;
    PrivateScratch& operator=(const PrivateScratch&) = delete;

    // The folder, without a trailing '/'; empty when none was made.
    const std::string& path() const { return path_; }

    // The run's scratch directory: the folder, or a refused scratch directory.
    const Scratch& scratch() const { return scratch_; }

    // Removes the folder. Returns what kept the folder from going, or an empty text;
    // nothing is done a second time.
    std::string finish();

  private:
    std::string path_;
    Scratch scratch_;
    int folderLock_ = -1;  // the folder, opened for its lock
    bool finished_ = false;
};

}  // namespace velmora::scratch
