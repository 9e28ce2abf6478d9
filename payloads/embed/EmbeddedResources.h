#pragma once

#include <span>

#include "payloads/ResourceImage.h"

namespace velmora::payloads {

// The resource images compiled into this program.
std::span<const ResourceImage> EmbeddedResources();

}  // namespace velmora::payloads
