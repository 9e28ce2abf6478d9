// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/EncoderRun.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "common/Error.h"
#include "common/FileIo.h"
#include "common/ShellSafe.h"
#include "scratch/RunAndWait.h"
#include "scratch/ScratchDirCheck.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::logo {
namespace {

// The batch file's path is used for the message only; it is not checked itself.
void RequireShellSafe(std::string_view what, std::string_view path, const std::string& batchFile) {
    if (IsShellSafePath(path)) return;
    throw Error("Cannot write " + batchFile + ": the " + std::string(what) + " \"" +
                std::string(path) + "\" is empty or holds a character other than " +
                std::string(kShellSafeCharacters));
}

// The mjpegtools programs the launchers in the scratch directory run.
constexpr std::array<std::string_view, 2> kEncoderPrograms{"jpeg2yuv", "mpeg2enc"};

// Tries the folders of PATH in order, an empty entry standing for the current folder:
// "/usr/bin::/bin" gives /usr/bin/mpeg2enc, ./mpeg2enc and /bin/mpeg2enc. With PATH unset or empty
// nothing is tried and the answer is false.
bool OnSearchPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        // Without a further colon the position is npos, and substr then takes the whole rest as
        // the last folder.
        const std::string_view folder = folders.substr(0, colon);
        const std::string candidate =
            (folder.empty() ? std::string(".") : std::string(folder)) + "/" + std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

// Bytes 0 to 36 of the template end in "-j ", 37 to 43 are the picture name left out, 44 to 89 run
// from the pipe to "-o ", and the old output name from 90 on is dropped. Two paths of 8 characters
// give 83 + 16 = 99 bytes.
std::string EncoderCommandLine(CommandTemplateBytes commandTemplate, std::string_view picturePath,
                               std::string_view outputPath) {
    const auto head = commandTemplate.first<kCommandHeadLength>();
    const auto middle = commandTemplate.subspan<kCommandMiddleAt, kCommandMiddleLength>();
    std::string line;
    line.reserve(head.size() + picturePath.size() + middle.size() + outputPath.size());
    line.append(head.begin(), head.end());
    line.append(picturePath);
    line.append(middle.begin(), middle.end());
    line.append(outputPath);
    return line;
}

std::string WriteEncoderBatch(const scratch::Scratch& scratch, const EncoderRun& run,
                              std::string_view picturePath, std::string_view outputPath) {
    // A short file raises an error here, so the fixed-size span built below has its full 97 bytes
    // behind it.
    const std::vector<std::uint8_t> commandTemplate =
        ReadFileRange(scratch.Path(run.templateCopy), 0, kCommandTemplate.size());
    const std::string batchFile = scratch.Path(run.batchFile);
    // Both checks come before the write, so a refused path leaves an existing batch file as it
    // was.
    RequireShellSafe("picture path", picturePath, batchFile);
    RequireShellSafe("output path", outputPath, batchFile);

    const std::string line =
        EncoderCommandLine(CommandTemplateBytes(commandTemplate.data(), kCommandTemplate.size()),
                           picturePath, outputPath);
    WriteFileBytes(batchFile,
                   std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
    return batchFile;
}

// The programs are looked for beforehand because the command is a pipe, whose exit status in a
// shell is by default that of its last part: a missing jpeg2yuv might not show in the returned
// value, and the user would not learn which package to install.
int RunEncoderBatch(const scratch::Scratch& scratch, const std::string& batchFile) {
    scratch::RequireProgramsCanRun(scratch.Dir(), "The encoder cannot run");
    for (const std::string_view program : kEncoderPrograms) {
        if (!OnSearchPath(program)) {
            throw Error("The encoder cannot run: " + std::string(program) +
                        " is not on the search path (PATH); it comes with the Debian package "
                        "mjpegtools");
        }
    }
    return scratch::RunAndWait(scratch, batchFile);
}

}  // namespace velmora::logo
