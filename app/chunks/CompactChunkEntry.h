// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "firmware/ChunkChain.h"
#include "firmware/ChunkHeader.h"

namespace velmora::app {

// A chunk entry as the chunk table keeps it: the same fields, its three texts in place
// instead of on the heap. A damaged file's chain of 131,072 chunks takes a third of the
// memory its entries take.
class CompactChunkEntry {
  public:
    explicit CompactChunkEntry(const firmware::ChunkEntry& entry)
        : offset_(entry.offset),
          id_(entry.header.Id),
          length_(entry.header.Length),
          next_(entry.header.Offset),
          crc_(entry.header.CRC),
          computedCrc_(entry.computedCrc.value_or(0)),
          hasComputedCrc_(entry.computedCrc.has_value()),
          crcOk_(entry.crcOk),
          name_(entry.header.Name),
          version_(entry.header.Version),
          date_(entry.header.Date) {}

    std::uint32_t offset() const { return offset_; }
    bool crcOk() const { return crcOk_; }

    firmware::ChunkEntry Entry() const {
        firmware::ChunkEntry entry;
        entry.offset = offset_;
        entry.header = {id_, length_, next_, crc_, name_.Bytes(), version_.Bytes(), date_.Bytes()};
        if (hasComputedCrc_) entry.computedCrc = computedCrc_;
        entry.crcOk = crcOk_;
        return entry;
    }

  private:
    // A header text: at most the field's 16 bytes.
    class FieldText {
      public:
        explicit FieldText(std::string_view text)
            : size_(static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), kSize))) {
            std::copy_n(text.begin(), size_, bytes_.begin());
        }
        std::string Bytes() const { return {bytes_.data(), size_}; }

      private:
        static constexpr std::size_t kSize = firmware::kChunkTextSize;
        std::array<char, kSize> bytes_{};
        std::uint8_t size_;
    };

    std::uint32_t offset_;
    std::uint32_t id_;
    std::uint32_t length_;
    std::uint32_t next_;
    std::uint32_t crc_;
    std::uint32_t computedCrc_;
    bool hasComputedCrc_;
    bool crcOk_;
    FieldText name_;
    FieldText version_;
    FieldText date_;
};

}  // namespace velmora::app
