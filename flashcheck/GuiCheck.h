// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "firmware/ImageBuffer.h"
#include "flashcheck/FlashCheck.h"
#include "payloads/ResourceImage.h"

namespace velmora::flashcheck {

// The GUI chunk of each layout the image uses must not be one of the stand-in GUI chunks
// carried in `resources` (brandgui/GuiPackages.h): a chunk whose bytes equal a carried
// slot's chunk fails, unless the original holds the very same bytes there. A package the
// resources lack raises velmora::Error.
FlashCheck GuiCheck(const firmware::Image& image, const firmware::Image& original,
                    std::span<const payloads::ResourceImage> resources);

}  // namespace velmora::flashcheck
