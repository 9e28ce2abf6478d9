#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::scratch {

// The two folders the program asks the system for, by their shell folder ids. Both lead
// to the one private scratch directory of this user.
enum class SpecialFolder { System = 0x25, Windows = 0x24 };

// The scratch directory followed by exactly one '/': $VELMORA_SCRATCH_DIR if set and not
// empty, else $XDG_RUNTIME_DIR/velmora, else /tmp/velmora-<uid>. A missing directory is
// created with mode 0700 (its parent must exist). Looked up anew on every call, never cached.
// A directory is refused when the path is not absolute, holds a character other than
// A-Z a-z 0-9 / . _ - (it goes unquoted into the encoder's command line), or leads to a
// symbolic link, to something that is not a directory, to a directory of another user or
// to one that group or others may write. A refused $VELMORA_SCRATCH_DIR raises
// velmora::Error naming the setting; a refused usual directory is stood in for by a fresh
// private folder /tmp/velmora-<uid>-XXXXXX, made once for the process (TakeScratchNotice
// tells so), and velmora::Error is raised only when even that cannot be made.
std::string GetSpecialFolder(SpecialFolder folder);

// The scratch directory without a stand-in, followed by one '/': the same for every process
// of the user, or none when it is refused.
std::optional<std::string> UsualScratchDir();

// Once a stand-in folder was made for a refused usual scratch directory: the notice that says
// so and names VELMORA_SCRATCH_DIR, the first time it is asked for; nothing otherwise.
std::optional<std::string> TakeScratchNotice();

// Removes the stand-in folder with everything in it when the process has made one; its end.
void RemoveStandInScratchDir();

// GetSpecialFolder(SpecialFolder::System).
std::string ScratchDir();

// ScratchDir() followed by the directory entry that name means without regard to ASCII
// case ("SET.txt" written by one command is "set.txt" for another): the entry spelled
// exactly like name if there is one, else the first matching entry in sorted order, else
// name as given. Raises velmora::Error when name is not a plain file name ("", ".", "..",
// or holding '/').
std::string ScratchPath(std::string_view name);

}  // namespace velmora::scratch
