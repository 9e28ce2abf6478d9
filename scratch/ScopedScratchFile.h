// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <string>
#include <utility>

namespace velmora::scratch {

// A scratch file that is deleted however the work that uses it ends: a copy the logo view
// decodes, the staging file of a CRC, an encoder's output once it is taken.
class ScopedScratchFile {
  public:
    explicit ScopedScratchFile(std::string path) : path_(std::move(path)) {}
    // unlink, not remove: a directory that happens to carry the name is left alone.
    ~ScopedScratchFile() { ::unlink(path_.c_str()); }
    ScopedScratchFile(const ScopedScratchFile&) = delete;
    ScopedScratchFile& operator=(const ScopedScratchFile&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace velmora::scratch
