#include "output/stylesheet_rules.h"

#include <array>
#include <string_view>

#include "core/text_lines.h"

namespace tunedock {
namespace {

enum RuleForm {
    kOneLine,       // the whole rule on its line
    kBlock,         // selector line ("\n" where it takes two), one declaration a line, "}"
    kNarrowScreen,  // the media block holding kNarrowScreenRules
};

constexpr std::size_t kMostDeclarations = 12;

struct CssRule {
    RuleForm form;
    std::u16string_view selector;
    std::array<std::u16string_view, kMostDeclarations> declarations;  // the used ones first
};

// One row per rule, in stylesheet order.
constexpr CssRule kFixedRules[] = {
    {kOneLine, u"#$ID$ * { box-sizing: border-box; }", {}},
    {kBlock,
     u"#$ID$ {",
     {u"position: fixed;", u"inset: auto 0 0 0;", u"z-index: 9999;", u"background: var(--bg);",
      u"border-top: 1px solid var(--line);", u"box-shadow: var(--shadow);", u"backdrop-filter: blur(18px);",
      u"color: var(--text);"}},
    {kBlock,
     u"#$ID$ .playlist-panel {",
     {u"max-height: 360px;", u"overflow: hidden;", u"background: var(--panel);", u"border-top: 1px solid var(--line);",
      u"transform-origin: bottom;", u"transition: max-height .28s ease, opacity .2s ease;"}},
    {kBlock, u"#$ID$ .playlist-panel.is-hidden {", {u"max-height: 0;", u"opacity: 0;", u"pointer-events: none;"}},
    {kBlock,
     u"#$ID$ .playlist-header {",
     {u"max-width: 1220px;", u"margin: 0 auto;", u"padding: calc(var(--padding-v) * 0.85) var(--padding-h);",
      u"display: grid;", u"grid-template-columns: 1fr auto;", u"gap: 1rem;", u"align-items: center;",
      u"border-bottom: 1px solid var(--line);"}},
    {kBlock,
     u"#$ID$ .playlist-title {",
     {u"font-size: .82rem;", u"letter-spacing: .12em;", u"text-transform: uppercase;", u"color: var(--muted);",
      u"font-weight: 800;"}},
    {kBlock,
     u"#$ID$ .search {",
     {u"width: min(320px, 48vw);", u"border: 1px solid var(--line);", u"color: var(--text);",
      u"background: var(--panel-2);", u"border-radius: 999px;", u"padding: .65rem 1rem;", u"outline: none;"}},
    {kBlock,
     u"#$ID$ .track-list {",
     {u"max-width: 1220px;", u"margin: 0 auto;", u"padding: .45rem var(--padding-h) var(--padding-v);",
      u"overflow-y: auto;", u"max-height: 285px;"}},
    {kBlock,
     u"#$ID$ .track-row {",
     {u"width: 100%;", u"display: grid;", u"grid-template-columns: 54px minmax(0,1fr) auto;", u"gap: .85rem;",
      u"align-items: center;", u"padding: .55rem;", u"border: 0;", u"color: inherit;", u"background: transparent;",
      u"border-radius: max(0px, calc(var(--radius) - 2px));", u"cursor: pointer;", u"text-align: left;"}},
    {kBlock, u"#$ID$ .track-row:hover, #$ID$ .track-row.is-active {", {u"background: rgba(255,255,255,.07);"}},
    {kOneLine, u"#$ID$ .track-row.is-active .mini-title { color: var(--accent-2); }", {}},
    {kBlock,
     u"#$ID$ .track-row img {",
     {u"width: 54px;", u"height: 54px;", u"object-fit: cover;",
      u"border-radius: max(0px, calc(var(--radius) - 4px));"}},
    {kBlock,
     u"#$ID$ .mini-title {",
     {u"overflow: hidden;", u"white-space: nowrap;", u"text-overflow: ellipsis;", u"font-weight: 800;"}},
    {kBlock, u"#$ID$ .mini-meta {", {u"margin-top: .18rem;", u"color: var(--muted);", u"font-size: .86rem;"}},
    {kBlock,
     u"#$ID$ .chip {",
     {u"color: #151515;", u"background: var(--accent);", u"padding: .28rem .5rem;", u"border-radius: 999px;",
      u"font-size: .7rem;", u"font-weight: 900;", u"letter-spacing: .04em;", u"text-transform: uppercase;"}},
    {kBlock,
     u"#$ID$ .player {",
     {u"min-height: var(--player-height);", u"max-width: 1220px;", u"margin: 0 auto;",
      u"padding: var(--padding-v) var(--padding-h);", u"display: grid;",
      u"grid-template-columns: minmax(230px, 1.35fr) minmax(360px, 2fr) minmax(220px, .9fr);", u"gap: 1rem;",
      u"align-items: center;"}},
    {kBlock,
     u"#$ID$ .now-playing {",
     {u"display: grid;", u"grid-template-columns: var(--cover-size) minmax(0,1fr);", u"gap: .9rem;",
      u"align-items: center;", u"min-width: 0;"}},
    {kBlock,
     u"#$ID$ .cover-wrap {",
     {u"width: var(--cover-size);", u"height: var(--cover-size);", u"border-radius: var(--radius);",
      u"overflow: hidden;", u"background: var(--panel-2);", u"box-shadow: 0 14px 24px rgba(0,0,0,.28);",
      u"position: relative;"}},
    {kBlock, u"#$ID$ .cover {", {u"width: 100%;", u"height: 100%;", u"object-fit: cover;", u"display: block;"}},
    {kBlock,
     u"#$ID$ .song-title {",
     {u"font-weight: 900;", u"font-size: 1.05rem;", u"overflow: hidden;", u"text-overflow: ellipsis;",
      u"white-space: nowrap;"}},
    {kBlock,
     u"#$ID$ .song-artist {",
     {u"margin-top: .2rem;", u"color: var(--muted);", u"overflow: hidden;", u"text-overflow: ellipsis;",
      u"white-space: nowrap;"}},
    {kBlock,
     u"#$ID$ .eq {",
     {u"margin-top: .75rem;", u"display: flex;", u"height: 24px;", u"gap: 4px;", u"align-items: end;"}},
    {kBlock,
     u"#$ID$ .eq span {",
     {u"width: 4px;", u"height: 16%;", u"border-radius: 99px;",
      u"background: linear-gradient(var(--accent-2), var(--accent));",
      u"animation: $ID$-bounce .75s ease-in-out infinite alternate;", u"animation-play-state: paused;",
      u"opacity: .55;"}},
    {kBlock, u"#$ID$.is-playing .eq span {", {u"animation-play-state: running;", u"opacity: 1;"}},
    {kOneLine, u"#$ID$ .eq span:nth-child(2) { animation-delay: .1s; }", {}},
    {kOneLine, u"#$ID$ .eq span:nth-child(3) { animation-delay: .22s; }", {}},
    {kOneLine, u"#$ID$ .eq span:nth-child(4) { animation-delay: .06s; }", {}},
    {kOneLine, u"#$ID$ .eq span:nth-child(5) { animation-delay: .32s; }", {}},
    {kOneLine, u"#$ID$ .eq span:nth-child(6) { animation-delay: .15s; }", {}},
    {kOneLine, u"#$ID$ .eq span:nth-child(7) { animation-delay: .28s; }", {}},
    {kOneLine, u"#$ID$ .eq span:nth-child(8) { animation-delay: .02s; }", {}},
    {kOneLine, u"#$ID$ .eq span:nth-child(9) { animation-delay: .2s; }", {}},
    {kOneLine, u"#$ID$ .eq span:nth-child(10) { animation-delay: .38s; }", {}},
    {kBlock, u"@keyframes $ID$-bounce {", {u"from { height: 16%; }", u"to { height: 100%; }"}},
    {kBlock, u"#$ID$ .center-controls {", {u"display: grid;", u"gap: .75rem;", u"min-width: 0;"}},
    {kBlock,
     u"#$ID$ .buttons {",
     {u"display: flex;", u"align-items: center;", u"justify-content: center;", u"gap: .55rem;"}},
    {kBlock,
     u"#$ID$ .icon-btn {",
     {u"width: calc(var(--icon-size) * 2.1);", u"height: calc(var(--icon-size) * 2.1);", u"display: inline-grid;",
      u"place-items: center;", u"border: 1px solid var(--line);", u"border-radius: var(--btn-radius);",
      u"background: var(--panel-2);", u"color: var(--text);", u"cursor: pointer;",
      u"transition: transform .15s ease, background .15s ease, border-color .15s ease;", u"font-size: 1rem;",
      u"outline: none;"}},
    {kOneLine, u"#$ID$ .icon-btn svg { width: var(--icon-size); height: var(--icon-size); fill: currentColor; }", {}},
    {kBlock,
     u"#$ID$ .play-btn {",
     {u"width: calc(var(--icon-size) * 2.8);", u"height: calc(var(--icon-size) * 2.8);",
      u"border-radius: var(--btn-radius);", u"background: var(--accent);", u"color: #151515;",
      u"border-color: var(--accent);", u"box-shadow: 0 12px 26px rgba(244,184,63,.2);"}},
    {kOneLine,
     u"#$ID$ .play-btn svg { width: calc(var(--icon-size) * 1.35); height: calc(var(--icon-size) * 1.35); }",
     {}},
    {kBlock, u"#$ID$ .play-pause .pause,\n#$ID$.is-playing .play-pause .play {", {u"display: none;"}},
    {kBlock, u"#$ID$.is-playing .play-pause .pause {", {u"display: block;"}},
    {kBlock,
     u"#$ID$ .timeline {",
     {u"display: grid;", u"grid-template-columns: 48px minmax(0,1fr) 48px;", u"align-items: center;", u"gap: .7rem;",
      u"color: var(--muted);", u"font-size: .78rem;"}},
    {kBlock, u"#$ID$ input[type=\"range\"] {", {u"width: 100%;", u"accent-color: var(--accent);", u"cursor: pointer;"}},
    {kBlock, u"#$ID$ .side-controls {", {u"display: grid;", u"justify-items: end;", u"gap: .7rem;"}},
    {kBlock,
     u"#$ID$ .volume {",
     {u"width: 100%;", u"display: grid;", u"grid-template-columns: auto minmax(90px, 1fr);", u"align-items: center;",
      u"gap: .55rem;", u"color: var(--muted);", u"font-size: .9rem;"}},
    {kBlock,
     u"#$ID$ .volume-icon {",
     {u"display: inline-flex;", u"align-items: center;", u"justify-content: center;", u"cursor: pointer;"}},
    {kOneLine, u"#$ID$ .volume-icon svg { width: 18px; height: 18px; fill: currentColor; }", {}},
    {kOneLine, u"#$ID$ .volume-icon .icon-mute { display: none; }", {}},
    {kOneLine, u"#$ID$ .volume-icon.is-muted .icon-vol { display: none; }", {}},
    {kOneLine, u"#$ID$ .volume-icon.is-muted .icon-mute { display: block; }", {}},
    {kOneLine,
     u"#$ID$ .small-btn svg { width: 14px; height: 14px; fill: currentColor; vertical-align: middle; margin-right: "
     u"4px; }",
     {}},
    {kBlock,
     u"#$ID$ .extra-controls {",
     {u"display: flex;", u"gap: .5rem;", u"justify-content: flex-end;", u"flex-wrap: wrap;"}},
    {kBlock,
     u"#$ID$ .small-btn {",
     {u"display: inline-flex;", u"align-items: center;", u"gap: 4px;", u"border: 1px solid var(--line);",
      u"border-radius: var(--btn-radius);", u"background: var(--panel-2);", u"color: var(--text);",
      u"padding: .55rem .75rem;", u"cursor: pointer;", u"font-weight: 800;", u"font-size: .78rem;", u"outline: none;"}},
    {kBlock,
     u"#$ID$ .small-btn:hover, #$ID$ .small-btn.is-on {",
     {u"background: var(--accent);", u"color: #151515;", u"border-color: var(--accent);"}},
    {kNarrowScreen, u"@media (max-width: 768px) {", {}},
};

// Inside the media block of the last fixed rule.
constexpr CssRule kNarrowScreenRules[] = {
    {kBlock, u"#$ID$ .player {", {u"grid-template-columns: 1fr;", u"gap: .75rem;"}},
    {kBlock, u"#$ID$ .side-controls {", {u"justify-items: center;", u"width: 100%;"}},
    {kBlock, u"#$ID$ .extra-controls {", {u"justify-content: center;"}},
};

void AppendSelector(std::u16string& css, int indent, std::u16string_view selector) {
    std::size_t lineEnd;
    while ((lineEnd = selector.find(u'\n')) != std::u16string_view::npos) {
        AppendLine(css, indent, {selector.substr(0, lineEnd)});
        selector.remove_prefix(lineEnd + 1);
    }
    AppendLine(css, indent, {selector});
}

void AppendBlock(std::u16string& css, int indent, const CssRule& rule) {
    AppendSelector(css, indent, rule.selector);
    for (std::u16string_view declaration : rule.declarations)
        if (!declaration.empty()) AppendLine(css, indent + 2, {declaration});
    AppendLine(css, indent, {u"}"});
}

void AppendRule(std::u16string& css, const CssRule& rule) {
    switch (rule.form) {
        case kOneLine:
            AppendLine(css, 0, {rule.selector});
            break;
        case kBlock:
            AppendBlock(css, 0, rule);
            break;
        case kNarrowScreen:
            AppendLine(css, 0, {rule.selector});
            for (const CssRule& nested : kNarrowScreenRules) AppendBlock(css, 2, nested);
            AppendLine(css, 0, {u"}"});
            break;
    }
}

}  // namespace

void AppendFixedRules(std::u16string& css) {
    for (const CssRule& rule : kFixedRules) AppendRule(css, rule);
}

}  // namespace tunedock
