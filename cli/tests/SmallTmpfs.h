// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "common/testing/TestFiles.h"

namespace velmora::cli {

// A tmpfs of `bytes` mounted on a fresh folder for the life of the object, a disk that
// fills up at a chosen size; unmounted however the test ends. Mounting needs root and a
// system that allows it: where it fails, mounted() is false and whyNot() tells why.
class SmallTmpfs {
  public:
    // `flags`: mount flags besides nosuid and nodev, such as MS_NOEXEC.
    explicit SmallTmpfs(std::size_t bytes, unsigned long flags = 0);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }
    std::string file(std::string_view name) const { return mountPoint_.file(name); }
    const std::filesystem::path& path() const { return mountPoint_.path(); }

  private:
    velmora::testing::TempDir mountPoint_;
    bool mounted_ = false;
    std::string whyNot_;
};

}  // namespace velmora::cli
