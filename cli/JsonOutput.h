// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace velmora::cli {

// One JSON object on a single line, its members in the order they are added:
// {"offset": 4096, "crc_ok": true, "name": "maincodeC"}.
class JsonObject {
  public:
    JsonObject& number(std::string_view key, std::uint64_t value);
    JsonObject& boolean(std::string_view key, bool value);
    // The number, or null when there is none.
    JsonObject& numberOrNull(std::string_view key, const std::optional<std::uint64_t>& value);
    // The bytes as JsonString writes them: each byte one character U+0000 to U+00FF.
    JsonObject& text(std::string_view key, std::string_view bytes);
    // The text, or null when there is none.
    JsonObject& textOrNull(std::string_view key, const std::optional<std::string_view>& bytes);
    // An array of texts, each as `text` writes it.
    JsonObject& texts(std::string_view key, std::span<const std::string> texts);
    // An array of objects.
    JsonObject& objects(std::string_view key, std::span<const JsonObject> objects);

    // The object with its closing brace.
    std::string str() const { return members_ + '}'; }

  private:
    void member(std::string_view key, std::string_view value);

    std::string members_ = "{";
};

// The one way velmora-cli writes --json output: an array of objects, one object a line
// indented by two spaces, closed by "]" and a newline ("[\n]\n" when there are none).
void WriteJsonArray(std::ostream& out, std::span<const JsonObject> objects);

}  // namespace velmora::cli
