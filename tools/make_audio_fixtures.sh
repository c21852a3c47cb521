#!/bin/sh
# Regenerates tests/fixtures/audio/: half a second of a 440 Hz tone in the
# formats the tests cannot encode themselves (FLAC, Ogg Vorbis, Opus, M4A),
# untagged; the tests tag copies of them through TagLib.
# Needs Debian's ffmpeg, flac, vorbis-tools and opus-tools (only this script).
set -eu
out="$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/audio"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=0.5" -ac 1 -bitexact "$work/tone.wav"
flac --silent --best --no-padding -o "$out/tone.flac" "$work/tone.wav"
oggenc --quiet --quality 0 --serial 1 -o "$out/tone.ogg" "$work/tone.wav"
opusenc --quiet --bitrate 16 --serial 1 --padding 0 "$work/tone.wav" "$out/tone.opus"
ffmpeg -loglevel error -i "$work/tone.wav" -c:a aac -b:a 24k -bitexact -map_metadata -1 "$out/tone.m4a"
ls -l "$out"
