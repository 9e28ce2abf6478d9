// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Sha256.h"
#include "originals/StoreIndex.h"
#include "originals/StoreSettings.h"

namespace velmora::originals {

// A content on the way back from a file's content to its original: the change that made it
// (its time, the file it was written to, what made it), or for the original itself, the
// time it was kept and the file it was read from, with `changedBy` empty.
struct ContentStep {
    Sha256Digest digest{};
    std::int64_t time = 0;
    std::string file;
    std::string changedBy;
};

// The original of a content: what the store tells of it, and its bytes.
struct Original {
    KeptRecord kept;
    std::vector<std::uint8_t> bytes;
};

// The user's store of the originals of the firmware files Velmora changes, in
// UserDataFolder("originals"): each content a file held before its first change, named by its
// SHA-256 (a content kept once is not kept again), the index of what each kept content is
// and of every change written (content A turned into content B), and the store's settings.
// Every file of the store is written all-or-nothing, reaches the disk, is made 0600, and is
// never reached through a symbolic link: a link, or a file that is not the user's, where a
// file of the store should be is refused. Raises velmora::Error naming the file and the
// reason.
class OriginalStore {
  public:
    // The user's store; raises velmora::Error when its folder is refused (UserDataFolder).
    static OriginalStore OfUser();

    const std::string& folder() const { return folder_; }

    // The settings file's, or the defaults when there is none.
    StoreSettings Settings() const;
    void SaveSettings(const StoreSettings& settings);

    // Records the change of `file` from `before` to `after`, made by `changedBy` ("gui
    // install"). Unless a chain of changes leads `before` back to a content kept already,
    // `before` is kept first (the oldest contents dropped while the store is over its
    // limit, never this one). Nothing is done when keeping is off or the two are the same.
    // Call it before the new content is written: what it raises must refuse the change.
    void KeepBeforeChange(const std::string& file, std::span<const std::uint8_t> before,
                          std::span<const std::uint8_t> after, std::string_view changedBy);

    // The contents kept, oldest first.
    std::vector<KeptRecord> Kept() const;

    // The way from `content` back to its original: `content` first, the original last (a
    // content kept itself is its own original). Empty when the store does not know it.
    std::vector<ContentStep> ChainOf(std::span<const std::uint8_t> content) const;

    // The original of `content`, when the store knows it; its bytes are checked against
    // their digest.
    std::optional<Original> OriginalOf(std::span<const std::uint8_t> content) const;

    std::string ContentPath(const Sha256Digest& digest) const;

  private:
    explicit OriginalStore(std::string folder) : folder_(std::move(folder)) {}

    StoreIndex ReadIndex() const;
    void WriteIndex(const StoreIndex& index) const;
    // Removes the contents no record names, which a run killed between writing a content
    // and the index left, and the hidden new contents of killed writes. Tidying only: what
    // cannot be removed stays.
    void RemoveUnnamedContents(const StoreIndex& index) const;

    std::string folder_;  // with its trailing '/'
};

// Keeps the original before `file` is changed from `before` to `after`, as
// OriginalStore::OfUser().KeepBeforeChange does: the call a change makes right before it
// writes. Raises velmora::Error "Cannot keep the original of FILE, so it was not changed:
// REASON" (the store's folder or file and the system's reason) when the store cannot be
// written.
void KeepOriginal(const std::string& file, std::span<const std::uint8_t> before,
                  std::span<const std::uint8_t> after, std::string_view changedBy);

}  // namespace velmora::originals
