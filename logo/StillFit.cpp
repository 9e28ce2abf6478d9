// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/StillFit.h"

#include <optional>

#include "logo/LogoInsert.h"

namespace velmora::logo {

// Bisects the quantiser codes with EncodeStill; a still that fits replaces the one kept, being
// finer, since only lower codes are tried after it.
EncodedStill FitStill(const YuvFrame& frame, std::uint32_t limit) {
    std::optional<EncodedStill> best;
    std::size_t coarsestSize = 0;
    int finest = kFinestQuantiser;
    int coarsest = kCoarsestQuantiser;
    while (finest <= coarsest) {
        const int quantiser = finest + (coarsest - finest) / 2;
        EncodedStill still = EncodeStill(frame, quantiser);
        // When nothing fits, the codes tried are 14, 21, 25, 27 and 28, so this size is set
        // whenever best stays empty.
        if (quantiser == kCoarsestQuantiser) coarsestSize = still.stream.size();
        if (still.stream.size() <= limit) {
            best = std::move(still);
            coarsest = quantiser - 1;
        } else {
            finest = quantiser + 1;
        }
    }
    if (!best) throw WrongSizeImage(coarsestSize, limit);
    return std::move(*best);
}

}  // namespace velmora::logo
