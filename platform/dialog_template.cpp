// Tunedock dialog template text (UTF-8 lines): a "tunedock-dialog 1" header,
// then "dialog", "font", "control" and "item" lines; "#" starts a comment.
#include "platform/dialog_template.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "platform/text.h"

namespace tunedock {
namespace {

constexpr std::size_t kMaxTemplateBytes = std::size_t{256} * 1024;
constexpr std::size_t kMaxLineBytes = 2048;
// Counted in UTF-16 units, so a character that needs a surrogate pair counts as two.
constexpr std::size_t kMaxTextUnits = 255;
constexpr std::size_t kMaxControls = 1024;
constexpr std::size_t kMaxItems = 256;
constexpr int kMaxDialogUnits = 32767;
constexpr int kMaxControlId = 65535;
constexpr int kMaxFontPoints = 72;

// One word of the template language and the value it stands for; control kinds use it as well as
// the style flags.
template <typename Flag>
struct FlagName {
    std::string_view name;
    Flag flag;
};

const FlagName<DialogStyle> kDialogStyles[] = {
    {"child", kStyleChild},     {"popup", kStylePopup},           {"caption", kStyleCaption},
    {"sysmenu", kStyleSysMenu}, {"modalframe", kStyleModalFrame},
};

const FlagName<ControlStyle> kControlStyles[] = {
    {"tabstop", kTabStop},
    {"group", kGroup},
    {"border", kBorder},
    {"vscroll", kVScroll},
    {"autohscroll", kAutoHScroll},
    {"default", kDefaultButton},
    {"dropdownlist", kDropDownList},
    {"sort", kSort},
    {"ownerdrawvariable", kOwnerDrawVariable},
    {"hasstrings", kHasStrings},
    {"report", kReport},
    {"showselalways", kShowSelAlways},
    {"nosortheader", kNoSortHeader},
    {"alignright", kAlignRight},
    {"autobuddy", kAutoBuddy},
    {"setbuddyint", kSetBuddyInt},
    {"arrowkeys", kArrowKeys},
    {"nothousands", kNoThousands},
};

const FlagName<ControlKind> kControlKinds[] = {
    {"label", ControlKind::kLabel},       {"edit", ControlKind::kEdit},         {"button", ControlKind::kButton},
    {"groupbox", ControlKind::kGroupBox}, {"combobox", ControlKind::kComboBox}, {"listview", ControlKind::kListView},
    {"spin", ControlKind::kSpin},         {"checkbox", ControlKind::kCheckBox},
};

// The quoted mark keeps a text apart from a bare word with the same letters, and lets an empty
// text "" still count as a token.
struct Token {
    std::string text;
    bool quoted = false;
};

// Bare words and double-quoted texts with \" and \\ as their only escapes.
bool SplitTokens(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            // Starts after the opening quote and stops on the closing one. Running out of line
            // first is an error, so a text cannot span lines.
            for (++i;; ++i) {
                if (i >= line.size()) {
                    error = "unterminated text";
                    return false;
                }
                if (line[i] == '"') break;
                if (line[i] == '\\') {
                    if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                        error = "unknown escape in text";
                        return false;
                    }
                    // Steps onto the escaped character, which is then added as plain text and
                    // cannot end the token.
                    ++i;
                }
                token.text += line[i];
            }
            ++i;
            // A closing quote must be followed by a blank or the line's end: "a"b is refused. A
            // quote inside a bare word, as in a"b, is an ordinary character.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                error = "text runs into the next word";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// Accepts bare decimal digits with an optional minus, within low and high inclusive. The limit of
// 7 characters is checked before converting, so the value stays at or below 9999999 and cannot
// overflow an int. A plus sign is refused; leading zeros are not, so 007 reads as 7.
std::optional<int> ParseNumber(const Token& token, int low, int high) {
    if (token.quoted || token.text.empty() || token.text.size() > 7) return std::nullopt;
    std::string_view digits = token.text;
    bool negative = digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    if (negative) value = -value;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// UTF-8 that survives the round trip unchanged is well formed.
bool ParseText(const Token& token, std::u16string& text, std::string& error) {
    // Captions, font faces and items must be quoted, even when they are a single word or empty.
    if (!token.quoted) {
        error = "expected a quoted text, found '" + token.text + "'";
        return false;
    }
    text = FromUtf8(token.text);
    if (ToUtf8(text) != token.text) {
        error = "text is not UTF-8";
        return false;
    }
    if (text.size() > kMaxTextUnits) {
        error = "text is longer than " + std::to_string(kMaxTextUnits) + " characters";
        return false;
    }
    return true;
}

// Gives a pointer into the table, or null for an unknown word. The match is case-sensitive, and a
// quoted word matches nothing. Callers passing a plain array must name Flag themselves, since it
// cannot be deduced through the span.
template <typename Flag>
const Flag* FindName(std::span<const FlagName<Flag>> names, const Token& token) {
    if (token.quoted) return nullptr;
    for (const auto& entry : names)
        if (entry.name == token.text) return &entry.flag;
    return nullptr;
}

// Adds each named flag to the bits already in style, so repeating a word changes nothing and no
// words leave it as it was. For "popup caption" the result is 2 | 4 = 6. On failure the flags
// before the unknown word stay set.
template <typename Flag>
bool ParseFlags(std::span<const Token> tokens, std::span<const FlagName<Flag>> names, std::uint32_t& style,
                std::string& error) {
    for (const Token& token : tokens) {
        const Flag* flag = FindName(names, token);
        if (!flag) {
            error = "unknown style '" + token.text + "'";
            return false;
        }
        style |= *flag;
    }
    return true;
}

// Fills the dialog line by line and remembers which lines have come, so that order can be
// enforced: header, dialog, font, then controls with their items. It writes into the caller's
// object as it goes; after a failure that object may be half filled, and ReadDialogTemplate clears
// it.
class TemplateReader {
public:
    explicit TemplateReader(DialogTemplate& dialog) : m_dialog(dialog) {}

    // Needs at least one token, which ReadDialogTemplate ensures by skipping blank lines.
    bool ReadLine(std::span<const Token> tokens, std::string& error) {
        const std::string& keyword = tokens[0].text;
        if (tokens[0].quoted) {
            error = "a line starts with a keyword";
            return false;
        }
        // Until the header has been read, any line is taken for it, so nothing but blank lines and
        // comments can come before. A second header later falls through to the unknown keyword
        // error.
        if (!m_sawHeader) return ReadHeader(tokens, error);
        if (keyword == "dialog") return ReadDialog(tokens, error);
        if (keyword == "font") return ReadFont(tokens, error);
        if (keyword == "control") return ReadControl(tokens, error);
        if (keyword == "item") return ReadItem(tokens, error);
        error = "unknown keyword '" + keyword + "'";
        return false;
    }

    // Names the first missing part in file order. A template without controls is complete.
    bool Finish(std::string& error) const {
        if (!m_sawHeader)
            error = "empty template";
        else if (!m_sawDialog)
            error = "no dialog line";
        else if (!m_sawFont)
            error = "no font line";
        else
            return true;
        return false;
    }

private:
    bool ReadHeader(std::span<const Token> tokens, std::string& error) {
        if (tokens.size() != 2 || tokens[0].text != "tunedock-dialog" || tokens[1].quoted) {
            error = "not a dialog template (expected \"tunedock-dialog 1\")";
            return false;
        }
        // Compared as text rather than as a number, so "01" is refused.
        if (tokens[1].text != "1") {
            error = "unsupported template version " + tokens[1].text;
            return false;
        }
        m_sawHeader = true;
        return true;
    }

    bool ReadDialog(std::span<const Token> tokens, std::string& error) {
        if (m_sawDialog) {
            error = "a second dialog line";
            return false;
        }
        if (tokens.size() < 5) {
            error = "dialog needs an id, a caption, a width and a height";
            return false;
        }
        auto id = ParseNumber(tokens[1], 0, kMaxControlId);
        auto width = ParseNumber(tokens[3], 1, kMaxDialogUnits);
        auto height = ParseNumber(tokens[4], 1, kMaxDialogUnits);
        if (!id || !width || !height) {
            error = "dialog id or size out of range";
            return false;
        }
        if (!ParseText(tokens[2], m_dialog.caption, error)) return false;
        // With exactly five tokens the subspan is empty and the style stays 0.
        if (!ParseFlags<DialogStyle>(tokens.subspan(5), kDialogStyles, m_dialog.style, error)) return false;
        m_dialog.id = *id;
        m_dialog.width = *width;
        m_dialog.height = *height;
        // Set only once the whole line has been accepted, since ReadFont relies on it.
        m_sawDialog = true;
        return true;
    }

    bool ReadFont(std::span<const Token> tokens, std::string& error) {
        // Because controls require the font line, this order also guarantees a dialog line before
        // the first control.
        if (!m_sawDialog || m_sawFont || !m_dialog.controls.empty()) {
            error = "font comes once, after the dialog line and before the controls";
            return false;
        }
        if (tokens.size() != 3) {
            error = "font needs a size in points and a face name";
            return false;
        }
        auto points = ParseNumber(tokens[1], 1, kMaxFontPoints);
        if (!points) {
            error = "font size out of range";
            return false;
        }
        if (!ParseText(tokens[2], m_dialog.fontFace, error)) return false;
        m_dialog.fontPoints = *points;
        m_sawFont = true;
        return true;
    }

    // For example, control 101 edit "" 7 20 120 14 tabstop border gives the rectangle 7, 20, 120,
    // 14 and the style 1 | 4 = 5.
    bool ReadControl(std::span<const Token> tokens, std::string& error) {
        if (!m_sawFont) {
            error = "control before the dialog and font lines";
            return false;
        }
        if (m_dialog.controls.size() >= kMaxControls) {
            error = "more than " + std::to_string(kMaxControls) + " controls";
            return false;
        }
        if (tokens.size() < 8) {
            error = "control needs an id, a kind, a caption and x, y, width, height";
            return false;
        }
        DialogControl control;
        // The range starts at -1, so the shared static id passes along with 0 and up.
        auto id = ParseNumber(tokens[1], kStaticControlId, kMaxControlId);
        if (!id) {
            error = "control id '" + tokens[1].text + "' out of range";
            return false;
        }
        // The insertion both records the id and reports whether it was already there. Static
        // controls are left out, so many can share -1.
        if (*id != kStaticControlId && !m_ids.insert(*id).second) {
            error = "control id " + tokens[1].text + " is used twice";
            return false;
        }
        const ControlKind* kind = FindName<ControlKind>(kControlKinds, tokens[2]);
        if (!kind) {
            error = "unknown control kind '" + tokens[2].text + "'";
            return false;
        }
        if (!ParseText(tokens[3], control.caption, error)) return false;
        // Follows the order of the numbers on the line, tokens 4 to 7.
        int* edges[] = {&control.rect.x, &control.rect.y, &control.rect.width, &control.rect.height};
        for (int i = 0; i < 4; ++i) {
            // Zero is allowed for width and height too, unlike the dialog's own size; negative
            // values are not.
            auto value = ParseNumber(tokens[4 + static_cast<std::size_t>(i)], 0, kMaxDialogUnits);
            if (!value) {
                error = "control position out of range";
                return false;
            }
            *edges[i] = *value;
        }
        if (!ParseFlags<ControlStyle>(tokens.subspan(8), kControlStyles, control.style, error)) return false;
        control.id = *id;
        control.kind = *kind;
        // Added only when the line is fully read. The order of the lines becomes the tab order.
        m_dialog.controls.push_back(std::move(control));
        return true;
    }

    bool ReadItem(std::span<const Token> tokens, std::string& error) {
        // An item belongs to the latest control, so a combo box's items must come before the next
        // control line.
        if (m_dialog.controls.empty() || m_dialog.controls.back().kind != ControlKind::kComboBox) {
            error = "item follows a combobox control";
            return false;
        }
        std::vector<std::u16string>& items = m_dialog.controls.back().items;
        if (tokens.size() != 2) {
            error = "item needs one text";
            return false;
        }
        if (items.size() >= kMaxItems) {
            error = "more than " + std::to_string(kMaxItems) + " items";
            return false;
        }
        std::u16string text;
        if (!ParseText(tokens[1], text, error)) return false;
        items.push_back(std::move(text));
        return true;
    }

    DialogTemplate& m_dialog;
    // Ids used so far, without the static one.
    std::set<int> m_ids;
    bool m_sawHeader = false;
    bool m_sawDialog = false;
    bool m_sawFont = false;
};

}  // namespace

// The dialog is reset at the start and again on failure, so the caller gets either a whole
// template or an empty one. On success error is not written.
bool ReadDialogTemplate(std::span<const std::uint8_t> bytes, DialogTemplate& dialog, std::string& error) {
    dialog = DialogTemplate();
    if (bytes.size() > kMaxTemplateBytes) {
        error = "template is larger than " + std::to_string(kMaxTemplateBytes) + " bytes";
        return false;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    TemplateReader reader(dialog);
    // Blank and comment lines count too, so the number in a message is the line's place in the
    // file.
    int lineNumber = 0;
    std::string problem;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line feed takes all that is left, which ends the loop. A final
        // line feed adds no empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Removes one carriage return so that CRLF files read like LF files; any other in the line
        // is refused below.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<Token> tokens;
        if (line.size() > kMaxLineBytes) {
            problem = "line is longer than " + std::to_string(kMaxLineBytes) + " bytes";
        } else if (std::any_of(line.begin(), line.end(), [](char c) { return c == '\0' || c == '\r'; })) {
            problem = "control character in line";
        } else if (SplitTokens(line, tokens, problem) &&
                   (tokens.empty() || (!tokens[0].quoted && tokens[0].text.starts_with('#')) ||
                    reader.ReadLine(tokens, problem))) {
            // Reached for blank lines, comments and lines the reader accepted. A comment is known
            // by its first token, after splitting, so its quoted words must be well formed too; a
            // "#" further along a line is an ordinary word.
            continue;
        }
        dialog = DialogTemplate();
        error = "line " + std::to_string(lineNumber) + ": " + problem;
        return false;
    }
    // Missing parts show only after the last line, so these messages carry no line number.
    if (!reader.Finish(error)) {
        dialog = DialogTemplate();
        return false;
    }
    return true;
}

}  // namespace tunedock
