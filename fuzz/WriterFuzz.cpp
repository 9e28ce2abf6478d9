// SPDX-License-Identifier: GPL-3.0-or-later
// The all-or-nothing writer of every change (ChangeFile, and ReplaceFile beneath it) under
// faults the input chooses: any step failing with any of the system's reasons, writes cut
// short, several at once. Whatever happens the file holds its old content or the new one
// (a file that was not there is absent or new), a change reported done holds the new one,
// and nothing is left beside it in its folder.
//
// An input is:
//   1 byte   bit 0: the file is there before (with the old content); bit 1: ChangeFile, else
//            ReplaceFile
//   1 byte   how many faults follow (at most kMostFaults are read)
//   3 bytes  a fault: the step (ReplaceStep, modulo 4), the write call it is for (modulo 4),
//            and what it gives: 0 nothing, above 0 the reason kReasons names (modulo its
//            size), below 0 a write of that many bytes only (-1 to -128)
//   2 bytes  the old content's length, big-endian; then the old content, then the new one
#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/FileIo.h"
#include "common/FileReplace.h"
#include "fuzz/Require.h"

namespace {

using namespace velmora;
using fuzz::Require;

constexpr std::size_t kMostFaults = 8;
constexpr std::array kReasons{EIO, ENOSPC, EDQUOT, EACCES, EPERM, EOPNOTSUPP, EROFS, EFBIG};

struct Fault {
    ReplaceStep step;
    std::size_t call;
    int result;
};

// The folder the harness writes in, one per process.
const std::string& Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/velmora-fuzz-writer-XXXXXX";
        Require(::mkdtemp(pattern) != nullptr);
        return std::string(pattern);
    }();
    return folder;
}

std::vector<std::string> FolderEntries() {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        entries.push_back(entry.path().filename().string());
    }
    return entries;
}

std::vector<std::uint8_t> ContentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    if (input.size() < 2) return 0;
    const bool existed = (input[0] & 1) != 0;
    const bool change = (input[0] & 2) != 0;
    std::vector<Fault> faults;
    const std::size_t faultCount = std::min<std::size_t>(input[1], kMostFaults);
    input = input.subspan(2);
    for (std::size_t i = 0; i < faultCount && input.size() >= 3; ++i, input = input.subspan(3)) {
        const auto given = static_cast<std::int8_t>(input[2]);
        const int result = given > 0   ? kReasons[static_cast<std::size_t>(given) % kReasons.size()]
                           : given < 0 ? given
                                       : 0;
        faults.push_back({static_cast<ReplaceStep>(input[0] % 4), input[1] % 4u, result});
    }
    if (input.size() < 2) return 0;
    const std::size_t oldSize = std::min<std::size_t>(input[0] << 8 | input[1], input.size() - 2);
    const std::span<const std::uint8_t> old = input.subspan(2, oldSize);
    const std::span<const std::uint8_t> fresh = input.subspan(2 + oldSize);

    const std::string file = Folder() + "/fw.bin";
    std::filesystem::remove(file);
    if (existed) WriteFileBytes(file, old, 0644);

    bool done = false;
    {
        const ScopedReplaceFault injected([&](ReplaceStep step, std::size_t call) {
            for (const Fault& fault : faults) {
                if (fault.step != step || (step == ReplaceStep::Write && fault.call != call)) {
                    continue;
                }
                // A short write stands only for a write; elsewhere it means nothing.
                if (fault.result < 0 && step != ReplaceStep::Write) continue;
                return fault.result;
            }
            return 0;
        });
        try {
            const std::vector<std::uint8_t> bytes(fresh.begin(), fresh.end());
            if (change) {
                ChangeFile(file, [&] { return bytes; });
            } else {
                ReplaceFile(file, bytes);
            }
            done = true;
        } catch (const Error&) {
        }
    }
    const bool there = std::filesystem::exists(file);
    const std::vector<std::uint8_t> now = there ? ContentOf(file) : std::vector<std::uint8_t>{};
    const bool isNew = there && std::ranges::equal(now, fresh);
    const bool isOld = existed ? there && std::ranges::equal(now, old) : !there;
    Require(done ? isNew : (isOld || isNew));
    const std::vector<std::string> entries = FolderEntries();
    Require(entries.size() == (there ? 1u : 0u));
    return 0;
}
