// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileReplace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>

#include "common/DirectoryPath.h"
#include "common/Error.h"
#include "common/FileIo.h"
#include "common/FileMetadata.h"
#include "common/HeldFile.h"
#include "common/Leftovers.h"

namespace velmora {
namespace {

struct InstalledFault {
    ReplaceFault fault;
    std::optional<std::string> path;  // the one file it is for, or none for every file
};

InstalledFault& Installed() {
    static InstalledFault installed;
    return installed;
}

ChangeKeeper& InstalledKeeper() {
    static ChangeKeeper keeper;
    return keeper;
}

// The fault installed for replacements of `path`, or nullptr.
const ReplaceFault* FaultFor(const std::string& path) {
    const InstalledFault& installed = Installed();
    if (!installed.fault || (installed.path && *installed.path != path)) return nullptr;
    return &installed.fault;
}

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw Error("Cannot write " + path + ": " + reason);
}

[[noreturn]] void FailWithErrno(const std::string& path, int error) {
    Fail(path, std::strerror(error));
}

// The hidden name of a new content is ".<name>.velmora-" and eight random letters or digits:
// a name no user gives a file, so that a leftover can be told apart.
constexpr std::string_view kHiddenMark = ".velmora-";
constexpr std::string_view kHiddenLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kHiddenSuffixLength = 8;

std::string HiddenPrefix(const std::string& name) {
    return "." + name + std::string(kHiddenMark);
}

std::string HiddenName(const std::string& folder, const std::string& name) {
    static std::mt19937_64 random{std::random_device{}()};
    std::string suffix(kHiddenSuffixLength, 'x');
    for (char& c : suffix) c = kHiddenLetters[random() % kHiddenLetters.size()];
    return folder + "/" + HiddenPrefix(name) + suffix;
}

// A replacement holds its temporary file locked from its creation to its end. A hidden file
// of the target's that no process holds was left by a run killed (or a machine that went
// down) while its new content had a name: a file system without unnamed files names it for
// the whole write, others for the moment before the rename. It is removed, so that after
// the next change the folder holds the firmware file alone again; one a running replacement
// holds is left to it. Whatever cannot be removed stays: this is tidying, not the change.
void RemoveLeftovers(const std::string& folder, const std::string& name) {
    const std::string prefix = HiddenPrefix(name);
    RemoveUnheldLeftovers(folder, LeftoverKind::File, [&](std::string_view entry) {
        return IsRandomName(entry, prefix, kHiddenSuffixLength, kHiddenLetters);
    });
}

// The temporary file of the new content, unnamed while that is possible.
class TemporaryFile {
  public:
    TemporaryFile(const std::string& target, mode_t mode, const ReplaceFault* fault)
        : target_(target), folder_(FolderOf(target)), fault_(fault) {
        if (const int error = Injected(ReplaceStep::Create); error != 0) {
            errno = error;
        } else {
            fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        }
        if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
                name_ = HiddenName(folder_, FileNameOf(target_));
                fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
                if (fd_ < 0 && errno != EEXIST) break;
            }
        }
        if (fd_ < 0) FailWithErrno(target_, errno);
        // Held until the file is closed: the mark of a replacement still running. Where the
        // file system keeps no locks, another replacement may take a hidden file away while
        // it is written; the rename then fails and the old file stays.
        ::flock(fd_, LOCK_EX | LOCK_NB);
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void Write(std::span<const std::uint8_t> bytes) {
        std::size_t done = 0;
        for (std::size_t call = 0; done < bytes.size(); ++call) {
            std::size_t count = bytes.size() - done;
            const int fault = Injected(ReplaceStep::Write, call);
            if (fault > 0) FailWithErrno(target_, fault);
            if (fault < 0) count = std::min(count, static_cast<std::size_t>(-fault));
            const ssize_t put = ::write(fd_, bytes.data() + done, count);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) FailWithErrno(target_, errno);
            done += static_cast<std::size_t>(put);
        }
    }

    // Gives the content what the file it replaces has besides its bytes (owner, group, mode,
    // ACL, extended attributes), or `mode` when there is none. `toDisk`: the content reaches
    // the disk before the rename, so that the file also survives a crash of the machine
    // whole, old or new.
    void Flush(const HeldFile* held, mode_t mode, bool toDisk) {
        if (const int error = Injected(ReplaceStep::Flush); error != 0) {
            FailWithErrno(target_, error);
        }
        if (held != nullptr && held->exists()) {
            KeepMetadata(held->fd(), fd_, held->path());
        } else if (::fchmod(fd_, mode) != 0) {
            FailWithErrno(target_, errno);
        }
        if (toDisk && ::fsync(fd_) != 0) FailWithErrno(target_, errno);
    }

    // Gives the content the target's name in one step, once the file held is found
    // unchanged.
    void Rename(const HeldFile* held, bool toDisk) {
        if (name_.empty()) {
            // An unnamed file needs a name before it can be renamed: a hidden one, which
            // the rename takes away again at once.
            const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
            name_ = HiddenName(folder_, FileNameOf(target_));
            if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
                const int error = errno;
                name_.clear();
                FailWithErrno(target_, error);
            }
        }
        if (const int error = Injected(ReplaceStep::Rename); error != 0) {
            FailWithErrno(target_, error);
        }
        if (held != nullptr) held->RequireUnchanged();
        if (::rename(name_.c_str(), target_.c_str()) != 0) FailWithErrno(target_, errno);
        name_.clear();
        // The rename itself reaches the disk with the folder.
        const int folder =
            toDisk ? ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

  private:
    // The injected result of a step: 0 to go on, an errno to fail with, or for a write the
    // negated count it may write.
    int Injected(ReplaceStep step, std::size_t call = 0) const {
        return fault_ != nullptr ? (*fault_)(step, call) : 0;
    }

    std::string target_;
    std::string folder_;
    const ReplaceFault* fault_;
    std::string name_;  // the hidden name while the file has one
    int fd_ = -1;
};

// The whole content of the file held, read through its descriptor: the very bytes the
// change replaces.
std::vector<std::uint8_t> HeldContent(const HeldFile& held) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(held.status().st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(held.fd(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Held for writing only: an output its user may write but not read.
            const std::string reason = errno == EBADF ? "the user may write it but not read it"
                                                      : std::string(std::strerror(errno));
            throw Error("Cannot keep what " + held.path() + " holds: " + reason +
                        "; nothing was written");
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

// Tells the keeper installed, if any, what the change of the file held replaces.
void KeepBeforeRename(const HeldFile& held, std::span<const std::uint8_t> after) {
    const ChangeKeeper& keeper = InstalledKeeper();
    if (!keeper || !held.exists()) return;
    const std::vector<std::uint8_t> before = HeldContent(held);
    if (std::ranges::equal(before, after)) return;
    keeper(held.target(), before, after);
}

// Writes `bytes` over `target` all-or-nothing; `held` (the file held for a change of the
// user's, or null for a file the program makes for itself) gives the new content its
// metadata, is kept by the installed keeper and is checked right before the rename.
void WriteOver(const std::string& path, const std::string& target, const HeldFile* held,
               std::span<const std::uint8_t> bytes, mode_t mode, bool toDisk) {
    RemoveLeftovers(FolderOf(target), FileNameOf(target));
    TemporaryFile file(target, mode, FaultFor(path));
    file.Write(bytes);
    file.Flush(held, mode, toDisk);
    if (held != nullptr) KeepBeforeRename(*held, bytes);
    file.Rename(held, toDisk);
}

// A new file of the user's gets `mode` as the user's file creation mask allows.
mode_t UserFileMode(mode_t mode) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode & ~mask;
}

void RequireName(const std::string& path) {
    if (path.empty()) Fail("the file \"\"", "no file name given");
}

}  // namespace

void ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode,
                 ExistingFile existing) {
    RequireName(path);
    if (existing != ExistingFile::KeepItsMode) {
        // The files the program makes for itself for one command live no longer than it: the
        // rename shows other processes the old or the new content, and a machine that
        // crashes loses them anyway. What it keeps for the user reaches the disk.
        WriteOver(path, path, nullptr, bytes, mode, existing == ExistingFile::ReplaceDurably);
        return;
    }
    const HeldFile held(path);
    WriteOver(path, held.target(), &held, bytes, UserFileMode(mode), true);
}

void ChangeFile(const std::string& path,
                const std::function<std::vector<std::uint8_t>()>& newContent, mode_t newFileMode) {
    RequireName(path);
    const HeldFile held(path);
    const std::vector<std::uint8_t> bytes = newContent();
    WriteOver(path, held.target(), &held, bytes, UserFileMode(newFileMode), true);
}

void RequireChangeable(const std::string& path) {
    RequireName(path);
    const HeldFile held(path);
}

bool IsTheSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &first) == 0 &&
           ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

void RequireNotTheInput(const std::string& path, const std::string& input) {
    if (IsTheSameFile(path, input)) Fail(path, "it is " + input + " itself; nothing was written");
}

void WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes,
                     const std::string& input, SpecialOutput special) {
    RequireName(path);
    // The link rule of every change holds for devices and FIFOs too, before anything is
    // opened: another user's link to her FIFO must not receive the user's bytes.
    ResolvedTarget(path);
    RequireNotTheInput(path, input);
    struct stat out {};
    const bool outThere = ::stat(path.c_str(), &out) == 0;
    if (special == SpecialOutput::WrittenTo && outThere &&
        (S_ISCHR(out.st_mode) || S_ISFIFO(out.st_mode))) {
        WriteToDevice(path, out, bytes);
        return;
    }
    // The file held refuses whatever is not a regular file, also one put there since the
    // stat, with an open that does not wait for a FIFO's reader.
    ReplaceFile(path, bytes, 0644);
}

ScopedReplaceFault::ScopedReplaceFault(ReplaceFault fault) {
    Installed() = {std::move(fault), std::nullopt};
}

ScopedReplaceFault::ScopedReplaceFault(std::string path, ReplaceFault fault) {
    Installed() = {std::move(fault), std::move(path)};
}

ScopedReplaceFault::~ScopedReplaceFault() {
    Installed() = {};
}

ScopedChangeKeeper::ScopedChangeKeeper(ChangeKeeper keeper) {
    InstalledKeeper() = std::move(keeper);
}

ScopedChangeKeeper::~ScopedChangeKeeper() {
    InstalledKeeper() = {};
}

}  // namespace velmora
