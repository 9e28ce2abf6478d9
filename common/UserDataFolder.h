// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// A folder of Velmora's private data for the user: `name` ("originals", "guis") inside
// $XDG_DATA_HOME/velmora, or ~/.local/share/velmora when XDG_DATA_HOME is unset, empty or
// not an absolute path. Missing folders on the way are made with mode 0700. Returned with
// exactly one trailing '/'.
//
// Raises velmora::Error, naming the folder and the reason, when the velmora folder or the
// named one is a symbolic link, not a directory, another user's, or writable by group or
// others: what is kept there is the user's own, and no link leads it elsewhere.
std::string UserDataFolder(std::string_view name);

// The folder UserDataFolder(name) gives, refused as it refuses one, when that folder is
// there; nothing, and nothing made, when it or the velmora folder is missing: what only
// looks at the user's data leaves no folders behind.
std::optional<std::string> ExistingUserDataFolder(std::string_view name);

}  // namespace velmora
