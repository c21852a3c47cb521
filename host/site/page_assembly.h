// The published page around a player, as a site designer writes it: the
// head text, one style element with the player's stylesheet and its
// breakpoint rules, the markup in the body, "$ID$" replaced everywhere.
#pragma once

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

struct PageOptions {
    std::string elementId = "tunedock1";
    std::string title = "Tunedock player";
};

// The whole HTML5 page. Breakpoint rules follow the stylesheet, widest first,
// each inside "@media (max-width: Wpx) {" ... "}".
std::string AssemblePage(const PlayerOutput& player, const PageOptions& options);

// Every "$ID$" of text replaced by the element id.
std::string ReplaceElementId(std::string text, const std::string& elementId);

// An id that works both as an HTML id and in a "#id" CSS selector:
// a letter, then letters, digits, "-" and "_".
bool IsUsableElementId(const std::string& id);

// Text for an HTML text node or attribute.
std::string EscapeText(const std::string& text);

}  // namespace tunedock::host
