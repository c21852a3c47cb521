#include "output/html_escape.h"

#include <cstdint>

namespace tunedock {
namespace {

struct Entity {
    char16_t character;
    std::u16string_view text;
};

// Replacing these one after the other over the text, ampersand first, gives
// the same text as one pass that replaces each character by its entity.
constexpr Entity kEntities[] = {
    {u'&', u"&amp;"}, {u'"', u"&quot;"}, {u'\'', u"&#39;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"},
};
// Bit c set for each character c that has an entity; all lie below 64.
constexpr std::uint64_t EscapedMask() {
    std::uint64_t mask = 0;
    for (const Entity& entity : kEntities) mask |= std::uint64_t{1} << entity.character;
    return mask;
}
constexpr std::uint64_t kEscapedMask = EscapedMask();

bool HasEntity(char16_t c) { return c < 64 && (kEscapedMask >> c & 1) != 0; }

std::u16string_view EntityFor(char16_t c) {
    for (const Entity& entity : kEntities)
        if (entity.character == c) return entity.text;
    return {};
}

}  // namespace

void AppendEscapedHtml(std::u16string& text, std::u16string_view raw) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!HasEntity(raw[i])) continue;
        text.append(raw.substr(plain, i - plain));
        text.append(EntityFor(raw[i]));
        plain = i + 1;
    }
    text.append(raw.substr(plain));
}

std::u16string EscapeHtml(std::u16string_view text) {
    std::u16string escaped;
    escaped.reserve(text.size());
    AppendEscapedHtml(escaped, text);
    return escaped;
}

}  // namespace tunedock
