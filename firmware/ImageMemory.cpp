// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/ImageMemory.h"

#include <sys/mman.h>

#include <new>

namespace velmora::firmware {
namespace {

// The size of a huge page on x86-64 and on 64-bit ARM with 4 KiB pages.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

}  // namespace

void* AllocateImageMemory(std::size_t bytes) {
    void* block = ::operator new (bytes, std::align_val_t{kHugePageBytes});
    const std::size_t whole = bytes / kHugePageBytes * kHugePageBytes;
    // A hint only: a system without huge pages refuses it and gives ordinary pages.
    if (whole != 0) ::madvise(block, whole, MADV_HUGEPAGE);
    return block;
}

void FreeImageMemory(void* block, std::size_t bytes) noexcept {
    ::operator delete (block, bytes, std::align_val_t{kHugePageBytes});
}

}  // namespace velmora::firmware
