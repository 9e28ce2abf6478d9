// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ImageCheck.h"

#include <algorithm>

namespace velmora::firmware {

// The search covers the whole buffer, not just ImageLength; zero bytes behind a short file match
// neither name.
bool HasBootloaderAndMainCode(const Image& image) {
    return HasBytes(image, kBootloaderName) && HasBytes(image, kMainCodeName);
}

// A prefix test: no closing zero is compared, so longer names beginning this way pass too.
bool IsMaincodeCS(const Image& image) {
    return HasBytes(image, {kMainCodeNameAt, "maincodeCS"});
}

bool ImageCheck(const Image& image) {
    return std::ranges::all_of(
        kImageSignatures, [&](const BytesAt& signature) { return HasBytes(image, signature); });
}

}  // namespace velmora::firmware
