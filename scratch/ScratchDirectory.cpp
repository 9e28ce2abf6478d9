// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch/ScratchDirectory.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "common/AsciiText.h"
#include "common/DirectoryPath.h"
#include "common/Error.h"
#include "scratch/ScratchDirCheck.h"

namespace velmora::scratch {
namespace {

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

constexpr const char* kScratchSetting = "VELMORA_SCRATCH_DIR";

// A relative XDG_RUNTIME_DIR is invalid by the XDG rules and counts as unset.
std::string usualLocation() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && *runtime == '/') {
        return withoutTrailingSlashes(runtime) + "/velmora";
    }
    return "/tmp/velmora-" + std::to_string(::geteuid());
}

// The fresh private folder that stands in for a refused usual scratch directory, made once
// per process, and the notice that says so until it has been taken.
struct StandIn {
    std::string path;
    std::optional<std::string> notice;
};

StandIn& standIn() {
    static StandIn folder;
    return folder;
}

// Another local user can make /tmp/velmora-<uid> before we do, and an XDG_RUNTIME_DIR may
// name a folder that is gone: the scratch files then go to a folder nobody else can have
// made, rather than no logo being shown or replaced at all.
std::string standInFor(const Error& refusal) {
    StandIn& folder = standIn();
    if (folder.path.empty()) {
        std::string name = "/tmp/velmora-" + std::to_string(::geteuid()) + "-XXXXXX";
        if (::mkdtemp(name.data()) == nullptr) {
            throw Error(std::string(refusal.what()) + "; no private folder could be made in its " +
                        "place either (" + std::strerror(errno) + "); set " + kScratchSetting +
                        " to a private folder of your own");
        }
        folder.path = name;
        folder.notice = std::string(refusal.what()) + "; Velmora keeps its scratch files in " +
                        name + " instead until it ends (" + kScratchSetting +
                        " names a folder of your own to use)";
    }
    EnsureSafeScratchDir(folder.path);
    return folder.path;
}

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The entry of directory that name means, or name itself when no entry matches.
std::string resolveEntry(const std::string& directory, std::string_view name) {
    std::vector<std::string> matches;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (entry == name) return entry;
        if (EqualsIgnoringAsciiCase(entry, name)) matches.push_back(std::move(entry));
    }
    if (error) {
        throw Error("Cannot list the scratch directory " + directory + ": " + error.message());
    }
    // Directory order is arbitrary; sorting makes the choice among several spellings repeatable.
    if (matches.empty()) return std::string(name);
    return *std::ranges::min_element(matches);
}

}  // namespace

Scratch::Scratch(std::string directory, std::string origin, bool usual)
    : directory_(withoutTrailingSlashes(std::move(directory))),
      origin_(std::move(origin)),
      usual_(usual) {}

Scratch Scratch::FromEnvironment() {
    if (const char* own = std::getenv(kScratchSetting); own != nullptr && *own != '\0') {
        return Scratch(own, std::string(" (named by ") + kScratchSetting + ")", false);
    }
    return Scratch(usualLocation(), "", true);
}

Scratch Scratch::Folder(std::string directory, std::string origin) {
    return Scratch(std::move(directory), " (" + origin + ")", false);
}

Scratch Scratch::Refused(const std::string& directory, const std::string& reason) const {
    Scratch refused = *this;
    refused.refusal_ = "Cannot use the scratch directory " + withoutTrailingSlashes(directory) +
                       ": " + reason + origin_;
    return refused;
}

std::string Scratch::Dir() const {
    if (!refusal_.empty()) throw Error(refusal_);
    try {
        EnsureSafeScratchDir(directory_);
        return WithOneTrailingSlash(directory_);
    } catch (const Error& refusal) {
        if (!usual_) throw Error(std::string(refusal.what()) + origin_);
        return WithOneTrailingSlash(standInFor(refusal));
    }
}

std::optional<std::string> Scratch::DirWithoutStandIn() const {
    if (!refusal_.empty()) return std::nullopt;
    try {
        EnsureSafeScratchDir(directory_);
        return WithOneTrailingSlash(directory_);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::string Scratch::Path(std::string_view name) const {
    if (!isPlainFileName(name)) {
        throw Error("Invalid scratch file name \"" + std::string(name) +
                    "\": it must be a plain file name without '/'");
    }
    const std::string directory = Dir();
    return directory + resolveEntry(directory, name);
}

std::optional<std::string> TakeScratchNotice() {
    return std::exchange(standIn().notice, std::nullopt);
}

void RemoveStandInScratchDir() {
    StandIn& folder = standIn();
    if (folder.path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder.path, ignored);
    folder.path.clear();
}

}  // namespace velmora::scratch
