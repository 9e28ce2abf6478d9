#include "scratch/UPath.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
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

// A relative XDG_RUNTIME_DIR is invalid by the XDG rules and counts as unset.
std::string scratchLocation() {
    if (const char* own = std::getenv("VELMORA_SCRATCH_DIR"); own != nullptr && *own != '\0') {
        return withoutTrailingSlashes(own);
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && *runtime == '/') {
        return withoutTrailingSlashes(runtime) + "/velmora";
    }
    return "/tmp/velmora-" + std::to_string(::geteuid());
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

std::string GetSpecialFolder(SpecialFolder /*folder: both share the scratch directory*/) {
    const std::string directory = scratchLocation();
    EnsureSafeScratchDir(directory);
    return WithOneTrailingSlash(directory);
}

std::string ScratchDir() {
    return GetSpecialFolder(SpecialFolder::System);
}

std::string ScratchPath(std::string_view name) {
    if (!isPlainFileName(name)) {
        throw Error("Invalid scratch file name \"" + std::string(name) +
                    "\": it must be a plain file name without '/'");
    }
    const std::string directory = ScratchDir();
    return directory + resolveEntry(directory, name);
}

}  // namespace velmora::scratch
