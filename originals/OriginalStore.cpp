// SPDX-License-Identifier: GPL-3.0-or-later
#include "originals/OriginalStore.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "common/Error.h"
#include "common/Leftovers.h"
#include "common/UserDataFolder.h"
#include "originals/StoreFiles.h"

namespace velmora::originals {
namespace {

// Keeps the contents files had before they were changed, each in a store file named by its
// SHA-256, beside an index of kept contents and of changes from one content to another.
// KeepBeforeChange writes under the store's lock: first the content, then the index, and only then
// does it delete what the index no longer names. OriginalOf goes the other way: it hashes the
// given bytes, follows the recorded changes back to a kept content and checks that content's hash
// before returning it.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A SHA-256 in lowercase hex has 64 digits. The strict test keeps the clean-up away from "index",
// "settings" and foreign files in the folder.
bool IsContentName(std::string_view name) {
    return name.size() == 64 && std::ranges::all_of(name, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

OriginalStore OriginalStore::OfUser() {
    return OriginalStore(UserDataFolder("originals"));
}

StoreSettings OriginalStore::Settings() const {
    const std::string path = folder_ + "settings";
    const std::optional<std::vector<std::uint8_t>> text = ReadStoreFile(path);
    return text ? ParseSettings(TextOf(*text), path) : StoreSettings{};
}

void OriginalStore::SaveSettings(const StoreSettings& settings) {
    WriteStoreFile(folder_ + "settings", BytesOf(SettingsText(settings)));
}

std::string OriginalStore::ContentPath(const Sha256Digest& digest) const {
    return folder_ + Sha256Hex(digest);
}

StoreIndex OriginalStore::ReadIndex() const {
    const std::string path = folder_ + "index";
    const std::optional<std::vector<std::uint8_t>> text = ReadStoreFile(path);
    return text ? ParseIndex(TextOf(*text), path) : StoreIndex{};
}

void OriginalStore::WriteIndex(const StoreIndex& index) const {
    WriteStoreFile(folder_ + "index", BytesOf(IndexText(index)));
}

void OriginalStore::RemoveUnnamedContents(const StoreIndex& index) const {
    DIR* folder = ::opendir(folder_.c_str());
    if (folder == nullptr) return;
    // Names are gathered first and removed after the folder is closed, so that it does not change
    // while it is being read.
    std::vector<std::string> unnamed;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (!IsContentName(name)) continue;
        const bool named = std::ranges::any_of(
            index.kept, [&](const KeptRecord& k) { return Sha256Hex(k.digest) == name; });
        if (!named) unnamed.emplace_back(name);
    }
    ::closedir(folder);
    for (const std::string& name : unnamed) ::unlink((folder_ + name).c_str());
    // The hidden new content of a store file a killed run was writing (".index.velmora-…").
    RemoveUnheldLeftovers(folder_, LeftoverKind::File, [](std::string_view name) {
        // In ".index.velmora-x" the mark is at 6, and the five characters from 1 on give "index".
        // With the mark at 0 the length wraps around and the whole rest is compared, which matches
        // none of the names.
        const std::size_t mark = name.find(".velmora-");
        return name.starts_with('.') && mark != std::string_view::npos &&
               (IsContentName(name.substr(1, mark - 1)) || name.substr(1, mark - 1) == "index" ||
                name.substr(1, mark - 1) == "settings");
    });
}

void OriginalStore::KeepBeforeChange(const std::string& file, std::span<const std::uint8_t> before,
                                     std::span<const std::uint8_t> after,
                                     std::string_view changedBy) {
    const StoreSettings settings = Settings();
    if (!settings.keep) return;
    const Sha256Digest from = Sha256(before);
    const Sha256Digest to = Sha256(after);
    if (from == to) return;
    // An absolute, normalized path lets the same file match its earlier records whatever folder
    // the program was started in.
    const std::string name = std::filesystem::absolute(file).lexically_normal().string();
    const std::int64_t now = std::time(nullptr);

    // Held until the function returns, so that reading, editing and writing the index are one step
    // among all who take the lock.
    const StoreLock lock(folder_);
    StoreIndex index = ReadIndex();
    // A content that already leads back to a kept one is not stored again. When a file goes from A
    // to B and then to C, only A is kept, and the second change adds just a record.
    const bool known = index.ChangesBackFrom(from).has_value();
    std::vector<Sha256Digest> dropped;
    if (!known) {
        WriteStoreFile(ContentPath(from), before);
        index.kept.push_back({from, before.size(), now, name});
        dropped = index.DropOldestOver(settings.limit, from);
    }
    // The same change of the same file again (a change undone and redone) is one record,
    // of its latest time.
    std::erase_if(index.changes, [&](const ChangeRecord& c) {
        return c.from == from && c.to == to && c.file == name;
    });
    index.changes.push_back(
        {from, to, now, name, changedBy.empty() ? std::string("change") : std::string(changedBy)});
    index.DropChangesLeadingNowhere();
    try {
        WriteIndex(index);
    } catch (...) {
        // The content no record names goes again: the store stays as it was.
        if (!known) ::unlink(ContentPath(from).c_str());
        throw;
    }
    // Deleted only now that the written index no longer names them. Done earlier, a failed index
    // write would leave the old index naming contents that are gone.
    for (const Sha256Digest& digest : dropped) ::unlink(ContentPath(digest).c_str());
    RemoveUnnamedContents(index);
}

std::vector<KeptRecord> OriginalStore::Kept() const {
    return ReadIndex().kept;
}

std::vector<ContentStep> OriginalStore::ChainOf(std::span<const std::uint8_t> content) const {
    const StoreIndex index = ReadIndex();
    const Sha256Digest digest = Sha256(content);
    const std::optional<std::vector<const ChangeRecord*>> changes = index.ChangesBackFrom(digest);
    // No list means the store does not know the content; an empty list means the content is itself
    // a kept one.
    if (!changes) return {};
    std::vector<ContentStep> chain;
    // The steps run from the given content backwards: for A changed to B and then to C, asking for
    // C gives C, B and finally A, the last without a changedBy.
    for (const ChangeRecord* change : *changes) {
        chain.push_back({change->to, change->time, change->file, change->changedBy});
    }
    const Sha256Digest original = changes->empty() ? digest : changes->back()->from;
    const KeptRecord* kept = index.KeptOf(original);
    chain.push_back({kept->digest, kept->time, kept->file, {}});
    return chain;
}

std::optional<Original> OriginalStore::OriginalOf(std::span<const std::uint8_t> content) const {
    const std::vector<ContentStep> chain = ChainOf(content);
    if (chain.empty()) return std::nullopt;
    const Sha256Digest& digest = chain.back().digest;
    const std::string path = ContentPath(digest);
    std::optional<std::vector<std::uint8_t>> bytes = ReadStoreFile(path);
    if (!bytes) throw Error("Cannot read " + path + ": the kept content is gone");
    // The file's name is the hash its bytes must have, so damaged or replaced content is reported
    // instead of being returned as the original.
    if (Sha256(*bytes) != digest) {
        throw Error("Cannot use " + path + ": it no longer holds the content kept under its name");
    }
    // The chain does not carry the kept record, so the index is read again. No lock is held
    // between the two reads, and the record may have been dropped meanwhile.
    const StoreIndex index = ReadIndex();
    const KeptRecord* kept = index.KeptOf(digest);
    if (kept == nullptr) throw Error("Cannot read " + path + ": the kept content is gone");
    return Original{*kept, std::move(*bytes)};
}

void KeepOriginal(const std::string& file, std::span<const std::uint8_t> before,
                  std::span<const std::uint8_t> after, std::string_view changedBy) {
    try {
        // Callers must come here before they write the file: the message below promises that it
        // was not changed. Exceptions other than Error pass through as they are.
        OriginalStore::OfUser().KeepBeforeChange(file, before, after, changedBy);
    } catch (const Error& failure) {
        throw Error("Cannot keep the original of " + file +
                    ", so it was not changed: " + failure.what());
    }
}

}  // namespace velmora::originals
