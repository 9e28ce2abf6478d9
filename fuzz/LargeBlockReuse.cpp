// SPDX-License-Identifier: GPL-3.0-or-later
// AddressSanitizer maps every heap block above 128 KiB afresh and unmaps it when it is
// freed, and the page faults of a fresh mapping cost milliseconds per megabyte. libmpeg2
// takes a chunk buffer of 1.2 MB for every stream it opens and again when decoding
// restarts, the decoder library its pictures and frames, the GUI of a donor a copy of the
// image: the decoder harness would run a few dozen streams a second. The allocation
// functions here keep a few freed large blocks and hand one out again for a request of
// exactly its size. A block used again keeps its red zones, so an overflow of it is still
// found; a use after it was freed is not. Blocks of operator new come from malloc(), so a
// mismatch between operator new and free() goes unnoticed too (operator new[] and the
// aligned forms stay the sanitizer's own). Everything else goes to the sanitizer as before.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

extern "C" void* __interceptor_malloc(std::size_t size);
extern "C" void* __interceptor_aligned_alloc(std::size_t alignment, std::size_t size);
extern "C" void __interceptor_free(void* block);

namespace {

constexpr std::size_t kLargeBlock = 128 * 1024;

struct KeptBlock {
    void* block;
    std::size_t size;
};

// The freed blocks kept, the longest kept first.
struct KeptBlocks {
    std::mutex lock;
    std::array<KeptBlock, 16> blocks;
    std::size_t count = 0;

    KeptBlock Take(std::size_t index) {
        const KeptBlock taken = blocks[index];
        std::copy(blocks.begin() + index + 1, blocks.begin() + count, blocks.begin() + index);
        --count;
        return taken;
    }
};

KeptBlocks& Kept() {
    static KeptBlocks kept;
    return kept;
}

// A kept block of exactly `size` bytes at an address aligned so, or null.
void* KeptBlockOf(std::size_t size, std::size_t alignment) {
    if (size < kLargeBlock) return nullptr;
    KeptBlocks& kept = Kept();
    const std::lock_guard hold(kept.lock);
    for (std::size_t i = 0; i < kept.count; ++i) {
        void* block = kept.blocks[i].block;
        if (kept.blocks[i].size == size &&
            reinterpret_cast<std::uintptr_t>(block) % alignment == 0) {
            return kept.Take(i).block;
        }
    }
    return nullptr;
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
    void* block = KeptBlockOf(size, alignof(std::max_align_t));
    return block != nullptr ? block : __interceptor_malloc(size);
}

// The decoder library's pictures.
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) {
    void* block = alignment != 0 ? KeptBlockOf(size, alignment) : nullptr;
    return block != nullptr ? block : __interceptor_aligned_alloc(alignment, size);
}

// A large block is kept in place of the one kept longest: the sizes a run needs again and
// again (libmpeg2's chunk buffer) stay, those of one odd input go.
extern "C" void free(void* block) {
    if (block == nullptr || __sanitizer_get_ownership(block) == 0 ||
        __sanitizer_get_allocated_size(block) < kLargeBlock) {
        __interceptor_free(block);
        return;
    }
    void* dropped = nullptr;
    {
        KeptBlocks& kept = Kept();
        const std::lock_guard hold(kept.lock);
        if (kept.count == kept.blocks.size()) dropped = kept.Take(0).block;
        kept.blocks[kept.count++] = {block, __sanitizer_get_allocated_size(block)};
    }
    if (dropped != nullptr) __interceptor_free(dropped);
}

void* operator new(std::size_t size) {
    void* block = malloc(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return malloc(size);
}

void operator delete(void* block) noexcept {
    free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    free(block);
}
