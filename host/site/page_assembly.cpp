/*
 * Joins the pieces a player gives (head, css, breakpoint rules, script and html) into one HTML
 * page, putting the element id in place of the placeholder in each. The title is escaped once and
 * used in both head and body; the page content and the id go in as they are, so the id must be one
 * IsUsableElementId accepts.
 */
#include "host/site/page_assembly.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tunedock::host {
namespace {

constexpr const char* kPlaceholder = "$ID$";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool EndsWithNoCase(const std::string& text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    // Only the text's side is lowered, so ending must be given in lower case. The cast keeps bytes
    // above 0x7f from reaching tolower as negative values.
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// What the body holds before the player.
std::string BodyContent(const PageOptions& options, const std::string& title) {
    // The title arrives already escaped and must not be escaped again.
    if (!options.content) return "<main>\r\n<h1>" + title + "</h1>\r\n</main>\r\n";
    const std::string& content = *options.content;
    if (content.empty() || content.back() == '\n') return content;
    return content + "\r\n";
}

}  // namespace

std::string ReplaceElementId(std::string text, const std::string& elementId) {
    const std::string placeholder = kPlaceholder;
    // The search resumes after the inserted id, so an id holding the placeholder could not loop
    // for ever. With the id "p1", "#$ID$ a" matches at 1, becomes "#p1 a", and the search goes on
    // from 3.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + elementId.size()))
        text.replace(at, placeholder.size(), elementId);
    return text;
}

bool IsUsableElementId(const std::string& id) {
    // A letter must come first because the id also lands in CSS, where a plain identifier cannot
    // start with a digit.
    if (id.empty() || !IsAsciiLetter(id[0])) return false;
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_'; });
}

bool IsUsablePageName(const std::string& name) {
    // Refusing a leading dot also rules out a bare ".html", which the ending check alone would
    // accept.
    if (name.empty() || name[0] == '.') return false;
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    return EndsWithNoCase(name, ".html") || EndsWithNoCase(name, ".htm");
}

std::string EscapeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Single quotes pass unchanged, so the result suits element text and double-quoted
        // attributes, not single-quoted ones.
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string AssemblePage(const PlayerOutput& player, const PageOptions& options) {
    const std::string& id = options.elementId;
    std::vector<BreakpointRules> breakpoints = player.breakpoints;
    // Widest first, because a narrow screen matches several max-width rules and the later one wins
    // at equal specificity: at 400px both 800 and 480 apply, and 480 must come last. Equal widths
    // keep the player's order.
    std::stable_sort(breakpoints.begin(), breakpoints.end(),
                     [](const BreakpointRules& a, const BreakpointRules& b) { return a.width > b.width; });
    const std::string title = EscapeText(options.title);

    std::string page;
    page += "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n";
    page += "<meta charset=\"utf-8\">\r\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n";
    page += "<title>" + title + "</title>\r\n";
    // An empty inline icon keeps browsers from asking the server for favicon.ico.
    page += "<link rel=\"icon\" href=\"data:,\">\r\n";
    page += ReplaceElementId(player.head, id);
    page += "<style>\r\nbody { margin: 0; min-height: 100vh; font-family: sans-serif; background: #f3f3f6; }\r\n";
    page += "main { padding: 2rem; }\r\n";
    page += ReplaceElementId(player.css, id);
    for (const BreakpointRules& breakpoint : breakpoints)
        page += "@media (max-width: " + std::to_string(breakpoint.width) + "px) {\r\n" +
                ReplaceElementId(breakpoint.rules, id) + "}\r\n";
    page += "</style>\r\n";
    // The script sits in the head, before the player's elements exist, so it waits until the
    // document is parsed.
    if (!player.documentReadyScript.empty())
        page += "<script>\r\ndocument.addEventListener('DOMContentLoaded', function () {\r\n" +
                ReplaceElementId(player.documentReadyScript, id) + "\r\n});\r\n</script>\r\n";
    page += "</head>\r\n<body>\r\n" + BodyContent(options, title);
    page += ReplaceElementId(player.html, id);
    page += "</body>\r\n</html>\r\n";
    return page;
}

}  // namespace tunedock::host
