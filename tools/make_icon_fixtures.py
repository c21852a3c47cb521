#!/usr/bin/env python3
"""Writes tests/fixtures/icons/: the two icon fonts and the Material icon map
with their licences, a small font library folder, and icon map files that are
malformed in one way each, named after their fault.

    python3 tools/make_icon_fixtures.py [DATA_FOLDER]

DATA_FOLDER (default: shared/data/icons beside the repository) holds the
published font files. Library fonts that need a real font file link to these
copies instead of holding one more.
"""
import os
import pathlib
import shutil
import sys

OFL_NOTICE = """fontawesome-webfont.ttf is the Font Awesome 4.6.3 font (npm font-awesome@4.6.3,
fonts/), under the SIL Open Font License 1.1: https://openfontlicense.org/open-font-license-official-text/
"""

# Each fails to load: -2 (invalid text) or -3 (an object or array left open),
# written to maps/invalid/ and maps/incomplete/.
MALFORMED_MAPS = {
    "byte-order-mark.json": (b'\xef\xbb\xbf{"icons":{}}', -2),
    "unclosed-object.json": (b'{"icons":{"e900":{"name":"a"}}', -3),
    "unterminated-last-value.json": (b'{"icons":{"e900":{"name":"a', -3),
    "second-closing-brace.json": (b'{"icons":{}}}', -2),
    "closing-bracket-first.json": (b']{"icons":{}}', -2),
    "brace-closes-array.json": (b'{"icons":[1,2}', -2),
    "bad-escape.json": (b'{"icons":{"e900":{"name":"a\\qb"}}}', -2),
    "bad-unicode-escape.json": (b'{"icons":{"e900":{"name":"\\u12G4"}}}', -2),
    "control-character-in-primitive.json": (b'{"icons":{"e900":{"size":1\x0b2}}}', -2),
    "non-ascii-primitive.json": (b'{"icons":{"e900":{"size":\xe9}}}', -2),
}

# A library font described by a .json map beside a font with U+F100.
JSON_MAP = b"""// One icon per line; a slash starts a comment.
{"icons": {
  "f04b": {"name": "Play"},
  "f04c": {"name": "Pause &amp; Stop"},
  "e900": {"name": "first", "alias": "second"},
  "a": {"name": "letter a"},
  "f04a": {"name": "backward"}
}}
"""

# A valid map beside a .json map that fails: the .json file alone describes the font.
IJMAP_BESIDE_BROKEN_JSON = b'{"icons":{"f04b":{"name":"play"}}}'


README = """# Icon font fixtures

Written by `tools/make_icon_fixtures.py`; do not edit by hand.

| Path | What it is |
|---|---|
| `font-awesome/` | a Font Awesome folder: `fontawesome-webfont.ttf` (4.6.3, SIL OFL 1.1, licence beside it) |
| `library/` | a font library folder, one sub-folder per icon font |
| `library/Material Icons/` | the 932-icon Material Icons 3.0.1 font (Apache 2.0, licence beside it) |
| `library/Material Mapped/` | the same font under another name, described by its published `.ijmap` map |
| `library/Json Icons/` | a `.json` map (a comment, `&amp;`, a glyph with two names, a one-character code) and the Font Awesome font |
| `library/Both Maps/` | a `.json` map left open beside a good `.ijmap`: only the `.json` counts |
| `library/Sub Directory/` | a folder `a.ttf/` before the font file `b.ttf` |
| `library/No Font/` | a folder `x.ttf/`, an `.otf` and a `.woff` file: no font file |
| `library/Broken Font/`, `library/Truncated Font/` | a `.ttf` that is not a font, and the first 4 KB of one |
| `maps/invalid/`, `maps/incomplete/` | map files that fail with -2 and -3, each named after its fault |
| `maps/*.json` | a Windows-1252 map and one with a zero byte in it |

Font files of library fonts are links to the copies above.
"""


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def link(path, target):
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.is_symlink() or path.exists():
        path.unlink()
    os.symlink(os.path.relpath(target, path.parent), path)


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    data = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root.parent / "shared" / "data" / "icons"
    out = root / "tests" / "fixtures" / "icons"
    if out.exists():
        shutil.rmtree(out)

    font_awesome = out / "font-awesome" / "fontawesome-webfont.ttf"
    write(font_awesome, (data / "fontawesome-4.6.3-webfont.ttf").read_bytes())
    ofl = pathlib.Path(__file__).resolve().parent / "licences" / "OFL-1.1.txt"
    write(out / "font-awesome" / "LICENSE-OFL-1.1.txt", OFL_NOTICE.encode() + b"\n" + ofl.read_bytes())

    library = out / "library"
    material = library / "Material Icons"
    write(material / "MaterialIcons-Regular.ttf", (data / "material-icons-3.0.1-Regular.ttf").read_bytes())
    write(material / "LICENSE-Apache-2.0.txt", (data / "material-icons-LICENSE-Apache-2.0.txt").read_bytes())
    # The font under another name, so that its .ijmap file describes it.
    mapped = library / "Material Mapped"
    write(mapped / "MaterialIcons-Regular.ijmap", (data / "material-icons-3.0.1-Regular.ijmap").read_bytes())
    link(mapped / "MaterialIcons-Regular.ttf", material / "MaterialIcons-Regular.ttf")
    link(mapped / "LICENSE-Apache-2.0.txt", material / "LICENSE-Apache-2.0.txt")

    write(library / "Json Icons" / "icons.json", JSON_MAP)
    link(library / "Json Icons" / "font.ttf", font_awesome)

    write(library / "Both Maps" / "icons.json", MALFORMED_MAPS["unclosed-object.json"][0])
    write(library / "Both Maps" / "icons.ijmap", IJMAP_BESIDE_BROKEN_JSON)

    # A directory named like a font file comes first and is passed over.
    write(library / "Sub Directory" / "a.ttf" / "README", b"A folder, not a font file.\n")
    link(library / "Sub Directory" / "b.ttf", font_awesome)
    # Nothing here is a .ttf file.
    write(library / "No Font" / "x.ttf" / "README", b"A folder, not a font file.\n")
    write(library / "No Font" / "font.otf", b"not read\n")
    write(library / "No Font" / "font.woff", b"not read\n")

    write(library / "Broken Font" / "not-a-font.ttf", b"This text is not a TrueType font.\n")
    write(library / "Broken Font" / "icons.json", b'{"icons":{"f04b":{"name":"play"}}}')
    write(library / "Truncated Font" / "truncated-font.ttf", font_awesome.read_bytes()[:4096])
    write(library / "Truncated Font" / "icons.json", b'{"icons":{"f04b":{"name":"play"}}}')

    write(out / "README.md", README.encode())

    maps = out / "maps"
    for name, (data_bytes, result) in MALFORMED_MAPS.items():
        write(maps / ("invalid" if result == -2 else "incomplete") / name, data_bytes)
    write(maps / "windows-1252-values.json", b'{"euro":"\x80 5","cafe":"caf\xe9"}')
    write(maps / "zero-byte-ends-text.json", b'{"a":"1"}\x00 this is not read {')


if __name__ == "__main__":
    main()
