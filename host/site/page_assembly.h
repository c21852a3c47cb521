// The published page around a player, as a site designer writes it: the
// head text, one style element with the player's stylesheet and its
// breakpoint rules, the markup in the body, "$ID$" replaced everywhere.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tunedock::host {

struct BreakpointRules {
    int width = 0;      // pixels
    std::string rules;  // what the player answers for that width
};

// What one player gives for a page, as UTF-8 text.
struct PlayerOutput {
    std::string head;
    std::string css;
    std::vector<BreakpointRules> breakpoints;
    std::string html;
    std::string documentReadyScript;
};

// One page of the site. Every page of one publish carries the same player
// under the same element id.
struct PageOptions {
    std::string elementId = "tunedock1";
    std::string title = "Tunedock player";
    std::string fileName = "index.html";  // in the site's own folder
    // The page's own HTML, placed in the body before the player; without it
    // a main landmark holding the title as its heading.
    std::optional<std::string> content = std::nullopt;
};

// The whole HTML5 page. Breakpoint rules follow the stylesheet, widest first,
// each inside "@media (max-width: Wpx) {" ... "}".
std::string AssemblePage(const PlayerOutput& player, const PageOptions& options);

// Every "$ID$" of text replaced by the element id.
std::string ReplaceElementId(std::string text, const std::string& elementId);

// An id that works both as an HTML id and in a "#id" CSS selector:
// a letter, then letters, digits, "-" and "_".
bool IsUsableElementId(const std::string& id);

// A page's file name: a plain name in the site's folder (no folder part, not
// hidden, no control character) ending in ".html" or ".htm", in any case.
bool IsUsablePageName(const std::string& name);

// Text for an HTML text node or attribute.
std::string EscapeText(const std::string& text);

}  // namespace tunedock::host
