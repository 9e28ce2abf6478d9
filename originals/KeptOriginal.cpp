// SPDX-License-Identifier: GPL-3.0-or-later
#include "originals/KeptOriginal.h"

#include <span>

#include "originals/OriginalStore.h"

namespace velmora::originals {

// Looks up the first ImageLength bytes of the image's buffer in the user's store and builds a new
// image from the original found there.
std::optional<firmware::Image> KeptOriginalOf(const firmware::Image& image) {
    const std::optional<Original> original =
        OriginalStore::OfUser().OriginalOf(std::span(image.ImageBuffer).first(image.ImageLength));
    if (!original) return std::nullopt;
    return firmware::ImageOfBytes(original->bytes, original->kept.file);
}

}  // namespace velmora::originals
