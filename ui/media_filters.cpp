/*
 * Builds file dialog filters from the media-type table. Both forms gather the same patterns for a
 * kind and differ only in how these are joined and wrapped.
 */
#include "ui/media_filters.h"

#include <vector>

#include "platform/text.h"

namespace tunedock::ui {
namespace {

// "*.EXT" for every row of the kind, in table order.
std::vector<std::u16string> Patterns(MediaKind kind) {
    std::vector<std::u16string> patterns;
    for (const MediaType& type : MediaTypes())
        if (type.kind == kind) patterns.push_back(u"*." + FromAscii(type.extension));
    return patterns;
}

std::u16string Joined(const std::vector<std::u16string>& parts, std::u16string_view separator) {
    std::u16string text;
    for (const std::u16string& part : parts) {
        // Nothing precedes the first part, and an empty list gives an empty text.
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

}  // namespace

std::u16string MediaFilter(MediaKind kind, std::u16string_view label) {
    const std::vector<std::u16string> patterns = Patterns(kind);
    // The patterns appear twice: with commas in the text shown, with semicolons in the part that
    // selects files. A bar ends each part and a second one ends the list.
    return std::u16string(label) + u" (" + Joined(patterns, u", ") + u")|" + Joined(patterns, u";") +
           u"|All Files (*.*)|*.*||";
}

QString QtMediaFilter(MediaKind kind, const QString& label) {
    // Qt reads the patterns from the parentheses, separated by spaces.
    return label + QStringLiteral(" (") + QString::fromStdU16String(Joined(Patterns(kind), u" ")) + QLatin1Char(')');
}

}  // namespace tunedock::ui
