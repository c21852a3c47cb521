#include "icons/json_tokenizer.h"

#include <cstring>
#include <limits>

namespace tunedock {
namespace {

// The tokenizer's per-character helpers, kept in its loop.
#define TUNEDOCK_HOT inline __attribute__((always_inline))

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool EndsPrimitive(char16_t c) {
    return c == u'\t' || c == u'\r' || c == u'\n' || c == u' ' || c == u',' || c == u']' || c == u'}';
}

// Four UTF-16 units at a time: whether any of them is zero, or equals a given unit.
constexpr std::uint64_t kLowBits = 0x0001000100010001u;
constexpr std::uint64_t kHighBits = 0x8000800080008000u;
constexpr bool HasZeroUnit(std::uint64_t units) { return ((units - kLowBits) & ~units & kHighBits) != 0; }
constexpr bool HasUnit(std::uint64_t units, char16_t unit) { return HasZeroUnit(units ^ (kLowBits * unit)); }

std::uint64_t FourUnits(const char16_t* at) {
    std::uint64_t units;
    std::memcpy(&units, at, sizeof units);
    return units;
}

// The text's length up to its first zero character.
std::size_t LengthToFirstZero(std::u16string_view text) {
    std::size_t i = 0;
    while (i + 4 <= text.size() && !HasZeroUnit(FourUnits(text.data() + i))) i += 4;
    while (i < text.size() && text[i] != 0) ++i;
    return i;
}

// The first quotation mark or backslash at or after from, or the text's end.
TUNEDOCK_HOT std::size_t NextQuoteOrBackslash(std::u16string_view text, std::size_t from) {
    std::size_t i = from;
    while (i + 4 <= text.size()) {
        std::uint64_t units = FourUnits(text.data() + i);
        if (HasUnit(units, u'"') || HasUnit(units, u'\\')) break;
        i += 4;
    }
    while (i < text.size() && text[i] != u'"' && text[i] != u'\\') ++i;
    return i;
}

// Typical JSON makes a token per eight characters or more; reserving that
// much spares most regrowth without holding more than the text's size.
constexpr std::size_t kCharactersPerToken = 8;

class Tokenizer {
public:
    Tokenizer(std::u16string_view text, std::vector<CJsonToken>& tokens) : m_text(text), m_tokens(tokens) {}

    int Run() {
        m_tokens.clear();
        m_tokens.reserve(m_text.size() / kCharactersPerToken);
        m_skip.reserve(m_text.size() / kCharactersPerToken);
        const std::size_t length = m_text.size();
        bool inComment = false;
        for (std::size_t p = 0; p < length; ++p) {
            char16_t c = m_text[p];
            if (inComment) {
                if (c == u'\r' || c == u'\n') inComment = false;
                continue;
            }
            int result = kJsonOk;
            switch (c) {
                case u'{':
                case u'[':
                    Open(c == u'{' ? kJsonObject : kJsonArray, p);
                    break;
                case u'}':
                case u']':
                    result = Close(c == u'}' ? kJsonObject : kJsonArray, p);
                    break;
                case u'"':
                    result = String(p);
                    if (result == kJsonOk && p == length) return Finish();  // unterminated: dropped
                    break;
                case u'\t':
                case u'\r':
                case u'\n':
                case u' ':
                    break;
                case u':':
                    m_super = Last();
                    break;
                case u',':
                    if (m_super != -1 && !IsContainer(m_super)) m_super = m_tokens[m_super].parent;
                    break;
                case u'/':
                    inComment = true;
                    break;
                default:
                    result = Primitive(p);
                    break;
            }
            if (result != kJsonOk) return result;
        }
        return Finish();
    }

private:
    std::int32_t Last() const { return static_cast<std::int32_t>(m_tokens.size()) - 1; }
    bool IsContainer(std::int32_t t) const { return m_tokens[t].type == kJsonObject || m_tokens[t].type == kJsonArray; }
    static std::int32_t Index(std::size_t p) { return static_cast<std::int32_t>(p); }

    TUNEDOCK_HOT void Add(std::int32_t type, std::size_t start, std::int32_t end) {
        if (m_super != -1) ++m_tokens[m_super].size;
        m_tokens.push_back({type, Index(start), end, 0, m_super});
        m_skip.push_back(m_super);
    }

    void Open(std::int32_t type, std::size_t p) {
        Add(type, p, -1);
        m_super = Last();
        ++m_open;
    }

    // A token the closing walk passes on its way up: closed, with a parent.
    bool Passes(std::int32_t t) const { return m_tokens[t].end != -1 && m_skip[t] != -1; }

    // From the last token up through closed tokens to the first open one, or
    // to a closed token without a parent. Tokens close but never reopen, so
    // each visited token may point straight at the answer: the walk costs
    // amortised logarithmic time instead of one step per enclosing level.
    std::int32_t ClimbFromLast() {
        std::int32_t found = Last();
        while (Passes(found)) found = m_skip[found];
        for (std::int32_t t = Last(); t != found;) {
            std::int32_t next = m_skip[t];
            m_skip[t] = found;
            t = next;
        }
        return found;
    }

    int Close(std::int32_t type, std::size_t p) {
        if (m_tokens.empty()) return kJsonInvalid;
        std::int32_t t = ClimbFromLast();
        CJsonToken& token = m_tokens[t];
        if (token.end == -1) {
            if (token.type != type) return kJsonInvalid;
            token.end = Index(p + 1);
            m_super = token.parent;
            --m_open;
            return kJsonOk;
        }
        // A closed token at the top: only a bracket of its own kind with something still current passes.
        return token.type != type || m_super == -1 ? kJsonInvalid : kJsonOk;
    }

    // On return p is the closing quote, or the text's length when the string never ends.
    int String(std::size_t& p) {
        const std::size_t start = p + 1;
        const std::size_t length = m_text.size();
        for (p = NextQuoteOrBackslash(m_text, start); p < length; p = NextQuoteOrBackslash(m_text, p + 1)) {
            if (m_text[p] == u'"') {
                Add(kJsonString, start, Index(p));
                return kJsonOk;
            }
            if (p + 1 >= length) continue;  // a backslash at the very end is an ordinary character
            switch (m_text[++p]) {
                case u'"':
                case u'/':
                case u'\\':
                case u'b':
                case u'f':
                case u'n':
                case u'r':
                case u't':
                    break;
                case u'u': {
                    std::size_t digit = p + 1;
                    for (int i = 0; i < 4 && digit < length; ++i, ++digit)
                        if (!IsHexDigit(m_text[digit])) return kJsonInvalid;
                    p = digit - 1;
                    break;
                }
                default:
                    return kJsonInvalid;
            }
        }
        p = length;
        return kJsonOk;
    }

    // On return p is the primitive's last character; the one after it is read next.
    int Primitive(std::size_t& p) {
        const std::size_t start = p;
        for (; p < m_text.size() && !EndsPrimitive(m_text[p]); ++p)
            if (m_text[p] < 0x20 || m_text[p] > 0x7E) return kJsonInvalid;
        Add(kJsonPrimitive, start, Index(p));
        --p;
        return kJsonOk;
    }

    int Finish() const { return m_open == 0 ? kJsonOk : kJsonIncomplete; }

    std::u16string_view m_text;
    std::vector<CJsonToken>& m_tokens;
    // Per token: the next token the closing walk goes to from it (at first its parent).
    std::vector<std::int32_t> m_skip;
    std::int32_t m_super = -1;  // the current enclosing token
    std::int64_t m_open = 0;    // objects and arrays not yet closed
};

}  // namespace

int TokenizeJson(std::u16string_view text, std::vector<CJsonToken>& tokens) {
    text = text.substr(0, LengthToFirstZero(text));
    tokens.clear();
    // Token positions are 32-bit, as the token fields are.
    if (text.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return kJsonInvalid;
    return Tokenizer(text, tokens).Run();
}

}  // namespace tunedock
