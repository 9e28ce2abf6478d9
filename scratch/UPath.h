#pragma once

#include <string>
#include <string_view>

namespace velmora::scratch {

// The two folders the program asks the system for, by their shell folder ids. Both lead
// to the one private scratch directory of this user.
enum class SpecialFolder { System = 0x25, Windows = 0x24 };

// The scratch directory followed by exactly one '/': $VELMORA_SCRATCH_DIR if set and not
// empty, else $XDG_RUNTIME_DIR/velmora, else /tmp/velmora-<uid>. A missing directory is
// created with mode 0700 (its parent must exist). Looked up anew on every call, never cached.
// Raises velmora::Error when the path is not absolute, holds a character other than
// A-Z a-z 0-9 / . _ - (it goes unquoted into the encoder's command line), or leads to a
// symbolic link, to something that is not a directory, to a directory of another user or
// to one that group or others may write.
std::string GetSpecialFolder(SpecialFolder folder);

// GetSpecialFolder(SpecialFolder::System).
std::string ScratchDir();

// ScratchDir() followed by the directory entry that name means without regard to ASCII
// case ("SET.txt" written by one command is "set.txt" for another): the entry spelled
// exactly like name if there is one, else the first matching entry in sorted order, else
// name as given. Raises velmora::Error when name is not a plain file name ("", ".", "..",
// or holding '/').
std::string ScratchPath(std::string_view name);

}  // namespace velmora::scratch
