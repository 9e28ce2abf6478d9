// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "cli/CliCommand.h"
#include "firmware/ImageBuffer.h"

namespace velmora::cli {

// The store of the originals of the files velmora-cli changes: what it keeps, a file's way
// back to its original, and the original written back.
extern const CliCommand kOriginalsCommand;
extern const CliCommand kRevertCommand;

// The original the user's store kept of the image's content, named after the file it was
// read from; none when the store does not know the content. Raises velmora::Error when the
// store cannot be read.
std::optional<firmware::Image> KeptOriginalOf(const firmware::Image& image);

}  // namespace velmora::cli
