// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Sha256.h"

namespace velmora::originals {

// A content the store keeps: the bytes a file held before Velmora first changed it.
struct KeptRecord {
    Sha256Digest digest{};
    std::uint64_t size = 0;
    std::int64_t time = 0;  // seconds since 1970, UTC
    std::string file;       // the absolute name of the file it was read from, as bytes
};

// One change Velmora wrote: the file held content `from` and got content `to`.
struct ChangeRecord {
    Sha256Digest from{};
    Sha256Digest to{};
    std::int64_t time = 0;
    std::string file;
    std::string changedBy;  // what made the change ("gui install", "boot logo replaced")
};

// What the store knows: the contents it keeps, oldest first, and the changes, in the order
// they were written.
struct StoreIndex {
    std::vector<KeptRecord> kept;
    std::vector<ChangeRecord> changes;

    const KeptRecord* KeptOf(const Sha256Digest& digest) const;

    // The changes that lead from a kept content to `digest`, the last first: empty when
    // `digest` is kept itself, nothing when no chain of changes leads back to a kept content.
    // Of several, the one with the fewest changes, the newest changes preferred.
    std::optional<std::vector<const ChangeRecord*>> ChangesBackFrom(
        const Sha256Digest& digest) const;

    // Drops the oldest kept contents but `newest` while their sizes add up to more than
    // `limit`, and returns the digests dropped.
    std::vector<Sha256Digest> DropOldestOver(std::uint64_t limit, const Sha256Digest& newest);

    // Drops the changes that no longer lead back to a kept content.
    void DropChangesLeadingNowhere();
};

// The index as its file holds it: a line of its own for each record, the names escaped so
// that a record stays one line of words.
std::string IndexText(const StoreIndex& index);

// Raises velmora::Error naming `name` and the line when the text is not such an index.
StoreIndex ParseIndex(std::string_view text, const std::string& name);

// A time as the store shows it: "2027-01-04T18:30:36Z".
std::string TimeText(std::int64_t time);

}  // namespace velmora::originals
