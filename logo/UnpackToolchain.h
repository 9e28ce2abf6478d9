// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "payloads/ResourceImage.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::logo {

// Cuts the five toolchain pieces out of the "versionhia" resource into the scratch
// directory, each created anew with exactly its length, the two launchers executable;
// "mpcor.bin" is gone afterwards. Failures raise velmora::Error.
void UnpackToolchain(const scratch::Scratch& scratch,
                     std::span<const payloads::ResourceImage> resources);

}  // namespace velmora::logo
