#!/usr/bin/env python3
"""Writes the malformed project files under tests/fixtures/projects/, each
named after its fault. Every one must fail to load with the archive's
end-of-file error, quickly and without a large allocation.

    python3 tools/make_project_fixtures.py
"""
import pathlib
import struct


def i32(v):
    return struct.pack("<i", v)


def text(s):
    data = s.encode("utf-16-le")
    n = len(s)
    assert n < 255
    return b"\xff\xfe\xff" + bytes([n]) + data


def settings_through_item_35():
    """Items 1 to 35 of a default player."""
    out = i32(100) + i32(0) + text("Arial") + i32(10)
    out += i32(0x201818) + i32(0xFBF7F7) + i32(0x2A2020) + i32(0xB3A8A8)
    out += i32(0) + i32(16) + i32(240) + i32(78) + i32(20) + i32(999) + i32(20) + i32(14)
    out += i32(0x4A3A3A) + i32(0x3FB8F4) + i32(0x76DAFF)
    for s in ["Font Awesome", "play", "pause", "backward", "forward", "Playlist", "Search...",
              "Show playlist", "Hide playlist", "Shuffle", "Loop"]:
        out += text(s)
    out += i32(0) + i32(0) + i32(-18) + i32(60) + i32(115)
    return out


FIXTURES = {
    "empty.tunedock": b"",
    "truncated-version.tunedock": b"\x64\x00",
    "truncated-string.tunedock": i32(100) + i32(0) + b"\xff\xfe\xff\x05A\x00r\x00",
    "truncated-string-length.tunedock": i32(100) + i32(0) + b"\xff\xfe\xff\xff\x2c",
    # A UTF-16 string announcing 0x7fffffff code units in a few bytes.
    "hostile-string-length.tunedock": i32(100) + i32(0) + b"\xff\xfe\xff\xff\xff\xff\xff\xff\xff\x7f" + b"A\x00",
    # A single-byte string announcing 4 GiB.
    "hostile-ansi-string-length.tunedock": i32(100) + i32(0) + b"\xff\xff\xff\xff\xff\xff\xff" + b"Arial",
    "hostile-track-count.tunedock": settings_through_item_35() + b"\xff\xff\xff\xff\xff\x7f" + text("a.mp3"),
    "hostile-breakpoint-count.tunedock": settings_through_item_35() + b"\x00\x00" + i32(1)
    + b"\xff\xff\xff\xff\xff\xff" + text("-1"),
    "truncated-track-list.tunedock": settings_through_item_35() + b"\x02\x00" + text("a.mp3|A|B|c.jpg|G"),
    "truncated-breakpoints.tunedock": settings_through_item_35() + b"\x00\x00" + i32(1) + b"\x01\x00" + text("-1"),
    "missing-display-mode.tunedock": settings_through_item_35() + b"\x00\x00",
}


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "projects"
    out.mkdir(parents=True, exist_ok=True)
    for name, data in FIXTURES.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()
