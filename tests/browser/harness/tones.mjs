// WAV files of plain sine tones, made on the spot so the tests need no media.
import { writeFileSync } from 'node:fs';

const SAMPLE_RATE = 8000;

// 16-bit mono PCM: RIFF header, fmt chunk, data chunk.
export function toneWav(seconds, frequency = 440) {
  const samples = Math.round(seconds * SAMPLE_RATE);
  const buffer = Buffer.alloc(44 + samples * 2);
  buffer.write('RIFF', 0);
  buffer.writeUInt32LE(36 + samples * 2, 4);
  buffer.write('WAVE', 8);
  buffer.write('fmt ', 12);
  buffer.writeUInt32LE(16, 16);
  buffer.writeUInt16LE(1, 20); // PCM
  buffer.writeUInt16LE(1, 22); // mono
  buffer.writeUInt32LE(SAMPLE_RATE, 24);
  buffer.writeUInt32LE(SAMPLE_RATE * 2, 28);
  buffer.writeUInt16LE(2, 32);
  buffer.writeUInt16LE(16, 34);
  buffer.write('data', 36);
  buffer.writeUInt32LE(samples * 2, 40);
  for (let i = 0; i < samples; i += 1) {
    const value = Math.sin((2 * Math.PI * frequency * i) / SAMPLE_RATE) * 0.6;
    buffer.writeInt16LE(Math.round(value * 32767), 44 + i * 2);
  }
  return buffer;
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
  const samples = Math.round(seconds * BEEP_RATE);
  const buffer = Buffer.alloc(44 + samples * 2);
  buffer.write('RIFF', 0);
  buffer.writeUInt32LE(36 + samples * 2, 4);
  buffer.write('WAVE', 8);
  buffer.write('fmt ', 12);
  buffer.writeUInt32LE(16, 16);
  buffer.writeUInt16LE(1, 20);
  buffer.writeUInt16LE(1, 22);
  buffer.writeUInt32LE(BEEP_RATE, 24);
  buffer.writeUInt32LE(BEEP_RATE * 2, 28);
  buffer.writeUInt16LE(2, 32);
  buffer.writeUInt16LE(16, 34);
  buffer.write('data', 36);
  buffer.writeUInt32LE(samples * 2, 40);
  for (let i = 0; i < samples; i += 1) {
    const time = i / BEEP_RATE;
    const k = Math.floor(time / BEEP_EVERY);
    const into = time - k * BEEP_EVERY;
    let value = 0;
    if (into < BEEP_SECONDS) {
      const fade = Math.min(1, into / FADE_SECONDS, (BEEP_SECONDS - into) / FADE_SECONDS);
      value = 0.5 * fade * Math.sin(2 * Math.PI * beepFrequency(k) * into);
    }
    buffer.writeInt16LE(Math.round(value * 32767), 44 + i * 2);
  }
  return buffer;
}
