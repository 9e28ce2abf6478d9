// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/TableLookup.h"
#include "logo/EncoderCommand.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::logo {

// The encoder runs once per picture slot. The two runs differ only in the scratch files they
// use: the copy of the command template that the caller writes right before the run, and the
// batch file that holds the run's command line.
struct EncoderRun {
    int pictureSlot;  // 1 or 2
    std::string_view templateCopy;
    std::string_view batchFile;
};

inline constexpr std::array<EncoderRun, 2> kEncoderRuns{{
    {1, "con6677.bin", "con669.bat"},
    {2, "con6644.bin", "con668.bat"},
}};

constexpr const EncoderRun& EncoderRunOf(int pictureSlot) {
    return RowWhere(kEncoderRuns, [pictureSlot](const EncoderRun& row) {
        return row.pictureSlot == pictureSlot;
    });
}

// The bytes of the command template that one run reads.
using CommandTemplateBytes = std::span<const std::uint8_t, kCommandTemplate.size()>;

// The run's command line: the template's head, the picture path, the template's middle and
// the output path, as they are, without quotes and without a line terminator. Its length is
// 83 plus the lengths of the two paths.
std::string EncoderCommandLine(CommandTemplateBytes commandTemplate, std::string_view picturePath,
                               std::string_view outputPath);

// Reads the first 97 bytes of the run's template copy in the scratch directory and writes
// the run's batch file there anew with the command line for the two paths; returns the batch
// file's path. The paths reach the shell unquoted, so a path that is empty or holds anything
// but letters, digits and / . _ - is refused. Raises velmora::Error, and writes no batch
// file, when the template copy is missing or shorter than 97 bytes ("Cannot read <path>:
// ..."), or a path is refused; also when the batch file cannot be written.
std::string WriteEncoderBatch(const scratch::Scratch& scratch, const EncoderRun& run,
                              std::string_view picturePath, std::string_view outputPath);

// Runs the batch file through the shell with the scratch directory first in the search path,
// waits for the encoder to end, without a time limit, and returns its exit status: 0 for a
// finished encoding (scratch::RunAndWait tells what the other values mean). The caller judges
// the output file.
int RunEncoderBatch(const scratch::Scratch& scratch, const std::string& batchFile);

}  // namespace velmora::logo
