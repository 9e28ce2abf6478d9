#include "viewer/DecoderLibraryFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "payloads/UnpackResource.h"
#include "scratch/UPath.h"
#include "viewer/MPEG2Lib.h"

namespace velmora::viewer {
namespace {

enum class Spelling { AllOfThem, OtherThanExact };

// Scratch names match without regard to case: removes the entries of `directory` that mean
// `name` so, all of them or all but the one spelled exactly like `name`.
void RemoveSpellings(const std::string& directory, std::string_view name, Spelling which) {
    std::vector<std::string> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (EqualsIgnoringAsciiCase(entry, name) &&
            (which == Spelling::AllOfThem || entry != name)) {
            found.push_back(std::move(entry));
        }
    }
    if (error) {
        throw Error("Cannot list the scratch directory " + directory + ": " + error.message());
    }
    for (const std::string& entry : found) {
        const std::string path = directory + entry;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            throw Error("Cannot replace " + path + ": " + std::strerror(errno));
        }
    }
}

// The scratch name the new copy is written under before it takes the library's name. It
// holds the process id, so that two programs unpacking at once never write into one file.
std::string PartialCopyName() {
    return std::string(TMPEG2Decoder::LibraryFileName) + "." + std::to_string(::getpid()) + ".new";
}

// Removes the partial copy again unless it has been renamed into place.
class PartialCopy {
  public:
    explicit PartialCopy(std::string path) : path_(std::move(path)) {}
    ~PartialCopy() {
        if (!placed_) ::unlink(path_.c_str());
    }
    PartialCopy(const PartialCopy&) = delete;
    PartialCopy& operator=(const PartialCopy&) = delete;

    const std::string& path() const { return path_; }
    void Placed() { placed_ = true; }

  private:
    std::string path_;
    bool placed_ = false;
};

}  // namespace

std::string UnpackDecoderLibrary(std::span<const payloads::ResourceImage> resources) {
    // A file that another process has mapped is never truncated or written into: the new
    // copy is a file of its own, and rename() moves the library's name over to it in one
    // step. The older file lives on, unchanged, for as long as anyone has it mapped, and
    // stays in place when unpacking fails.
    const std::string directory = scratch::ScratchDir();
    const std::string partialName = PartialCopyName();
    RemoveSpellings(directory, partialName, Spelling::AllOfThem);  // left by a run that died
    PartialCopy partial(directory + partialName);
    payloads::UnpackResource(resources, DecoderLibraryResource, DecoderLibraryFirstScratch,
                             partialName, DecoderLibrarySize);

    // Afterwards exactly one entry means the library's name, spelled as the facade loads it.
    RemoveSpellings(directory, TMPEG2Decoder::LibraryFileName, Spelling::OtherThanExact);
    const std::string library = directory + std::string(TMPEG2Decoder::LibraryFileName);
    if (std::rename(partial.path().c_str(), library.c_str()) != 0) {
        throw Error("Cannot replace " + library + ": " + std::strerror(errno));
    }
    partial.Placed();
    return library;
}

}  // namespace velmora::viewer
