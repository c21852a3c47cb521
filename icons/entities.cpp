/*
 * Replaces character references in one pass from left to right. DecodeEntities copies the plain
 * text between ampersands and hands each ampersand to DecodeReference, which appends the result
 * and answers where to go on. Output is not scanned again, so "&amp;lt;" becomes "&lt;" and stays
 * that way.
 */
#include "icons/entities.h"

#include <cstdint>

#include "platform/text.h"

namespace tunedock {
namespace {

struct NamedReference {
    std::u16string_view name;  // what follows the ampersand, semicolon included
    char16_t character;
};

constexpr NamedReference kNamedReferences[] = {
    {u"amp;", u'&'}, {u"lt;", u'<'}, {u"gt;", u'>'}, {u"quot;", u'"'}, {u"apos;", u'\''}, {u"nbsp;", u' '},
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// strtoul on a 32-bit unsigned long, as "%lu" reads it: white space, a sign,
// digits; too large a magnitude gives ULONG_MAX, a minus sign negates modulo 2^32.
bool ReadUnsignedLong(std::u16string_view text, std::uint32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    if (i >= text.size() || !IsDigit(text[i])) return false;
    constexpr std::uint64_t kMax = 0xFFFFFFFFu;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - u'0');
        // Held at one past the maximum, so any number of further digits cannot overflow the 64-bit
        // sum, and the excess is still seen below.
        if (magnitude > kMax) magnitude = kMax + 1;
    }
    // Tested before the sign: a magnitude that is too large gives the maximum even after a minus,
    // while "-1" wraps to 0xFFFFFFFF.
    if (magnitude > kMax)
        value = static_cast<std::uint32_t>(kMax);
    else
        value = negative ? static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(magnitude))
                         : static_cast<std::uint32_t>(magnitude);
    return true;
}

// Decodes the reference whose ampersand is at text[at]; answers where decoding resumes.
std::size_t DecodeReference(std::u16string_view text, std::size_t at, std::u16string& out) {
    std::u16string_view rest = text.substr(at + 1);
    for (const NamedReference& reference : kNamedReferences) {
        // The semicolon is part of the name, so "&amp" without one falls through and keeps its
        // ampersand.
        if (StartsWithNoCase(rest, reference.name)) {
            out += reference.character;
            return at + 1 + reference.name.size();
        }
    }
    if (!rest.empty() && rest[0] == u'#') {
        std::uint32_t number = 0;
        // 65601 is 0x10041 and is cut to 0x41, "A". When no number can be read nothing is
        // appended, but the text up to the semicolon is still skipped.
        if (ReadUnsignedLong(rest.substr(1), number)) out += static_cast<char16_t>(number & 0xFFFF);
        std::size_t semicolon = text.find(u';', at + 1);
        return semicolon == std::u16string_view::npos ? text.size() : semicolon + 1;
    }
    out += u'&';
    return at + 1;
}

}  // namespace

std::u16string DecodeEntities(std::u16string_view text) {
    if (text.find(u'&') == std::u16string_view::npos) return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    std::size_t done = 0;
    // DecodeReference answers a position past the ampersand, so done grows on each turn and the
    // loop ends.
    for (std::size_t at = text.find(u'&'); at != std::u16string_view::npos; at = text.find(u'&', done)) {
        out.append(text.substr(done, at - done));
        done = DecodeReference(text, at, out);
    }
    out.append(text.substr(done));
    return out;
}

}  // namespace tunedock
