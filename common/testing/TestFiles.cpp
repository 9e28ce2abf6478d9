// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testing/TestFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace velmora::testing {

// Gives tests a scratch directory, whole-file reads and writes, sorted listings and sample paths.
// TempDir creates its directory on construction and deletes it on destruction, so paths taken from
// it are valid only while it lives. Failed reads and writes throw, which ends the test at the
// cause.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so the pattern is a mutable string and holds
    // the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A test may have taken permissions away from the directory; the owner needs them back for its
    // entries to be listed and deleted. Errors are dropped because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, std::string_view text) {
    WriteFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // Stream buffer iterators take every byte, whitespace included.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string SamplePath(std::string_view family) {
    const char* dir = std::getenv("VELMORA_SAMPLES");
    return std::string(dir != nullptr ? dir : VELMORA_BUILT_SAMPLES) + "/" + std::string(family) +
           ".bin";
}

}  // namespace velmora::testing
