#!/usr/bin/env python3
"""Writes icons/icon_tables.cpp, the built-in icon tables, from the published
icon lists of the two fonts:

    python3 tools/make_icon_tables.py [DATA_FOLDER]

DATA_FOLDER (default: shared/data/icons beside the repository) holds fontawesome-4.6.3-variables.less
and material-icons-3.0.1-codepoints. The Font Awesome rows are the names below,
in this order, with the code points that variables.less gives them, except that
genderless shares U+F1DB with circle-thin. The Glyphicons Halflings and letter
tables are typed in here. The build only compiles the generated file.
"""
import pathlib
import re
import shutil
import subprocess
import sys

# The Font Awesome rows in their stored order: alphabetical but for a few
# neighbours (commenting after comments-o, edge after edit, and so on).
FONT_AWESOME_NAMES = """
500px adjust adn align-center align-justify align-left align-right amazon ambulance
american-sign-language-interpreting anchor android angellist angle-double-down angle-double-left
angle-double-right angle-double-up angle-down angle-left angle-right angle-up apple archive
area-chart arrow-circle-down arrow-circle-left arrow-circle-o-down arrow-circle-o-left
arrow-circle-o-right arrow-circle-o-up arrow-circle-right arrow-circle-up arrow-down arrow-left
arrow-right arrow-up arrows arrows-alt arrows-h arrows-v assistive-listening-systems asterisk at
audio-description backward balance-scale ban bar-chart barcode bars battery-empty battery-full
battery-half battery-quarter battery-three-quarters bed beer behance behance-square bell bell-o
bell-slash bell-slash-o bicycle binoculars birthday-cake bitbucket bitbucket-square bitcoin
black-tie blind bluetooth bluetooth-b bold bolt bomb book bookmark bookmark-o braille briefcase
bug building building-o bullhorn bullseye bus buysellads calculator calendar calendar-check-o
calendar-minus-o calendar-o calendar-plus-o calendar-times-o camera camera-retro car caret-down
caret-left caret-right caret-square-o-down caret-square-o-left caret-square-o-right
caret-square-o-up caret-up cart-arrow-down cart-plus cc cc-amex cc-diners-club cc-discover
cc-jcb cc-mastercard cc-paypal cc-stripe cc-visa certificate check check-circle check-circle-o
check-square check-square-o chevron-circle-down chevron-circle-left chevron-circle-right
chevron-circle-up chevron-down chevron-left chevron-right chevron-up child chrome circle
circle-o circle-o-notch circle-thin clock-o clone cloud cloud-download cloud-upload code
code-fork codepen codiepie coffee columns comment comment-o comments comments-o commenting
commenting-o compass compress connectdevelop contao copy copyright creative-commons credit-card
credit-card-alt crop crosshairs css3 cube cubes cut cutlery dashcube database deaf delicious
desktop deviantart diamond digg dollar dot-circle-o download dribbble dropbox drupal edit edge
eject ellipsis-h ellipsis-v empire envelope envelope-o envelope-square envira eraser euro
exchange exclamation exclamation-circle exclamation-triangle expand expeditedssl external-link
external-link-square eye eye-slash eyedropper facebook facebook-f facebook-official
facebook-square fast-backward fast-forward fax female fighter-jet file file-archive-o
file-audio-o file-code-o file-excel-o file-image-o file-o file-pdf-o file-powerpoint-o file-text
file-text-o file-video-o file-word-o film filter fire fire-extinguisher firefox first-order flag
flag-checkered flag-o flask flickr folder folder-o folder-open folder-open-o font fonticons
forumbee font-awesome fort-awesome forward foursquare frown-o futbol-o gamepad gavel gbp gear
gears genderless get-pocket gg gg-circle gift git git-square github github-alt github-square
gitlab glass glide glide-g globe google google-plus google-plus-official google-plus-square
google-wallet graduation-cap gratipay h-square hacker-news hand-lizard-o hand-o-down hand-o-left
hand-o-right hand-o-up hand-paper-o hand-peace-o hand-pointer-o hand-rock-o hand-scissors-o
hand-spock-o hashtag hdd-o header headphones heart heart-o heartbeat history home hospital-o
hourglass hourglass-o hourglass-start hourglass-half hourglass-end houzz html5 i-cursor inbox
indent industry info info-circle inr instagram internet-explorer ioxhost italic joomla jsfiddle
key keyboard-o language laptop lastfm lastfm-square leaf leanpub lemon-o level-down level-up
life-ring lightbulb-o line-chart link linkedin linkedin-square linux list list-alt list-ol
list-ul location-arrow lock long-arrow-down long-arrow-left long-arrow-right long-arrow-up
low-vision magic magnet male map map-marker map-o map-pin map-signs mars mars-double mars-stroke
mars-stroke-h mars-stroke-v maxcdn meanpath medium medkit meh-o mercury microphone
microphone-slash minus minus-circle minus-square minus-square-o mixcloud mobile modx money
moon-o motorcycle mouse-pointer music neuter newspaper-o object-group object-ungroup
odnoklassniki odnoklassniki-square opencart opera openid optin-monster outdent pagelines
paint-brush paper-plane paper-plane-o paperclip paragraph paste pause pause-circle
pause-circle-o paw paypal pencil pencil-square percent phone phone-square picture-o pie-chart
pied-piper pied-piper-alt pied-piper-pp pinterest pinterest-p pinterest-square plane play
play-circle play-circle-o plug plus plus-circle plus-square plus-square-o power-off print
product-hunt puzzle-piece qq qrcode question question-circle question-circle-o quote-left
quote-right random rebel recycle reddit reddit-alien reddit-square registered refresh renren
repeat reply reply-all retweet road rocket rouble rss rss-square rupee safari save scribd search
search-minus search-plus sellsy server share share-alt share-alt-square share-square
share-square-o sheqel shield ship shirtsinbulk shopping-bag shopping-basket shopping-cart
sign-in sign-out sign-language signal simplybuilt sitemap skyatlas skype slack sliders
slideshare smile-o snapchat snapchat-ghost snapchat-square sort sort-alpha-asc sort-alpha-desc
sort-amount-asc sort-amount-desc sort-asc sort-desc sort-numeric-asc sort-numeric-desc
soundcloud space-shuttle spinner spoon spotify square square-o stack-exchange stack-overflow
star star-half star-half-o star-o steam steam-square step-backward step-forward stethoscope
sticky-note sticky-note-o stop stop-circle stop-circle-o street-view strikethrough stumbleupon
stumbleupon-circle subscript subway suitcase sun-o superscript table tablet tachometer tag tags
tasks taxi television tencent-weibo terminal text-height text-width th th-large th-list
themeisle thumb-tack thumbs-down thumbs-o-down thumbs-o-up thumbs-up ticket times times-circle
times-circle-o tint toggle-off toggle-on trademark train transgender transgender-alt trash
trash-o tree trello tripadvisor trophy truck tty tumblr tumblr-square turkish-lira twitch
twitter twitter-square umbrella underline undo universal-access university unlink unlock
unlock-alt upload usb user user-md user-plus user-secret user-times users venus venus-double
venus-mars viacoin viadeo viadeo-square video-camera vimeo vimeo-square vine vk
volume-control-phone volume-down volume-off volume-up wechat weibo whatsapp wheelchair
wheelchair-alt wifi wikipedia-w windows won wordpress wpbeginner wpforms wrench xing xing-square
y-combinator yahoo yelp yen yoast youtube youtube-play youtube-square"""

# Code points that differ on purpose from variables.less.
FONT_AWESOME_OVERRIDES = {"genderless": 0xF1DB}

# Glyphicons Halflings, in stored order; A-B is every code point from A to B.
GLYPHICONS_HALFLINGS = """
002A-002B 20AC 2212 2601 2709 270F E001-E003 E005-E009 E010-E019 E020-E029 E030-E039 E040-E049 E050-E059
E060 E062-E069 E070-E079 E080-E089 E090-E097 E101-E109 E110-E119 E120-E129 E130-E139 E140-E146 E148-E149
E150-E159 E160-E169 E170-E179 E180-E189 E190-E195 E197-E199 E200-E206 E209 E210-E216 26FA E218-E219 F8FF
E221 231B E223-E227 00A5 00A5 20BD 20BD E230-E239 E240-E249 E250-E259 E260"""

# The letter map: printable ASCII but the space, in this order.
LETTER_GLYPHS = (
    "abcdefghijklmnopqrstuvwxyz"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "1234567890"
    "`-=[]\\;',./"
    "~!@#$%^&*()_+"
    '{}|:"<>?'
)


def font_awesome_rows(data):
    less = (data / "fontawesome-4.6.3-variables.less").read_text()
    code_points = {name: int(code, 16) for name, code in re.findall(r'@fa-var-([a-z0-9-]+):\s*"\\([0-9a-f]+)"', less)}
    code_points.update(FONT_AWESOME_OVERRIDES)
    names = FONT_AWESOME_NAMES.split()
    assert len(names) == 636 and len(set(names)) == 636
    rows = [(name, code_points[name]) for name in names]
    assert len({code for _, code in rows}) == 633
    return rows


def material_rows(data):
    rows = []
    for line in (data / "material-icons-3.0.1-codepoints").read_text().splitlines():
        if line.strip():
            name, code = line.split()
            rows.append((name.replace("_", " "), int(code, 16)))
    assert len(rows) == 932 and len({code for _, code in rows}) == 932
    assert [name for name, _ in rows] == sorted(name for name, _ in rows)
    return rows


def glyphicons_code_points():
    code_points = []
    for item in GLYPHICONS_HALFLINGS.split():
        first, _, last = item.partition("-")
        code_points.extend(range(int(first, 16), int(last or first, 16) + 1))
    assert len(code_points) == 260 and len(set(code_points)) == 258
    return code_points


def char16(c):
    if c in "\\'":
        return "u'\\" + c + "'"
    return "u'" + c + "'"


def row_table(name, rows):
    lines = [f"constexpr IconRow {name}[] = {{"]
    lines += [f'    {{u"{icon}", 0x{code:04X}}},' for icon, code in rows]
    return lines + ["};"]


def code_point_lines(values, per_line=10):
    return ["    " + " ".join(values[i:i + per_line]) for i in range(0, len(values), per_line)]


def generate(data):
    glyphicons = [f"0x{code:04X}," for code in glyphicons_code_points()]
    letters = [char16(c) + "," for c in LETTER_GLYPHS]
    assert len(letters) == 94
    out = [
        "// Generated by tools/make_icon_tables.py from the fonts' published icon lists; do not edit.",
        '#include "icons/icon_catalogue.h"',
        "",
        "namespace tunedock {",
        "namespace {",
        "",
    ]
    out += row_table("kFontAwesomeIcons", font_awesome_rows(data)) + [""]
    out += row_table("kMaterialIcons", material_rows(data)) + [""]
    out += ["constexpr char16_t kGlyphiconsHalflings[] = {"] + code_point_lines(glyphicons) + ["};", ""]
    out += ["constexpr char16_t kLetterGlyphs[] = {"] + code_point_lines(letters, 13) + ["};", ""]
    out += [
        "}  // namespace",
        "",
        "constinit const std::span<const IconRow> g_FontAwesomeIcons(kFontAwesomeIcons);",
        "constinit const std::span<const IconRow> g_MaterialIcons(kMaterialIcons);",
        "constinit const std::span<const char16_t> g_GlyphiconsHalflings(kGlyphiconsHalflings);",
        "constinit const std::span<const char16_t> g_LetterGlyphs(kLetterGlyphs);",
        "",
        "}  // namespace tunedock",
    ]
    return "\n".join(out) + "\n"


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    data = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root.parent / "shared" / "data" / "icons"
    target = root / "icons" / "icon_tables.cpp"
    target.write_text(generate(data))
    # The project's own layout, when clang-format is at hand.
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", str(target)], check=True, cwd=root)


if __name__ == "__main__":
    main()
