#!/bin/sh
# Makes the analysis tests' tracks into OUT_DIR (the build runs it; nothing
# is committed): tones and noise at known levels, one file per type the
# import accepts, a track whose first half is digital silence, and files
# that do not decode, each named after its fault. Needs Debian's ffmpeg.
set -eu
if [ "$#" -ne 1 ]; then
    echo "usage: $0 OUT_DIR" >&2
    exit 2
fi
out="$1"
mkdir -p "$out"

# encode NAME SECONDS RATE CHANNELS SOURCE ENCODER-OPTIONS...
encode() {
    name="$1" seconds="$2" rate="$3" channels="$4" source="$5"
    shift 5
    ffmpeg -nostdin -loglevel error -y -f lavfi -i "$source" -t "$seconds" -ar "$rate" -ac "$channels" \
        -map_metadata -1 -bitexact "$@" "$out/$name.tmp" </dev/null
    mv "$out/$name.tmp" "$out/$name"
}

# tone HZ AMPLITUDE CHANNELS: the same sine in every channel (an upmix would
# lower each channel by 3 dB).
tone() {
    expression="$2*sin(2*PI*$1*t)"
    [ "$3" -eq 2 ] && expression="$expression|$expression"
    echo "aevalsrc=$expression:s=48000:d=5"
}
# noise COLOUR AMPLITUDE: its level is what ffmpeg measures.
noise() { echo "anoisesrc=c=$1:a=$2:seed=7:r=48000:d=5"; }

# Known levels: a 1 kHz sine at -6 dBFS and at -20 dBFS, noise well below.
encode tone.wav 3 48000 2 "$(tone 1000 0.5 2)" -c:a pcm_s16le -f wav
encode noise.flac 3 44100 1 "$(noise pink 0.25)" -c:a flac -f flac
encode tone.oga 3 32000 1 "$(tone 1000 0.1 1)" -c:a flac -f ogg
encode tone.mp3 3 48000 2 "$(tone 440 0.3 2)" -c:a libmp3lame -b:a 128k -f mp3
encode noise.ogg 3 48000 2 "$(noise white 0.1)" -c:a libvorbis -q:a 3 -f ogg
encode noise.opus 3 48000 2 "$(noise pink 0.2)" -c:a libopus -b:a 96k -f opus
encode tone.m4a 3 44100 2 "$(tone 660 0.25 2)" -c:a aac -b:a 128k -f ipod
# Two seconds of digital silence, then two of a -6 dBFS tone.
half="if(gte(t\,2)\,0.5*sin(2*PI*440*t)\,0)"
encode silent-first-half.flac 4 48000 2 "aevalsrc=$half|$half:s=48000:d=4" -c:a flac -f flac

# Files that do not decode.
: >"$out/empty.mp3"
i=0
while [ "$i" -lt 64 ]; do
    echo "these bytes are text, not an MPEG audio frame $i"
    i=$((i + 1))
done >"$out/garbage.mp3"
# An M4A's index comes after its sound: the first part alone has none.
head -c 4096 "$out/tone.m4a" >"$out/truncated.m4a"
# The WAV header alone: it promises sound that is not there.
head -c 44 "$out/tone.wav" >"$out/header-only.wav"

# A second of silence whose FLAC header declares seven hours (8 kHz): too
# long to analyse, known before any decoding. The low 32 bits of its sample
# count (big-endian, in STREAMINFO) are the file's bytes 22 to 25.
encode declares-seven-hours.flac.tmp 1 8000 1 "anullsrc=r=8000:cl=mono" -c:a flac -f flac
printf '\014\004\054\000' | dd of="$out/declares-seven-hours.flac.tmp" bs=1 seek=22 conv=notrunc status=none
mv "$out/declares-seven-hours.flac.tmp" "$out/declares-seven-hours.flac"

# Damaged but playable: 2 KB of text over the sound a third of the way in.
cp "$out/tone.m4a" "$out/damaged-middle.m4a.tmp"
size=$(wc -c <"$out/tone.m4a")
head -c 2048 "$out/garbage.mp3" |
    dd of="$out/damaged-middle.m4a.tmp" bs=1 seek=$((size / 3)) conv=notrunc status=none
mv "$out/damaged-middle.m4a.tmp" "$out/damaged-middle.m4a"
