// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// What the program's runs leave when they are killed: temporary files and folders under
// names of their own. A run holds each of them locked (flock) while it works, so one that no
// process holds is a leftover.

enum class LeftoverKind { File, Folder };

// Whether `name` is `prefix` followed by exactly `count` characters out of `letters`.
bool IsRandomName(std::string_view name, std::string_view prefix, std::size_t count,
                  std::string_view letters);

// Removes the entries of `folder` of that kind, with a name `isLeftover` accepts, that no
// process holds locked; a folder with everything in it. Each is opened without following a
// link and tried for its lock, so that a link, an entry of another kind and one a running
// run holds stay. Given a `mark`, a folder goes only when it holds a file of that name,
// which its run writes once it holds the folder locked: a folder of the user's own that
// merely has such a name stays, unless it is empty (as a run killed before it could mark
// its folder leaves it). Whatever cannot be removed stays too: this is tidying, never the
// work.
void RemoveUnheldLeftovers(const std::string& folder, LeftoverKind kind,
                           const std::function<bool(std::string_view)>& isLeftover,
                           std::string_view mark = {});

}  // namespace velmora
