// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace velmora {

// The steps of a file replacement, in the order they run.
enum class ReplaceStep { Create, Write, Flush, Rename };

// What becomes of a file that is already there.
enum class ExistingFile {
    // A user's file (a firmware image, an output): written as ChangeFile writes it.
    KeepItsMode,
    // A file the program made (scratch files, build outputs): the name gets the new content
    // with `mode`, whatever was there.
    Replace,
    // A file the program keeps for the user (the originals of changed firmware files):
    // written as Replace writes, never through a link, and on the disk before the call
    // returns, as a change of the user's file is.
    ReplaceDurably,
};

// Replaces the whole content of the file at `path` all-or-nothing: the new bytes go to an
// unnamed temporary file in the same folder (a hidden named one where the file system has
// no unnamed ones), are flushed to the disk and are renamed over the file. Whatever fails,
// and also when the process is killed, the file holds the old content or the new one, never
// a mix; a hidden file a killed replacement of the same file left is removed the next time.
// A missing file is created with `mode`. Failures raise velmora::Error naming the file and
// the system's reason.
void ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode = 0644,
                 ExistingFile existing = ExistingFile::KeepItsMode);

// Changes the user's file at `path` (a firmware image, or an output) all-or-nothing, as
// ReplaceFile does with ExistingFile::KeepItsMode, while holding it (HeldFile): locked against
// every other change Velmora makes of it from before `newContent` runs (which reads the old
// content when it needs it and computes the new one) to after the rename, and refused with
// "PATH was changed by another program; nothing was written" when another program changed
// it meanwhile. The new content keeps the old file's owner, group, mode, ACL and extended
// attributes; a new file gets `newFileMode` as the file creation mask allows.
void ChangeFile(const std::string& path,
                const std::function<std::vector<std::uint8_t>()>& newContent,
                mode_t newFileMode = 0644);

// What keeps the content a change replaces (the store of originals): told, for every
// ChangeFile while it is installed, the file changed (the file the name leads to), the
// content it holds and the content about to take its place, once the new content is
// written beside the file and right before the rename. What it raises refuses the change,
// the file untouched. It is not told of a file that is not there yet, nor of a change that
// writes the content the file holds.
using ChangeKeeper =
    std::function<void(const std::string& file, std::span<const std::uint8_t> before,
                       std::span<const std::uint8_t> after)>;

// Installs `keeper` for every ChangeFile for the life of the object (one run of a program).
class ScopedChangeKeeper {
  public:
    explicit ScopedChangeKeeper(ChangeKeeper keeper);
    ~ScopedChangeKeeper();
    ScopedChangeKeeper(const ScopedChangeKeeper&) = delete;
    ScopedChangeKeeper& operator=(const ScopedChangeKeeper&) = delete;
};

// Tells, before the work of a change begins, what ChangeFile of `path` would refuse at once
// (HeldFile's checks), so that a long computation is not spent on a change that cannot be
// written.
void RequireChangeable(const std::string& path);

// What an output name that is a device or a FIFO gets.
enum class SpecialOutput {
    // Written to as it is (/dev/stdout, a pipe a script reads).
    WrittenTo,
    // Refused at once as "not a regular file", as a folder always is, without waiting for a
    // reader: what a window's user chose in a save dialog is a file.
    Refused,
};

// Whether `a` and `b` name one file that is there, under the same name or two.
bool IsTheSameFile(const std::string& a, const std::string& b);

// Refuses `path` ("Cannot write PATH: it is INPUT itself; nothing was written") when it is
// the very file `input` names, under any name; a path not there or an empty input passes.
void RequireNotTheInput(const std::string& path, const std::string& input);

// Writes an output of the user's (an exported picture, an extracted payload): a regular file
// or a new name as ChangeFile does, so that a failure leaves the old output whole; a device
// or FIFO that is there (/dev/stdout, a pipe) as `special` says. Either way a symbolic link
// of another user's (ResolvedTarget) is refused before anything is opened. An output that is
// the very file `input` (the same file under any name) is refused before anything is
// written.
void WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes,
                     const std::string& input = {},
                     SpecialOutput special = SpecialOutput::WrittenTo);

// For tests: called before each step (for Write, before each write call, `call` counting
// from 0; for Rename, once the new content has its hidden name, right before the rename). A
// non-zero result makes the step fail with that errno; for a Write a negative result instead
// makes that call write only -result bytes. For Create the result stands for what asking
// the system for an unnamed file gives: EOPNOTSUPP makes the replacement go on with a hidden
// named file, as on a file system without unnamed files.
using ReplaceFault = std::function<int(ReplaceStep step, std::size_t call)>;

// Installs `fault` for the life of the object: for every replacement, or with `path` for
// the replacements of that file only (named as ReplaceFile is given it), so that a test can
// fail the write of a firmware file while the scratch files of the same command are written.
class ScopedReplaceFault {
  public:
    explicit ScopedReplaceFault(ReplaceFault fault);
    ScopedReplaceFault(std::string path, ReplaceFault fault);
    ~ScopedReplaceFault();
    ScopedReplaceFault(const ScopedReplaceFault&) = delete;
    ScopedReplaceFault& operator=(const ScopedReplaceFault&) = delete;
};

}  // namespace velmora
