// Tracks mastered at chosen levels, for the suites that check what even
// loudness does to what is heard (sound_device.mjs measures them).
import { writeFileSync } from 'node:fs';

import { pcmWav } from './tones.mjs';

// 16-bit PCM WAV: a chord of three partials under a slow swell, the same in
// every channel, peaking at `peak` of full scale.
export function chordWav({ seconds, peak, rate = 48000, channels = 2, root = 220 }) {
  const frames = Math.round(seconds * rate);
  const samples = new Int16Array(frames * channels);
  const partials = [1, 1.25, 1.5].map((ratio) => 2 * Math.PI * root * ratio);
  // The three partials add up to at most 3 and the swell to at most 1.
  const scale = (peak * 32767) / 3;
  for (let i = 0; i < frames; i += 1) {
    const t = i / rate;
    const swell = 0.75 + 0.25 * Math.sin(2 * Math.PI * 0.5 * t);
    const value = Math.round(scale * swell * partials.reduce((sum, w) => sum + Math.sin(w * t), 0));
    samples.fill(value, i * channels, (i + 1) * channels);
  }
  return pcmWav(samples, { rate, channels });
}

export function writeChord(path, options) {
  writeFileSync(path, chordWav(options));
}
