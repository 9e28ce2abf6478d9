// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "payloads/ResourceImage.h"

namespace velmora::payloads {

// The resource images compiled into this program: the decoder library, the two GUI
// packages and the encoder toolchain, each behind the resource prefix. The build lists them
// (payloads/embedded/CMakeLists.txt).
std::span<const ResourceImage> EmbeddedResources();

}  // namespace velmora::payloads
