// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StandardStreams.h"

#include <cerrno>

#include "common/Error.h"
#include "common/FileReplace.h"
#include "common/StandardOutput.h"

namespace velmora::cli {

std::vector<std::uint8_t> ReadInput(const std::string& file, int in) {
    // The name "-" is passed along with the descriptor, which is what gets read.
    if (file == kStandardStream) return firmware::ReadFirmwareDescriptor(in, file);
    return firmware::ReadFirmwareFile(file);
}

firmware::Image ImageOfInput(const std::string& file, int in) {
    if (file == kStandardStream) return firmware::ImageOfBytes(ReadInput(file, in), file);
    // A file goes straight into the image's buffer, without a copy of its own.
    return firmware::ImageOfFile(file);
}

void WriteOutput(const std::string& out, std::span<const std::uint8_t> bytes,
                 const std::string& input, std::ostream& standardOutput) {
    // Files are handled entirely by WriteOutputFile; `input` matters only here, since standard
    // output has no name to compare.
    if (out != kStandardStream) {
        WriteOutputFile(out, bytes, input);
        return;
    }
    // Cleared first so that an errno left by an earlier call is not mistaken for the cause of this
    // write's failure.
    errno = 0;
    standardOutput.write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<std::streamsize>(bytes.size()));
    // A failed stream write normally just sets the stream's state, so it is checked here and
    // turned into an Error.
    if (const std::string failure = StandardOutputFailure(standardOutput); !failure.empty()) {
        throw Error(failure);
    }
}

}  // namespace velmora::cli
