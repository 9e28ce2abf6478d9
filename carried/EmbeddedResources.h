#pragma once

#include <span>

#include "payloads/ResourceImage.h"

namespace velmora::carried {

// The resource images compiled into this program: the decoder library, the two GUI
// packages and the encoder toolchain, each behind the resource prefix.
std::span<const payloads::ResourceImage> EmbeddedResources();

}  // namespace velmora::carried
