#pragma once

#include <string>

namespace velmora::scratch {

// Makes sure directory (given without a trailing '/') can serve as the scratch directory:
// creates it with mode 0700 when it is missing and raises velmora::Error, naming the
// directory and the reason, when it is not safe to keep scratch files in it or to put its
// path unquoted into a shell command line.
void EnsureSafeScratchDir(const std::string& directory);

}  // namespace velmora::scratch
