// SPDX-License-Identifier: GPL-3.0-or-later
#include "originals/StoreIndex.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <deque>
#include <map>
#include <set>

#include "common/Error.h"

namespace velmora::originals {
namespace {

// Holds the store's records in memory and turns them into text and back. IndexText writes a header
// and one line for each record; ParseIndex splits such lines into words and refuses the whole text
// at the first bad one. On the records, ChangesBackFrom searches from a content to a kept one, and
// DropOldestOver takes out kept records to meet a limit. That leaves the changes from them in
// place, so DropChangesLeadingNowhere has to run after it to clear them. The pointers handed out
// point into the two vectors and hold only until those are changed.
constexpr std::string_view kHeader = "velmora-originals 1";
constexpr std::string_view kHexDigits = "0123456789abcdef";

// A name as one word of a line: '%', spaces, control bytes and bytes past ASCII as %XX.
std::string Escaped(std::string_view bytes) {
    std::string word;
    for (const char c : bytes) {
        // As a signed char, a byte past ASCII would be negative and index outside kHexDigits. A
        // newline becomes %0a and '%' itself %25, so "my fw.bin" is written my%20fw.bin.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '%') {
            word += '%';
            word += kHexDigits[byte >> 4];
            word += kHexDigits[byte & 0xF];
        } else {
            word += c;
        }
    }
    return word;
}

// Takes lower case only, as Escaped writes it: 'a' is 10, 'A' is nothing.
std::optional<int> HexValue(char c) {
    const std::size_t at = kHexDigits.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at);
}

std::optional<std::string> Unescaped(std::string_view word) {
    std::string bytes;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            bytes += word[i];
            continue;
        }
        // Both digits must be there: in "a%2" the '%' is at 1, and 1 + 2 reaches the size 3, so
        // the word is refused.
        if (i + 2 >= word.size()) return std::nullopt;
        const std::optional<int> high = HexValue(word[i + 1]);
        const std::optional<int> low = HexValue(word[i + 2]);
        if (!high || !low) return std::nullopt;
        bytes += static_cast<char>(*high * 16 + *low);
        i += 2;
    }
    return bytes;
}

std::optional<Sha256Digest> DigestOf(std::string_view hex) {
    Sha256Digest digest{};
    // With the length checked first, 2 * i + 1 stays inside `hex` for each byte.
    if (hex.size() != digest.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const std::optional<int> high = HexValue(hex[2 * i]);
        const std::optional<int> low = HexValue(hex[2 * i + 1]);
        if (!high || !low) return std::nullopt;
        digest[i] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return digest;
}

template <typename Number>
std::optional<Number> NumberOf(std::string_view word) {
    Number value{};
    const auto [at, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that does not fit, so the end is checked too: "12x"
    // is refused, as is a number too large for the type.
    if (error != std::errc() || at != word.data() + word.size() || word.empty()) {
        return std::nullopt;
    }
    return value;
}

// The words are views into the line and live no longer than its text. Two spaces in a row give an
// empty word, which ParseIndex refuses.
std::vector<std::string_view> WordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return words;
}

}  // namespace

const KeptRecord* StoreIndex::KeptOf(const Sha256Digest& digest) const {
    const auto found =
        std::ranges::find_if(kept, [&](const KeptRecord& k) { return k.digest == digest; });
    return found == kept.end() ? nullptr : &*found;
}

std::optional<std::vector<const ChangeRecord*>> StoreIndex::ChangesBackFrom(
    const Sha256Digest& digest) const {
    // A search back through the changes, breadth first, so that the chain found is the
    // shortest; changes may form rings (a revert turns a content back into an older one).
    std::map<Sha256Digest, const ChangeRecord*> madeBy{{digest, nullptr}};
    std::deque<Sha256Digest> queue{digest};
    while (!queue.empty()) {
        const Sha256Digest content = queue.front();
        queue.pop_front();
        // Contents leave the queue in order of their distance from `digest`, so the first kept one
        // met has the fewest changes. `digest` itself comes first; when it is kept, its nullptr
        // entry gives an empty chain.
        if (KeptOf(content) != nullptr) {
            std::vector<const ChangeRecord*> chain;
            // madeBy holds, for a content found, the change one step toward `digest`. With A kept
            // and the changes A to B and B to C, asking for C walks A to B, then B to C, and stops
            // at C's nullptr; the reverse then puts B to C first.
            for (const ChangeRecord* change = madeBy[content]; change != nullptr;
                 change = madeBy[change->to]) {
                chain.push_back(change);
            }
            std::ranges::reverse(chain);
            return chain;
        }
        for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
            // A content keeps its first entry in madeBy, so a ring cannot queue it again.
            if (change->to != content || madeBy.contains(change->from)) continue;
            // Walking back, the content `from` leads on to `content` by this change.
            madeBy[change->from] = &*change;
            queue.push_back(change->from);
        }
    }
    return std::nullopt;
}

std::vector<Sha256Digest> StoreIndex::DropOldestOver(std::uint64_t limit,
                                                     const Sha256Digest& newest) {
    std::uint64_t total = 0;
    for (const KeptRecord& k : kept) total += k.size;
    std::vector<Sha256Digest> dropped;
    // erase returns the next record, so `k` is not advanced after a drop. Three contents of 1000
    // with a limit of 2500 make 3000: the first goes and the loop stops at 2000. `newest` is
    // passed over, so the total stays over the limit when it alone is larger.
    for (auto k = kept.begin(); total > limit && k != kept.end();) {
        if (k->digest == newest) {
            ++k;
            continue;
        }
        total -= k->size;
        dropped.push_back(k->digest);
        k = kept.erase(k);
    }
    return dropped;
}

void StoreIndex::DropChangesLeadingNowhere() {
    std::set<Sha256Digest> reached;
    for (const KeptRecord& k : kept) reached.insert(k.digest);
    // A change may stand before the one that makes its `from` reachable, so the passes repeat
    // until one adds nothing. Only a `to` not seen before counts as growth, so a ring cannot keep
    // the loop going.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ChangeRecord& change : changes) {
            if (reached.contains(change.from) && reached.insert(change.to).second) grew = true;
        }
    }
    std::erase_if(changes, [&](const ChangeRecord& c) { return !reached.contains(c.from); });
}

std::string IndexText(const StoreIndex& index) {
    std::string text = std::string(kHeader) + '\n';
    for (const KeptRecord& k : index.kept) {
        text += "kept " + Sha256Hex(k.digest) + ' ' + std::to_string(k.size) + ' ' +
                std::to_string(k.time) + ' ' + Escaped(k.file) + '\n';
    }
    for (const ChangeRecord& c : index.changes) {
        text += "change " + Sha256Hex(c.from) + ' ' + Sha256Hex(c.to) + ' ' +
                std::to_string(c.time) + ' ' + Escaped(c.file) + ' ' + Escaped(c.changedBy) + '\n';
    }
    return text;
}

StoreIndex ParseIndex(std::string_view text, const std::string& name) {
    StoreIndex index;
    int number = 0;
    // Throws whenever it is called, which the code after each call relies on: the optionals are
    // used there without another check.
    const auto refuse = [&] {
        throw Error("The index " + name + " is damaged at line " + std::to_string(number));
    };
    // An empty text never enters the loop and gives an empty index, without the header being asked
    // for.
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) refuse();  // a line cut short
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (number == 1) {
            if (line != kHeader) refuse();
            continue;
        }
        const std::vector<std::string_view> words = WordsOf(line);
        if (std::ranges::any_of(words, &std::string_view::empty)) refuse();
        if (words.size() == 5 && words[0] == "kept") {
            const auto digest = DigestOf(words[1]);
            const auto size = NumberOf<std::uint64_t>(words[2]);
            const auto time = NumberOf<std::int64_t>(words[3]);
            const auto file = Unescaped(words[4]);
            if (!digest || !size || !time || !file) refuse();
            index.kept.push_back({*digest, *size, *time, *file});
        } else if (words.size() == 6 && words[0] == "change") {
            const auto from = DigestOf(words[1]);
            const auto to = DigestOf(words[2]);
            const auto time = NumberOf<std::int64_t>(words[3]);
            const auto file = Unescaped(words[4]);
            const auto changedBy = Unescaped(words[5]);
            if (!from || !to || !time || !file || !changedBy) refuse();
            index.changes.push_back({*from, *to, *time, *file, *changedBy});
        } else {
            refuse();
        }
    }
    return index;
}

std::string TimeText(std::int64_t time) {
    const auto seconds = static_cast<std::time_t>(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    // A year of four digits makes 20 characters and the closing NUL; time 0 gives
    // 1970-01-01T00:00:00Z.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace velmora::originals
