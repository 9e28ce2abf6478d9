// SPDX-License-Identifier: GPL-3.0-or-later
#include "generators/manual/WindowManual.h"

#include <cctype>
#include <cstdio>
#include <regex>

#include "common/Error.h"

namespace velmora::manual {
namespace {

constexpr std::string_view kBeginMarker = "<!-- The window's commands.";
constexpr std::string_view kEndMarker = "<!-- End of the window's commands. -->";
constexpr std::string_view kIndent = "  ";

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// The lines between the markers; the opening comment may run over several lines.
std::vector<std::string_view> MarkedLines(std::string_view readme) {
    const std::vector<std::string_view> lines = LinesOf(readme);
    std::size_t line = 0;
    while (line < lines.size() && !lines[line].starts_with(kBeginMarker)) ++line;
    while (line < lines.size() && lines[line].find("-->") == std::string_view::npos) ++line;
    if (line == lines.size())
        throw Error("README.md has no line starting with " + std::string(kBeginMarker));
    std::vector<std::string_view> marked;
    for (++line; line < lines.size() && lines[line] != kEndMarker; ++line) {
        marked.push_back(lines[line]);
    }
    if (line == lines.size()) throw Error("README.md has no line " + std::string(kEndMarker));
    return marked;
}

// Pictures and tables are for the page on the web only.
bool ShownInTheManual(const std::string& paragraph) {
    return !paragraph.starts_with('|') && !paragraph.starts_with("![");
}

// Splits the leading run of commands in bold, each with its key in brackets, from the text
// that follows it ("**Undo** (Ctrl+Z) and **Redo** (Ctrl+Shift+Z): every change ...").
ManualItem ItemOf(std::vector<std::string> paragraphs) {
    static const std::regex tag(
        R"(^(\*\*[^*]+\*\*( \((Ctrl|Shift|Alt|Esc|F[0-9])[^)]*\))?)"
        R"(((, | and | or )\*\*[^*]+\*\*( \((Ctrl|Shift|Alt|Esc|F[0-9])[^)]*\))?)*):? )");
    std::smatch match;
    if (paragraphs.empty() || !std::regex_search(paragraphs.front(), match, tag)) {
        throw Error(
            "README.md's window commands: an item does not start with its command in "
            "bold: " +
            (paragraphs.empty() ? std::string() : paragraphs.front()));
    }
    ManualItem item{match[1].str(), {}};
    std::string body = match.suffix().str();
    body.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(body.front())));
    paragraphs.front() = body;
    for (std::string& paragraph : paragraphs) {
        if (ShownInTheManual(paragraph)) item.paragraphs.push_back(std::move(paragraph));
    }
    return item;
}

// One character of UTF-8 text as troff's escape of its code point.
std::size_t AppendCodePoint(std::string_view text, std::size_t at, std::string& out) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (at + length > text.size()) throw Error("README.md holds a cut UTF-8 character");
    unsigned codePoint = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    }
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\[u%04X]", codePoint);
    out += escape;
    return length;
}

// Whether a sentence starts at `at`, where a new line starts as troff wants it.
bool SentenceStarts(std::string_view text, std::size_t at) {
    if (at < 2 || at >= text.size() || text[at - 1] != ' ' || text[at - 2] != '.') return false;
    const char c = text[at];
    return std::isupper(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '*' ||
           c == '`';
}

// Markdown's bold, code, quotes and links as troff's fonts and quotes, a sentence a line.
std::string TroffText(std::string_view markdown) {
    std::string out;
    bool bold = false, code = false, quoteOpen = false;
    for (std::size_t at = 0; at < markdown.size();) {
        const char c = markdown[at];
        if (c == '`') {
            code = !code;
            out += code ? "\\fB" : (bold ? "\\fB" : "\\fR");
            ++at;
        } else if (!code && markdown.substr(at, 2) == "**") {
            bold = !bold;
            out += bold ? "\\fB" : "\\fR";
            at += 2;
        } else if (!code && c == '"') {
            out += quoteOpen ? "\\(rq" : "\\(lq";
            quoteOpen = !quoteOpen;
            ++at;
        } else if (!code && c == '[' && markdown.find("](", at) != std::string_view::npos) {
            // A link keeps its words; the address is for the web page.
            const std::size_t close = markdown.find("](", at);
            out += TroffText(markdown.substr(at + 1, close - at - 1));
            at = markdown.find(')', close) + 1;
        } else if (c == '\\') {
            out += "\\e";
            ++at;
        } else if (c == '-') {
            out += "\\-";
            ++at;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            at += AppendCodePoint(markdown, at, out);
        } else if (!code && SentenceStarts(markdown, at + 1)) {
            out += '\n';
            ++at;
        } else {
            out += c;
            ++at;
        }
    }
    return out;
}

// The text's lines, none of which troff would take for a request.
std::string TroffLines(std::string_view markdown) {
    const std::string text = TroffText(markdown);
    std::string guarded;
    for (std::string_view line : LinesOf(text)) {
        if (line.starts_with('.') || line.starts_with('\'')) guarded += "\\&";
        guarded.append(line).append("\n");
    }
    return guarded;
}

}  // namespace

std::vector<ManualItem> WindowCommandsOf(std::string_view readme) {
    std::vector<ManualItem> items;
    std::vector<std::string> paragraphs;
    bool paragraphEnded = true;
    auto endItem = [&] {
        if (!paragraphs.empty()) items.push_back(ItemOf(std::move(paragraphs)));
        paragraphs.clear();
    };
    for (std::string_view line : MarkedLines(readme)) {
        if (line.starts_with("- ")) {
            endItem();
            paragraphs.emplace_back(line.substr(2));
            paragraphEnded = false;
        } else if (line.empty()) {
            paragraphEnded = true;
        } else if (line.starts_with(kIndent) && !paragraphs.empty()) {
            line.remove_prefix(kIndent.size());
            if (paragraphEnded) {
                paragraphs.emplace_back(line);
            } else {
                paragraphs.back().append(" ").append(line);
            }
            paragraphEnded = false;
        } else {
            throw Error(
                "README.md's window commands: a line neither starts an item nor is "
                "indented by two spaces: " +
                std::string(line));
        }
    }
    endItem();
    return items;
}

std::string TroffOf(const std::vector<ManualItem>& items) {
    std::string troff;
    for (const ManualItem& item : items) {
        troff += ".TP\n" + TroffLines(item.tag);
        for (std::size_t i = 0; i < item.paragraphs.size(); ++i) {
            if (i > 0) troff += ".IP\n";
            troff += TroffLines(item.paragraphs[i]);
        }
    }
    return troff;
}

std::string WithCommands(std::string_view page, std::string_view commands) {
    const std::size_t at = page.find(std::string(kCommandsPlaceholder) + "\n");
    if (at == std::string_view::npos) {
        throw Error("The manual page has no line " + std::string(kCommandsPlaceholder));
    }
    return std::string(page.substr(0, at)) + std::string(commands) +
           std::string(page.substr(at + kCommandsPlaceholder.size() + 1));
}

}  // namespace velmora::manual
