// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ByteChange.h"

#include <algorithm>

namespace velmora {
namespace {

// Runs closer than this are kept as one: a CRC field beside a changed byte is one run, not
// two, and a scattered change does not become a run per byte.
constexpr std::size_t kJoinedGap = 16;

// `from` with each run's bytes of `side` put in, cut or lengthened by `tail`.
std::vector<std::uint8_t> Rebuilt(std::span<const std::uint8_t> from,
                                  const std::vector<ByteRun>& runs,
                                  std::vector<std::uint8_t> ByteRun::*side, std::size_t fromTail,
                                  const std::vector<std::uint8_t>& tail) {
    std::vector<std::uint8_t> bytes(from.begin(),
                                    from.end() - static_cast<std::ptrdiff_t>(fromTail));
    for (const ByteRun& run : runs) {
        std::ranges::copy(run.*side, bytes.begin() + static_cast<std::ptrdiff_t>(run.offset));
    }
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

}  // namespace

ByteChange ChangeBetween(std::span<const std::uint8_t> before,
                         std::span<const std::uint8_t> after) {
    ByteChange change;
    const std::size_t shared = std::min(before.size(), after.size());
    std::size_t at = 0;
    while (at < shared) {
        if (before[at] == after[at]) {
            ++at;
            continue;
        }
        // A run ends where kJoinedGap bytes in a row are equal, or where the shared bytes do.
        std::size_t end = at + 1;
        std::size_t equal = 0;
        for (std::size_t i = end; i < shared && equal < kJoinedGap; ++i) {
            if (before[i] == after[i]) {
                ++equal;
            } else {
                equal = 0;
                end = i + 1;
            }
        }
        change.runs.push_back({at,
                               {before.begin() + static_cast<std::ptrdiff_t>(at),
                                before.begin() + static_cast<std::ptrdiff_t>(end)},
                               {after.begin() + static_cast<std::ptrdiff_t>(at),
                                after.begin() + static_cast<std::ptrdiff_t>(end)}});
        at = end;
    }
    change.tailBefore.assign(before.begin() + static_cast<std::ptrdiff_t>(shared), before.end());
    change.tailAfter.assign(after.begin() + static_cast<std::ptrdiff_t>(shared), after.end());
    change.digestBefore = Sha256(before);
    change.digestAfter = Sha256(after);
    return change;
}

std::vector<std::uint8_t> ContentAfter(std::span<const std::uint8_t> before,
                                       const ByteChange& change) {
    return Rebuilt(before, change.runs, &ByteRun::after, change.tailBefore.size(),
                   change.tailAfter);
}

std::vector<std::uint8_t> ContentBefore(std::span<const std::uint8_t> after,
                                        const ByteChange& change) {
    return Rebuilt(after, change.runs, &ByteRun::before, change.tailAfter.size(),
                   change.tailBefore);
}

}  // namespace velmora
