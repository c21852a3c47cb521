#include "output/html_escape.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tunedock {
namespace {

// Each escaped character's entity, indexed by the character; all lie below 64,
// and every other character stands for itself. One pass that replaces each
// character by its entity gives the same text as replacing them one after the
// other, ampersand first.
constexpr std::size_t kTableSize = 64;
constexpr std::array<std::u16string_view, kTableSize> EntityTable() {
    std::array<std::u16string_view, kTableSize> table{};
    table[u'&'] = u"&amp;";
    table[u'"'] = u"&quot;";
    table[u'\''] = u"&#39;";
    table[u'<'] = u"&lt;";
    table[u'>'] = u"&gt;";
    return table;
}
constexpr std::array<std::u16string_view, kTableSize> kEntities = EntityTable();

std::u16string_view EntityFor(char16_t c) { return c < kTableSize ? kEntities[c] : std::u16string_view(); }

// What a character adds to the length once escaped.
std::size_t ExtraSize(char16_t c) {
    std::u16string_view entity = EntityFor(c);
    return entity.empty() ? 0 : entity.size() - 1;
}

char16_t* WriteEntity(char16_t* out, std::u16string_view entity) {
    std::memcpy(out, entity.data(), entity.size() * sizeof(char16_t));
    return out + entity.size();
}

#if defined(__SSE2__)
constexpr std::size_t kLanes = 8;

struct EscapedLanes {
    __m128i ampersandOrApostrophe, quote, angle;
};

EscapedLanes MatchEscaped(__m128i chars) {
    auto is = [chars](char16_t c) { return _mm_cmpeq_epi16(chars, _mm_set1_epi16(static_cast<short>(c))); };
    return {_mm_or_si128(is(u'&'), is(u'\'')), is(u'"'), _mm_or_si128(is(u'<'), is(u'>'))};
}

__m128i Load(const char16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Eight characters at a time: each lane's extra length is summed without a
// branch, as the entity lengths less one are 4, 5 and 3.
std::size_t ExtraSizeOfLanes(const char16_t*& p, const char16_t* end) {
    __m128i sum = _mm_setzero_si128();
    for (; end - p >= static_cast<std::ptrdiff_t>(kLanes); p += kLanes) {
        EscapedLanes lanes = MatchEscaped(Load(p));
        __m128i extra = _mm_add_epi16(_mm_and_si128(lanes.ampersandOrApostrophe, _mm_set1_epi16(4)),
                                      _mm_add_epi16(_mm_and_si128(lanes.quote, _mm_set1_epi16(5)),
                                                    _mm_and_si128(lanes.angle, _mm_set1_epi16(3))));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(extra, _mm_set1_epi16(1)));
    }
    alignas(16) std::uint32_t parts[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(parts), sum);
    return std::size_t{parts[0]} + parts[1] + parts[2] + parts[3];
}

// Copies eight characters at a time until one needs its entity. Storing the
// whole block before looking stays inside the room the caller gave: what is
// left to write is at least as long as what is left to read.
char16_t* CopyPlainLanes(char16_t* out, const char16_t*& p, const char16_t* end) {
    while (end - p >= static_cast<std::ptrdiff_t>(kLanes)) {
        __m128i chars = Load(p);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chars);
        EscapedLanes lanes = MatchEscaped(chars);
        int mask = _mm_movemask_epi8(_mm_or_si128(lanes.ampersandOrApostrophe, _mm_or_si128(lanes.quote, lanes.angle)));
        if (mask == 0) {
            out += kLanes;
            p += kLanes;
            continue;
        }
        std::size_t plain = static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
        out = WriteEntity(out + plain, EntityFor(p[plain]));
        p += plain + 1;
    }
    return out;
}
#else
std::size_t ExtraSizeOfLanes(const char16_t*&, const char16_t*) { return 0; }
char16_t* CopyPlainLanes(char16_t* out, const char16_t*&, const char16_t*) { return out; }
#endif

}  // namespace

std::size_t EscapedHtmlSize(std::u16string_view raw) {
    const char16_t* p = raw.data();
    const char16_t* end = p + raw.size();
    std::size_t size = raw.size() + ExtraSizeOfLanes(p, end);
    for (; p != end; ++p) size += ExtraSize(*p);
    return size;
}

char16_t* WriteEscapedHtml(char16_t* out, std::u16string_view raw) {
    const char16_t* p = raw.data();
    const char16_t* end = p + raw.size();
    out = CopyPlainLanes(out, p, end);
    for (; p != end; ++p) {
        std::u16string_view entity = EntityFor(*p);
        if (entity.empty())
            *out++ = *p;
        else
            out = WriteEntity(out, entity);
    }
    return out;
}

void AppendEscapedHtml(std::u16string& text, std::u16string_view raw) {
    std::size_t start = text.size();
    text.resize(start + EscapedHtmlSize(raw));
    WriteEscapedHtml(text.data() + start, raw);
}

std::u16string EscapeHtml(std::u16string_view text) {
    std::u16string escaped;
    AppendEscapedHtml(escaped, text);
    return escaped;
}

}  // namespace tunedock
