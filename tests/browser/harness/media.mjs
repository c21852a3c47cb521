// Source media for a test: tones and cover pictures in a folder of their own,
// addressed by absolute paths as a designer's playlist holds them.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { writeTone } from './tones.mjs';
import { coverSvg, temporaryFolder } from './site.mjs';

// wanted: [{ name, seconds, frequency, title, artist, genre, color }]
export function makeTracks(wanted) {
  const folder = join(temporaryFolder('tunedock-media-'), 'music');
  mkdirSync(folder, { recursive: true });
  return wanted.map((track) => {
    const audio = join(folder, `${track.name}.wav`);
    writeTone(audio, track.seconds, track.frequency ?? 440);
    const cover = join(folder, `${track.name}.svg`);
    writeFileSync(cover, coverSvg(track.color ?? '#446', track.title.slice(0, 1)));
    return { url: audio, title: track.title, artist: track.artist, cover, genre: track.genre };
  });
}
