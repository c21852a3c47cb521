// WAV files of plain sine tones, made on the spot so the tests need no media,
// and the one 16-bit PCM WAV writer that every made or recorded sound goes through.
import { writeFileSync } from 'node:fs';

const SAMPLE_RATE = 8000;

// 16-bit PCM WAV of interleaved samples: RIFF header, fmt chunk, data chunk.
export function pcmWav(samples, { rate, channels = 1 }) {
  const bytes = samples.length * 2;
  const buffer = Buffer.alloc(44 + bytes);
  buffer.write('RIFF', 0);
  buffer.writeUInt32LE(36 + bytes, 4);
  buffer.write('WAVE', 8);
  buffer.write('fmt ', 12);
  buffer.writeUInt32LE(16, 16);
  buffer.writeUInt16LE(1, 20); // PCM
  buffer.writeUInt16LE(channels, 22);
  buffer.writeUInt32LE(rate, 24);
  buffer.writeUInt32LE(rate * channels * 2, 28);
  buffer.writeUInt16LE(channels * 2, 32);
  buffer.writeUInt16LE(16, 34);
  buffer.write('data', 36);
  buffer.writeUInt32LE(bytes, 40);
  Buffer.from(samples.buffer, samples.byteOffset, bytes).copy(buffer, 44);
  return buffer;
}

// Mono samples of a function of time in seconds, -1 to 1.
function monoSamples(seconds, rate, valueAt) {
  const samples = new Int16Array(Math.round(seconds * rate));
  for (let i = 0; i < samples.length; i += 1) samples[i] = Math.round(valueAt(i / rate) * 32767);
  return samples;
}

export function toneWav(seconds, frequency = 440) {
  const samples = new Int16Array(Math.round(seconds * SAMPLE_RATE));
  for (let i = 0; i < samples.length; i += 1) {
    samples[i] = Math.round(Math.sin((2 * Math.PI * frequency * i) / SAMPLE_RATE) * 0.6 * 32767);
  }
  return pcmWav(samples, { rate: SAMPLE_RATE });
}

export function writeTone(path, seconds, frequency) {
  writeFileSync(path, toneWav(seconds, frequency));
}

// A track of short beeps, one every BEEP_EVERY seconds from 0 s, beep k at
// 400 + 50 k Hz, so a recording tells which place of the track it heard
// and when (48 kHz, 16-bit mono, for the recording suite).
export const BEEP_EVERY = 0.5;
export const BEEP_RATE = 48000;
const BEEP_SECONDS = 0.06;
const FADE_SECONDS = 0.002;

export const beepFrequency = (k) => 400 + 50 * k;

export function beepsWav(seconds) {
  const beepAt = (time) => {
    const k = Math.floor(time / BEEP_EVERY);
    const into = time - k * BEEP_EVERY;
    if (into >= BEEP_SECONDS) return 0;
    const fade = Math.min(1, into / FADE_SECONDS, (BEEP_SECONDS - into) / FADE_SECONDS);
    return 0.5 * fade * Math.sin(2 * Math.PI * beepFrequency(k) * into);
  };
  return pcmWav(monoSamples(seconds, BEEP_RATE, beepAt), { rate: BEEP_RATE });
}
