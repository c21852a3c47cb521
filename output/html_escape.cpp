#include "output/html_escape.h"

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
constexpr char16_t kHighestEscaped = u'>';

std::u16string_view EntityFor(char16_t c) {
    if (c > kHighestEscaped) return {};
    for (const Entity& entity : kEntities)
        if (entity.character == c) return entity.text;
    return {};
}

}  // namespace

void AppendEscapedHtml(std::u16string& text, std::u16string_view raw) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        std::u16string_view entity = EntityFor(raw[i]);
        if (entity.empty()) continue;
        text.append(raw.substr(plain, i - plain));
        text.append(entity);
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
