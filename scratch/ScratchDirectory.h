// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::scratch {

// The private scratch directory of one run of a program, decided where the program starts
// (the window's main.cpp, velmora-cli's main) and handed to every engine call that reads or writes
// a scratch file.
class Scratch {
  public:
    // The scratch directory the environment names, read once, now: $VELMORA_SCRATCH_DIR if
    // set and not empty, else $XDG_RUNTIME_DIR/velmora, else /tmp/velmora-<uid>. Nothing is
    // checked or made until the directory is used.
    static Scratch FromEnvironment();

    // A folder the program made for itself (velmora-cli's folder of its run); `origin`
    // tells, in a refusal, where it comes from.
    static Scratch Folder(std::string directory, std::string origin);

    // The directory followed by exactly one '/'. Checked on every use: a missing directory
    // is created with mode 0700 (its parent must exist), and a directory is refused when
    // the path is not absolute, holds a character other than A-Z a-z 0-9 / . _ - (it goes
    // unquoted into the encoder's command line), or leads to a symbolic link, to something
    // that is not a directory, to a directory of another user or to one that group or
    // others may write. A refused chosen folder raises velmora::Error naming where it comes
    // from; a refused usual directory is stood in for by a fresh private folder
    // /tmp/velmora-<uid>-XXXXXX, made once for the process (TakeScratchNotice tells so), and
    // velmora::Error is raised only when even that cannot be made.
    std::string Dir() const;

    // This scratch directory, whose folder `directory` (as Dir() gave it) cannot serve for
    // `reason`: Dir() and Path() raise velmora::Error naming the folder, the reason and where
    // it comes from, and DirWithoutStandIn() gives none.
    Scratch Refused(const std::string& directory, const std::string& reason) const;

    // The directory without a stand-in, followed by one '/': the same for every process of
    // the user, or none when it is refused.
    std::optional<std::string> DirWithoutStandIn() const;

    // Dir() followed by the directory entry that name means without regard to ASCII case
    // ("SET.txt" written by one command is "set.txt" for another): the entry spelled
    // exactly like name if there is one, else the first matching entry in sorted order,
    // else name as given. Raises velmora::Error when name is not a plain file name ("",
    // ".", "..", or holding '/').
    std::string Path(std::string_view name) const;

  private:
    Scratch(std::string directory, std::string origin, bool usual);

    std::string directory_;  // without a trailing '/'
    std::string origin_;     // " (named by VELMORA_SCRATCH_DIR)" and the like
    bool usual_;             // the usual directory, which a stand-in may replace
    std::string refusal_;    // why it cannot be used, when Refused() made it
};

// Once a stand-in folder was made for a refused usual scratch directory: the notice that says
// so and names VELMORA_SCRATCH_DIR, the first time it is asked for; nothing otherwise.
std::optional<std::string> TakeScratchNotice();

// Removes the stand-in folder with everything in it when the process has made one; its end.
void RemoveStandInScratchDir();

}  // namespace velmora::scratch
