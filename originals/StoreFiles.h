// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora::originals {

// The files of the store, reached only as what they are: a symbolic link, a file that is not
// regular or one of another user's where a file of the store should be is refused
// (velmora::Error naming it and the reason).

// The file's bytes, or nothing when it is not there.
std::optional<std::vector<std::uint8_t>> ReadStoreFile(const std::string& path);

// Writes the file all-or-nothing, mode 0600, on the disk before it returns.
void WriteStoreFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The store held against every other run that writes it, from the constructor to the
// destructor: a run's records are read and written back whole while it holds the store.
class StoreLock {
  public:
    explicit StoreLock(const std::string& folder);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    static constexpr int kWaitSeconds = 10;

  private:
    int fd_ = -1;
};

}  // namespace velmora::originals
