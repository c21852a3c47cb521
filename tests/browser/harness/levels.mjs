// Tracks mastered at chosen levels, and what ffmpeg measures of a sound file:
// for the suites that check what even loudness does to what is heard.
import { spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';

// 16-bit PCM WAV: a chord of three partials under a slow swell, the same in
// every channel, peaking at `peak` of full scale.
export function chordWav({ seconds, peak, rate = 48000, channels = 2, root = 220 }) {
  const frames = Math.round(seconds * rate);
  const bytesPerFrame = 2 * channels;
  const buffer = Buffer.alloc(44 + frames * bytesPerFrame);
  buffer.write('RIFF', 0);
  buffer.writeUInt32LE(36 + frames * bytesPerFrame, 4);
  buffer.write('WAVE', 8);
  buffer.write('fmt ', 12);
  buffer.writeUInt32LE(16, 16);
  buffer.writeUInt16LE(1, 20);
  buffer.writeUInt16LE(channels, 22);
  buffer.writeUInt32LE(rate, 24);
  buffer.writeUInt32LE(rate * bytesPerFrame, 28);
  buffer.writeUInt16LE(bytesPerFrame, 32);
  buffer.writeUInt16LE(16, 34);
  buffer.write('data', 36);
  buffer.writeUInt32LE(frames * bytesPerFrame, 40);
  const partials = [1, 1.25, 1.5].map((ratio) => 2 * Math.PI * root * ratio);
  // The three partials add up to at most 3 and the swell to at most 1.
  const scale = (peak * 32767) / 3;
  for (let i = 0; i < frames; i += 1) {
    const t = i / rate;
    const swell = 0.75 + 0.25 * Math.sin(2 * Math.PI * 0.5 * t);
    const value = Math.round(scale * swell * partials.reduce((sum, w) => sum + Math.sin(w * t), 0));
    for (let c = 0; c < channels; c += 1) buffer.writeInt16LE(value, 44 + i * bytesPerFrame + 2 * c);
  }
  return buffer;
}

export function writeChord(path, options) {
  writeFileSync(path, chordWav(options));
}

// EBU R 128 integrated loudness (LUFS) and true peak (dBTP) by ffmpeg's
// ebur128 filter, of the whole file or of its part from `start` seconds.
export function measureLoudness(path, { start = 0 } = {}) {
  const args = ['-hide_banner', '-nostats', '-ss', String(start), '-i', path];
  args.push('-af', 'ebur128=peak=true', '-f', 'null', '-');
  const result = spawnSync('ffmpeg', args, { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`ffmpeg could not measure ${path}: ${result.stderr}`);
  return ebur128Summary(result.stderr);
}

function ebur128Summary(text) {
  const summary = text.slice(text.lastIndexOf('Summary:'));
  const integrated = Number(/I:\s+(-?[\d.]+|-inf) LUFS/.exec(summary)?.[1]);
  const truePeak = Number(/Peak:\s+(-?[\d.]+|-inf) dBFS/.exec(summary)?.[1]);
  return { integrated, truePeak };
}
