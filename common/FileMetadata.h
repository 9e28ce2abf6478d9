// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace velmora {

// Gives the new content of a changed file (`newFd`) what the old file (`oldFd`) had besides
// its bytes: owner and group, mode, ACL and extended attributes, and none it did not have
// (such as an ACL the folder hands down). What cannot be kept raises velmora::Error naming
// the file (`path`) and what is lost, so that a change never drops it silently.
void KeepMetadata(int oldFd, int newFd, const std::string& path);

}  // namespace velmora
