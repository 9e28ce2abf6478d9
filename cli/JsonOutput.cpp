// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonOutput.h"

#include "common/TextEscape.h"

namespace velmora::cli {

// Builds JSON text through chained calls. Each typed method renders its value and passes it to
// member, which appends key and value to members_. Members therefore stand in call order, and a
// repeated key is not detected.
JsonObject& JsonObject::number(std::string_view key, std::uint64_t value) {
    member(key, std::to_string(value));
    return *this;
}

JsonObject& JsonObject::boolean(std::string_view key, bool value) {
    member(key, value ? "true" : "false");
    return *this;
}

JsonObject& JsonObject::numberOrNull(std::string_view key,
                                     const std::optional<std::uint64_t>& value) {
    member(key, value ? std::to_string(*value) : "null");
    return *this;
}

JsonObject& JsonObject::text(std::string_view key, std::string_view bytes) {
    member(key, JsonString(bytes));
    return *this;
}

JsonObject& JsonObject::textOrNull(std::string_view key,
                                   const std::optional<std::string_view>& bytes) {
    member(key, bytes ? JsonString(*bytes) : "null");
    return *this;
}

JsonObject& JsonObject::texts(std::string_view key, std::span<const std::string> texts) {
    // The array text starts as "[", so a size above 1 means an element is already there: a and b
    // give ["a", "b"], an empty span gives [].
    std::string array = "[";
    for (const std::string& text : texts) {
        if (array.size() > 1) array += ", ";
        array += JsonString(text);
    }
    member(key, array + "]");
    return *this;
}

JsonObject& JsonObject::objects(std::string_view key, std::span<const JsonObject> objects) {
    std::string array = "[";
    for (const JsonObject& object : objects) {
        if (array.size() > 1) array += ", ";
        array += object.str();
    }
    member(key, array + "]");
    return *this;
}

// The key is encoded here but value is appended as it stands, so callers must pass finished JSON.
void JsonObject::member(std::string_view key, std::string_view value) {
    if (members_.size() > 1) members_ += ", ";
    members_ += JsonString(key);
    members_ += ": ";
    members_ += value;
}

void WriteJsonArray(std::ostream& out, std::span<const JsonObject> objects) {
    out << '[';
    // The first separator has no comma; later ones do, so no comma trails the last object. An
    // empty span gives the two brackets on separate lines, which is still valid JSON.
    const char* separator = "\n  ";
    for (const JsonObject& object : objects) {
        out << separator << object.str();
        separator = ",\n  ";
    }
    out << "\n]\n";
}

}  // namespace velmora::cli
