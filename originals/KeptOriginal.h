// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "firmware/ImageBuffer.h"

namespace velmora::originals {

// The original the user's store kept of the image's content, as an image named after the
// file it was read from; none when the store does not know the content. Raises
// velmora::Error when the store cannot be read.
std::optional<firmware::Image> KeptOriginalOf(const firmware::Image& image);

}  // namespace velmora::originals
