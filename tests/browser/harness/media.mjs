// Source media for a test: tones and cover pictures in a folder of their own,
// addressed by absolute paths as a designer's playlist holds them.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { writeTone } from './tones.mjs';
import { coverSvg, temporaryFolder } from './site.mjs';

// specs: [{ name, seconds, frequency, title, artist, genre, color }]
export function makeTracks(specs) {
  const folder = join(temporaryFolder('tunedock-media-'), 'music');
  mkdirSync(folder, { recursive: true });
  return specs.map((spec) => {
    const audio = join(folder, `${spec.name}.wav`);
    writeTone(audio, spec.seconds, spec.frequency ?? 440);
    const cover = join(folder, `${spec.name}.svg`);
    writeFileSync(cover, coverSvg(spec.color ?? '#446', spec.title.slice(0, 1)));
    return { url: audio, title: spec.title, artist: spec.artist, cover, genre: spec.genre };
  });
}
