#include "app/resources/generator/GifLzw.h"

#include <unordered_map>

namespace velmora::resources {
namespace {

constexpr int kMaxCodeWidth = 12;
constexpr int kCodeLimit = 1 << kMaxCodeWidth;

class CodePacker {
  public:
    void Put(int code, int width) {
        pending_ |= static_cast<std::uint32_t>(code) << pendingBits_;
        pendingBits_ += width;
        while (pendingBits_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(pending_ & 0xFF));
            pending_ >>= 8;
            pendingBits_ -= 8;
        }
    }
    std::vector<std::uint8_t> Finish() {
        if (pendingBits_ > 0) bytes_.push_back(static_cast<std::uint8_t>(pending_ & 0xFF));
        return std::move(bytes_);
    }

  private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t pending_ = 0;
    int pendingBits_ = 0;
};

}  // namespace

std::vector<std::uint8_t> CompressGifLzw(std::span<const std::uint8_t> indexes,
                                         int minimumCodeSize) {
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    // A string is known by its prefix's code and its last index.
    std::unordered_map<std::uint32_t, int> strings;
    int width = minimumCodeSize + 1;
    int nextCode = clearCode + 2;
    CodePacker packer;
    packer.Put(clearCode, width);

    if (indexes.empty()) {
        packer.Put(endCode, width);
        return packer.Finish();
    }
    int prefix = indexes[0];
    for (std::size_t i = 1; i < indexes.size(); ++i) {
        const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | indexes[i];
        if (const auto known = strings.find(key); known != strings.end()) {
            prefix = known->second;
            continue;
        }
        packer.Put(prefix, width);
        if (nextCode < kCodeLimit) {
            strings.emplace(key, nextCode++);
            // The decoder learns this string one code later, and widens its codes once
            // its table reaches the current width's limit; widen in step with it.
            if (nextCode > (1 << width) && width < kMaxCodeWidth) ++width;
        } else {
            packer.Put(clearCode, width);
            strings.clear();
            width = minimumCodeSize + 1;
            nextCode = clearCode + 2;
        }
        prefix = indexes[i];
    }
    packer.Put(prefix, width);
    // The decoder adds a string for that last code too, which may widen the end code.
    if (nextCode >= (1 << width) && width < kMaxCodeWidth) ++width;
    packer.Put(endCode, width);
    return packer.Finish();
}

}  // namespace velmora::resources
