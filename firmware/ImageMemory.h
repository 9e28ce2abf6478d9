// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace velmora::firmware {

// Memory for image buffers: blocks aligned to 2 MiB and marked so that the system may back
// each whole 2 MiB of them with one huge page. Made of 4 KiB pages, an image buffer costs
// a page fault for each of its 512 pages when it is first filled: most of the time of a
// short command such as velmora-cli verify. Where huge pages are off the mark is ignored.
void* AllocateImageMemory(std::size_t bytes);
void FreeImageMemory(void* block, std::size_t bytes) noexcept;

template <typename T>
struct ImageAllocator {
    using value_type = T;

    ImageAllocator() = default;
    template <typename U>
    constexpr ImageAllocator(const ImageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(AllocateImageMemory(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        FreeImageMemory(block, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const ImageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace velmora::firmware
