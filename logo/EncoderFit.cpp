// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo/EncoderFit.h"

#include <vector>

#include "common/Error.h"
#include "common/FileIo.h"

namespace velmora::logo {
namespace {

// What precedes the output path in every encoder command line.
constexpr std::string_view kOutputOption = "-o ";

}  // namespace

// With the output path /t/a.mpg and the options -N 0.5, a line ending in "-v 0 -o /t/a.mpg" then
// ends in "-v 0 -N 0.5 -o /t/a.mpg".
std::string WithEncoderOptions(std::string_view commandLine, std::string_view outputPath,
                               std::string_view options) {
    const std::string ending = std::string(kOutputOption) + std::string(outputPath);
    if (commandLine.size() < ending.size() || !commandLine.ends_with(ending)) {
        throw Error("Cannot add the encoder options \"" + std::string(options) +
                    "\": the command line does not end with \"" + ending + "\"");
    }
    // The cut falls on the "-" of "-o", so the first part keeps its trailing space and just one
    // space is needed after the options.
    const std::size_t at = commandLine.size() - ending.size();
    std::string line(commandLine.substr(0, at));
    line.append(options);
    line.push_back(' ');
    line.append(commandLine.substr(at));
    return line;
}

// The batch file is written twice: first plain by WriteEncoderBatch, which does the checks, then
// over it with the options. If the options cannot be added, the throw leaves the plain file in
// place.
std::string WriteFitBatch(const scratch::Scratch& scratch, const EncoderRun& run,
                          std::string_view picturePath, std::string_view outputPath,
                          const FitStep& step) {
    const std::string batchFile = WriteEncoderBatch(scratch, run, picturePath, outputPath);
    const std::vector<std::uint8_t> written = ReadFileBytes(batchFile);
    const std::string line = WithEncoderOptions(
        std::string_view(reinterpret_cast<const char*>(written.data()), written.size()), outputPath,
        step.encoderOptions);
    WriteFileBytes(batchFile,
                   std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
    return batchFile;
}

}  // namespace velmora::logo
