#include "output/stylesheet_rules.h"

#include <array>
#include <span>
#include <string_view>

#include "core/text_lines.h"

namespace tunedock {
namespace {

enum RuleForm {
    kOneLine,  // the whole rule on its line
    kBlock,    // selector line ("\n" where it takes two), one declaration a line, "}"
    kMedia,    // a media block holding the rules of its row's nested table
};

constexpr std::size_t kMostDeclarations = 16;

struct CssRule {
    RuleForm form;
    std::u16string_view selector;
    std::array<std::u16string_view, kMostDeclarations> declarations;  // the used ones first
    std::span<const CssRule> nested = {};
};

// From 641 to 1100 px the now-playing block and the side controls share the
// first row and the transport takes the whole second row.
constexpr CssRule kMediumScreenRules[] = {
    {kBlock,
     u"#$ID$ .player {",
     {u"grid-template-columns: minmax(0,1fr) auto;", u"grid-template-areas: \"now side\" \"center center\";"}},
    {kOneLine, u"#$ID$ .now-playing { grid-area: now; }", {}},
    {kOneLine, u"#$ID$ .center-controls { grid-area: center; }", {}},
    {kOneLine, u"#$ID$ .side-controls { grid-area: side; }", {}},
};

// Phones: cover, title and transport on one row, the time line on the next,
// volume and icon-only switches on the last, so the closed bar stays short.
constexpr CssRule kNarrowScreenRules[] = {
    {kBlock,
     u"#$ID$ .player {",
     {u"grid-template-columns: minmax(0,1fr) auto;",
      u"grid-template-areas: \"now buttons\" \"time time\" \"side side\";", u"gap: .45rem .6rem;",
      u"padding: calc(var(--padding-v) * .6) calc(var(--padding-h) * .6);", u"min-height: 0;"}},
    {kOneLine, u"#$ID$ .center-controls { display: contents; }", {}},
    {kOneLine, u"#$ID$ .buttons { grid-area: buttons; gap: .35rem; }", {}},
    {kBlock,
     u"#$ID$ .timeline {",
     {u"grid-area: time;", u"grid-template-columns: 40px minmax(0,1fr) 40px;", u"gap: .5rem;"}},
    {kBlock,
     u"#$ID$ .side-controls {",
     {u"display: flex;", u"align-items: center;", u"justify-content: space-between;", u"gap: .5rem;"}},
    {kBlock,
     u"#$ID$ .volume {",
     {u"width: auto;", u"flex: 1 1 auto;", u"max-width: 200px;", u"grid-template-columns: auto minmax(60px, 1fr);"}},
    {kOneLine, u"#$ID$ .extra-controls { flex-wrap: nowrap; gap: .35rem; }", {}},
    {kOneLine, u"#$ID$ .small-btn { padding: .5rem .6rem; }", {}},
    {kOneLine, u"#$ID$ .small-btn svg { margin-right: 0; }", {}},
    {kBlock,
     u"#$ID$ .small-btn .label-box {",
     {u"position: absolute;", u"width: 1px;", u"height: 1px;", u"overflow: hidden;", u"clip-path: inset(50%);",
      u"white-space: nowrap;"}},
    {kOneLine, u"#$ID$ .now-playing { grid-template-columns: 44px minmax(0,1fr); gap: .6rem; }", {}},
    {kOneLine, u"#$ID$ .cover-wrap { width: 44px; height: 44px; }", {}},
    {kOneLine, u"#$ID$ .song-title { font-size: .95rem; }", {}},
    {kOneLine, u"#$ID$ .song-artist { margin-top: 0; font-size: .85rem; }", {}},
    {kOneLine, u"#$ID$ .eq { margin-top: .3rem; height: 10px; gap: 3px; }", {}},
    {kOneLine, u"#$ID$ .eq span { width: 3px; }", {}},
    {kOneLine, u"#$ID$ .icon-btn { width: calc(var(--icon-size) * 1.8); height: calc(var(--icon-size) * 1.8); }", {}},
    {kOneLine, u"#$ID$ .play-btn { width: calc(var(--icon-size) * 2.3); height: calc(var(--icon-size) * 2.3); }", {}},
    {kBlock,
     u"#$ID$ .playlist-header {",
     {u"grid-template-columns: minmax(0,1fr) auto;", u"gap: .6rem;", u"padding: .6rem calc(var(--padding-h) * .6);"}},
    {kOneLine, u"#$ID$ .search { width: min(220px, 52vw); }", {}},
    {kOneLine, u"#$ID$ .track-list { padding: .3rem calc(var(--padding-h) * .6) .6rem; }", {}},
    {kOneLine, u"#$ID$ .track-row { grid-template-columns: 40px minmax(0,1fr) auto; gap: .6rem; padding: .4rem; }", {}},
    {kOneLine, u"#$ID$ .track-row img { width: 40px; height: 40px; }", {}},
};

// Hover looks only where the pointer can hover, so they never stick on touch.
constexpr CssRule kHoverRules[] = {
    {kBlock,
     u"#$ID$ .small-btn:not(.is-on):hover,\n#$ID$ .icon-btn:not(.play-btn):hover,\n#$ID$ .volume-icon:hover {",
     {u"border-color: var(--accent);", u"color: var(--accent-2);"}},
    {kOneLine, u"#$ID$ .play-btn:hover { filter: brightness(1.08); }", {}},
    {kOneLine, u"#$ID$ .track-row:hover { background: rgba(255,255,255,.05); }", {}},
};

// Still bars, and a panel that fades in place instead of sliding.
constexpr CssRule kReducedMotionRules[] = {
    {kOneLine, u"#$ID$ .playlist-panel { transition: opacity .15s linear; }", {}},
    {kOneLine, u"#$ID$ .playlist-panel.is-hidden { transition: opacity .15s linear, visibility 0s linear .15s; }", {}},
    {kOneLine, u"#$ID$ .eq span { animation: none; }", {}},
    {kOneLine, u"#$ID$ .icon-btn, #$ID$ .small-btn { transition: none; }", {}},
};

// One row per rule, in stylesheet order.
constexpr CssRule kFixedRules[] = {
    {kOneLine, u"#$ID$ * { box-sizing: border-box; }", {}},
    {kBlock,
     u"#$ID$ {",
     {u"position: fixed;", u"inset: auto 0 0 0;", u"z-index: 9999;", u"background: var(--bg);",
      u"border-top: 1px solid var(--line);", u"box-shadow: var(--shadow);", u"backdrop-filter: blur(18px);",
      u"color: var(--text);", u"line-height: 1.3;"}},
    {kOneLine, u"#$ID$ button, #$ID$ input { font: inherit; color: inherit; letter-spacing: inherit; margin: 0; }", {}},
    {kBlock,
     u"#$ID$ .visually-hidden {",
     {u"position: absolute;", u"width: 1px;", u"height: 1px;", u"margin: -1px;", u"padding: 0;", u"overflow: hidden;",
      u"clip-path: inset(50%);", u"white-space: nowrap;", u"border: 0;"}},
    {kBlock,
     u"#$ID$ .playlist-panel {",
     {u"max-height: 360px;", u"overflow: hidden;", u"background: var(--panel);", u"border-top: 1px solid var(--line);",
      u"transform-origin: bottom;", u"transition: max-height .28s ease, opacity .2s ease;"}},
    {kBlock,
     u"#$ID$ .playlist-panel.is-hidden {",
     {u"max-height: 0;", u"opacity: 0;", u"pointer-events: none;", u"visibility: hidden;",
      u"transition: max-height .28s ease, opacity .2s ease, visibility 0s linear .28s;"}},
    {kBlock,
     u"#$ID$ .playlist-header {",
     {u"max-width: 1220px;", u"margin: 0 auto;", u"padding: calc(var(--padding-v) * 0.85) var(--padding-h);",
      u"display: grid;", u"grid-template-columns: 1fr auto;", u"gap: 1rem;", u"align-items: center;",
      u"border-bottom: 1px solid var(--line);"}},
    {kBlock,
     u"#$ID$ .playlist-title {",
     {u"margin: 0;", u"font-size: .82rem;", u"letter-spacing: .12em;", u"text-transform: uppercase;",
      u"color: var(--muted);", u"font-weight: 800;"}},
    {kBlock,
     u"#$ID$ .search {",
     {u"width: min(320px, 48vw);", u"border: 1px solid var(--line);", u"color: var(--text);",
      u"background: var(--panel-2);", u"border-radius: 999px;", u"padding: .65rem 1rem;"}},
    {kOneLine, u"#$ID$ .search::placeholder { color: var(--muted); opacity: 1; }", {}},
    {kBlock,
     u"#$ID$ .track-list {",
     {u"max-width: 1220px;", u"margin: 0 auto;", u"padding: .45rem var(--padding-h) var(--padding-v);",
      u"overflow-y: auto;", u"max-height: clamp(120px, calc(60vh - 240px), 285px);", u"overscroll-behavior: contain;",
      u"scrollbar-width: thin;", u"scrollbar-color: var(--accent) transparent;"}},
    {kOneLine, u"#$ID$ .track-list::-webkit-scrollbar { width: 8px; background: transparent; }", {}},
    {kOneLine, u"#$ID$ .track-list::-webkit-scrollbar-thumb { background: var(--accent); border-radius: 99px; }", {}},
    {kBlock,
     u"#$ID$ .track-row {",
     {u"width: 100%;", u"display: grid;", u"grid-template-columns: 54px minmax(0,1fr) auto;", u"gap: .85rem;",
      u"align-items: center;", u"padding: .55rem;", u"border: 0;", u"color: inherit;", u"background: transparent;",
      u"border-radius: max(0px, calc(var(--radius) - 2px));", u"cursor: pointer;", u"text-align: left;"}},
    {kBlock, u"#$ID$ .track-row.is-active {", {u"background: rgba(255,255,255,.07);"}},
    {kOneLine, u"#$ID$ .track-row.is-active .mini-title { color: var(--accent-2); }", {}},
    {kOneLine, u"#$ID$ .track-row.is-failed { opacity: .6; }", {}},
    {kOneLine, u"#$ID$ .track-row.is-failed .mini-title { text-decoration: line-through; }", {}},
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
     u"#$ID$ .empty-note {",
     {u"margin: 0;", u"padding: 1rem var(--padding-h);", u"text-align: center;", u"color: var(--muted);"}},
    {kBlock,
     u"#$ID$ .player {",
     {u"min-height: var(--player-height);", u"max-width: 1220px;", u"margin: 0 auto;",
      u"padding: var(--padding-v) var(--padding-h);", u"display: grid;",
      u"grid-template-columns: minmax(220px, 1.3fr) minmax(300px, 2fr) auto;", u"gap: 1rem;", u"align-items: center;"}},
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
    {kOneLine, u"#$ID$ .track-copy { min-width: 0; }", {}},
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
    {kOneLine, u"#$ID$ .eq.is-live span { animation: none; }", {}},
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
      u"place-items: center;", u"padding: 0;", u"border: 1px solid var(--line);", u"border-radius: var(--btn-radius);",
      u"background: var(--panel-2);", u"color: var(--text);", u"cursor: pointer;",
      u"transition: transform .15s ease, background .15s ease, border-color .15s ease;", u"font-size: 1rem;"}},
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
      u"color: var(--muted);", u"font-size: .78rem;", u"font-variant-numeric: tabular-nums;", u"text-align: center;"}},
    {kBlock,
     u"#$ID$ input[type=\"range\"] {",
     {u"width: 100%;", u"height: 20px;", u"margin: 0;", u"accent-color: var(--accent);", u"cursor: pointer;",
      u"-webkit-appearance: none;", u"appearance: none;", u"background: transparent;"}},
    {kBlock,
     u"#$ID$ input[type=\"range\"]::-webkit-slider-runnable-track {",
     {u"height: 4px;", u"border-radius: 99px;",
      u"background: linear-gradient(to right, var(--accent) var(--fill, 0%), var(--track) var(--fill, 0%));"}},
    {kBlock,
     u"#$ID$ input[type=\"range\"]::-webkit-slider-thumb {",
     {u"-webkit-appearance: none;", u"appearance: none;", u"width: 14px;", u"height: 14px;", u"margin-top: -5px;",
      u"border: 0;", u"border-radius: 50%;", u"background: var(--accent-2);"}},
    {kOneLine,
     u"#$ID$ input[type=\"range\"]::-moz-range-track { height: 4px; border-radius: 99px; background: var(--track); }",
     {}},
    {kOneLine,
     u"#$ID$ input[type=\"range\"]::-moz-range-progress { height: 4px; border-radius: 99px; background: var(--accent); "
     u"}",
     {}},
    {kOneLine,
     u"#$ID$ input[type=\"range\"]::-moz-range-thumb { width: 14px; height: 14px; border: 0; border-radius: 50%; "
     u"background: var(--accent-2); }",
     {}},
    {kBlock, u"#$ID$ .side-controls {", {u"display: grid;", u"justify-items: end;", u"gap: .7rem;", u"min-width: 0;"}},
    {kBlock,
     u"#$ID$ .volume {",
     {u"width: 100%;", u"display: grid;", u"grid-template-columns: auto minmax(90px, 1fr);", u"align-items: center;",
      u"gap: .55rem;", u"color: var(--muted);", u"font-size: .9rem;"}},
    {kBlock,
     u"#$ID$ .volume-icon {",
     {u"display: inline-flex;", u"align-items: center;", u"justify-content: center;", u"cursor: pointer;",
      u"width: 32px;", u"height: 32px;", u"padding: 0;", u"border: 1px solid transparent;", u"border-radius: 50%;",
      u"background: transparent;"}},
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
      u"padding: .55rem .75rem;", u"cursor: pointer;", u"font-weight: 800;", u"font-size: .78rem;",
      u"white-space: nowrap;"}},
    {kOneLine, u"#$ID$ .label-box { display: inline-grid; }", {}},
    {kOneLine, u"#$ID$ .label-box > span { grid-area: 1 / 1; }", {}},
    {kOneLine, u"#$ID$ .label-alt { visibility: hidden; }", {}},
    {kBlock,
     u"#$ID$ .small-btn.is-on {",
     {u"background: var(--accent);", u"color: #151515;", u"border-color: var(--accent);"}},
    {kOneLine, u"#$ID$ :focus-visible { outline: 2px solid var(--accent-2); outline-offset: 2px; }", {}},
    {kBlock,
     u"#$ID$ .notice {",
     {u"position: absolute;", u"left: 50%;", u"bottom: calc(100% + 8px);", u"transform: translateX(-50%);",
      u"width: max-content;", u"max-width: calc(100% - 24px);", u"padding: .55rem 1rem;", u"border-radius: 10px;",
      u"background: var(--danger);", u"color: #151515;", u"font-weight: 800;", u"box-shadow: var(--shadow);"}},
    {kMedia, u"@media (hover: hover) {", {}, kHoverRules},
    {kMedia, u"@media (prefers-reduced-motion: reduce) {", {}, kReducedMotionRules},
    {kMedia, u"@media (max-width: 1100px) {", {}, kMediumScreenRules},
    {kMedia, u"@media (max-width: 640px) {", {}, kNarrowScreenRules},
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

void AppendNested(std::u16string& css, const CssRule& rule) {
    if (rule.form == kOneLine)
        AppendLine(css, 2, {rule.selector});
    else
        AppendBlock(css, 2, rule);
}

void AppendRule(std::u16string& css, const CssRule& rule) {
    switch (rule.form) {
        case kOneLine:
            AppendLine(css, 0, {rule.selector});
            break;
        case kBlock:
            AppendBlock(css, 0, rule);
            break;
        case kMedia:
            AppendLine(css, 0, {rule.selector});
            for (const CssRule& nested : rule.nested) AppendNested(css, nested);
            AppendLine(css, 0, {u"}"});
            break;
    }
}

}  // namespace

void AppendFixedRules(std::u16string& css) {
    for (const CssRule& rule : kFixedRules) AppendRule(css, rule);
}

}  // namespace tunedock
