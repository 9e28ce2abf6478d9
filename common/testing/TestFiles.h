// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
void WriteFile(const std::string& path, std::string_view text);
std::vector<std::uint8_t> ReadFile(const std::string& path);

// The names of the entries of a directory, sorted.
std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory);

// The sample firmware image of a family ("alpha" .. "epsilon") made by the build, or
// found in $VELMORA_SAMPLES when that is set.
std::string SamplePath(std::string_view family);

}  // namespace velmora::testing
