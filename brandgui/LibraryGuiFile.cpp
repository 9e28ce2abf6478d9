// SPDX-License-Identifier: GPL-3.0-or-later
#include "brandgui/LibraryGuiFile.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "common/Error.h"

namespace velmora::brandgui {
namespace {

constexpr std::string_view kFirstLine = "Velmora GUI 1\n";
constexpr std::size_t kSha256HexSize = 64;

void Append(std::vector<std::uint8_t>& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void AppendField(std::vector<std::uint8_t>& bytes, std::string_view name,
                 std::span<const std::uint8_t> value, bool last) {
    Append(bytes, std::string(name) + ' ' + std::to_string(value.size()) + '\n');
    bytes.insert(bytes.end(), value.begin(), value.end());
    if (!last) bytes.push_back('\n');
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Takes the fields of a library file in turn; the first that is not as written raises
// velmora::Error.
class FieldReader {
  public:
    FieldReader(std::span<const std::uint8_t> bytes, const std::string& path)
        : bytes_(bytes), refusal_(path + " in the GUI library is damaged: ") {
        if (!TakeText(kFirstLine)) Refuse("it does not begin with \"Velmora GUI 1\"");
    }

    std::span<const std::uint8_t> Field(std::string_view name, bool last = false) {
        const std::string what = "its field \"" + std::string(name) + "\" ";
        if (!TakeText(std::string(name) + ' ')) Refuse(what + "is missing");
        const auto digits = reinterpret_cast<const char*>(bytes_.data());
        std::size_t size = 0;
        const auto [end, failure] = std::from_chars(digits, digits + bytes_.size(), size);
        bytes_ = bytes_.subspan(static_cast<std::size_t>(end - digits));
        if (failure != std::errc{} || !TakeText("\n") || size > bytes_.size()) {
            Refuse(what + "is cut short");
        }
        const std::span<const std::uint8_t> value = bytes_.first(size);
        bytes_ = bytes_.subspan(size);
        if (!last && !TakeText("\n")) Refuse(what + "does not end its line");
        if (last && !bytes_.empty()) Refuse("it holds more after its chunk");
        return value;
    }

    [[noreturn]] void Refuse(const std::string& reason) const { throw Error(refusal_ + reason); }
    const std::string& refusal() const { return refusal_; }

  private:
    bool TakeText(std::string_view text) {
        if (bytes_.size() < text.size() ||
            !std::equal(text.begin(), text.end(), bytes_.begin(),
                        [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; })) {
            return false;
        }
        bytes_ = bytes_.subspan(text.size());
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::string refusal_;
};

std::string TextOf(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

bool IsSha256Hex(std::string_view text) {
    return text.size() == kSha256HexSize && std::ranges::all_of(text, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::vector<std::uint8_t> LibraryGuiFileBytes(const LibraryGui& gui) {
    std::vector<std::uint8_t> bytes;
    Append(bytes, kFirstLine);
    AppendField(bytes, "dump", BytesOf(gui.dumpName), false);
    AppendField(bytes, "sha256", BytesOf(gui.dumpSha256), false);
    AppendField(bytes, "status", BytesOf(gui.statusLine), false);
    AppendField(bytes, "chunk", gui.chunk, true);
    return bytes;
}

LibraryGui LibraryGuiOfFileBytes(std::span<const std::uint8_t> bytes, Layout layout, Brand brand,
                                 const std::string& path) {
    FieldReader reader(bytes, path);
    LibraryGui gui{brand,
                   layout,
                   TextOf(reader.Field("dump")),
                   TextOf(reader.Field("sha256")),
                   TextOf(reader.Field("status")),
                   {}};
    const std::span<const std::uint8_t> chunk = reader.Field("chunk", true);
    gui.chunk.assign(chunk.begin(), chunk.end());
    if (!IsSha256Hex(gui.dumpSha256)) reader.Refuse("its SHA-256 is not 64 hex digits");
    if (BrandOfGuiChunk(gui.chunk, layout, reader.refusal()) != brand) {
        reader.Refuse("its GUI is not the " + std::string(NameOf(brand)) + " GUI its name tells");
    }
    return gui;
}

}  // namespace velmora::brandgui
