// Hearing what a browser plays: a PulseAudio daemon of the test's own, in a
// temporary XDG_RUNTIME_DIR, whose null sink stands for the speakers, and a
// recording of that sink with the wall-clock time of its samples, read back
// as the beeps of tones.mjs's beepsWav: which beep was heard, and when.
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { once } from 'node:events';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { BEEP_EVERY, BEEP_RATE, beepFrequency } from './tones.mjs';

const SINK = 'tdsink';
const QUIET_BEFORE_BEEP = 0.1; // seconds of near silence before an onset
const LOUD = 0.05 * 32767; // an onset's level
const WINDOW = 48; // samples per envelope step: 1 ms

async function waitFor(condition, what, timeout = 10000) {
  const end = Date.now() + timeout;
  while (!condition()) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function stopChild(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  child.kill('SIGTERM');
  await once(child, 'exit');
}

// Answers { env, record(), stop() }; env is what a browser needs to play there.
export async function startSoundServer() {
  const runtime = mkdtempSync(join(tmpdir(), 'tunedock-pulse-'));
  chmodSync(runtime, 0o700);
  const socket = join(runtime, 'native');
  const env = { ...process.env, XDG_RUNTIME_DIR: runtime, PULSE_SERVER: `unix:${socket}` };
  const daemon = spawn(
    'pulseaudio',
    [
      '--daemonize=no',
      '--exit-idle-time=-1',
      '--disallow-exit',
      '-n',
      `--load=module-null-sink sink_name=${SINK} rate=${BEEP_RATE}`,
      `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
    ],
    { env, stdio: 'ignore' },
  );
  const recorders = [];
  try {
    await waitFor(() => existsSync(socket), 'the PulseAudio socket');
  } catch (error) {
    await stopChild(daemon);
    throw error;
  }

  // A recording from now on: raw mono samples, each chunk stamped on arrival.
  function record() {
    const recorder = spawn(
      'parec',
      ['-d', `${SINK}.monitor`, '--raw', '--format=s16le', `--rate=${BEEP_RATE}`, '--channels=1', '--latency-msec=10'],
      { env, stdio: ['ignore', 'pipe', 'ignore'] },
    );
    recorders.push(recorder);
    const chunks = [];
    let received = 0;
    // The earliest possible start: a chunk's arrival less the time its samples take.
    let start = Infinity;
    recorder.stdout.on('data', (chunk) => {
      chunks.push(chunk);
      received += chunk.length / 2;
      start = Math.min(start, Date.now() - (received / BEEP_RATE) * 1000);
    });
    return {
      started: () => waitFor(() => received > BEEP_RATE / 10, 'the recording to run'),
      async stop() {
        await stopChild(recorder);
        const bytes = Buffer.concat(chunks);
        const samples = new Int16Array(bytes.buffer, bytes.byteOffset, Math.floor(bytes.length / 2));
        return beepsHeard(samples, start);
      },
    };
  }

  async function stop() {
    await Promise.all(recorders.map(stopChild));
    await stopChild(daemon);
    rmSync(runtime, { recursive: true, force: true });
  }

  return { env, record, stop };
}

const PITCH_SAMPLES = Math.round(0.05 * BEEP_RATE); // the part of a beep its pitch is read from

// The frequency of the beep starting at a sample, from its zero crossings.
function frequencyAt(samples, from) {
  const length = PITCH_SAMPLES;
  let crossings = 0;
  for (let i = from + 1; i < from + length; i += 1) {
    if (samples[i - 1] < 0 !== samples[i] < 0) crossings += 1;
  }
  return (crossings / 2) * (BEEP_RATE / length);
}

// Every beep onset of a recording: [{ at (epoch ms), k (which beep) }].
export function beepsHeard(samples, start) {
  const beeps = [];
  let quiet = 0; // samples of near silence so far
  for (let from = 0; from + WINDOW <= samples.length; from += WINDOW) {
    let peak = 0;
    for (let i = from; i < from + WINDOW; i += 1) peak = Math.max(peak, Math.abs(samples[i]));
    if (peak < LOUD) {
      quiet += WINDOW;
      continue;
    }
    if (quiet >= QUIET_BEFORE_BEEP * BEEP_RATE) {
      let onset = from;
      while (onset < from + WINDOW && Math.abs(samples[onset]) < LOUD / 4) onset += 1;
      if (onset + PITCH_SAMPLES > samples.length) break; // cut off by the recording's end
      const steps = (frequencyAt(samples, onset) - beepFrequency(0)) / (beepFrequency(1) - beepFrequency(0));
      const k = Math.round(steps) || 0; // a beep 0 a little flat is 0, not -0
      beeps.push({ at: start + (onset / BEEP_RATE) * 1000, k });
    }
    quiet = 0;
  }
  return beeps;
}

// The place of the track heard at an epoch time, from the last beep before
// it; null before the first beep or more than a beep's gap after the last.
export function heardPlace(beeps, at) {
  let last = null;
  for (const beep of beeps) if (beep.at <= at) last = beep;
  if (!last) return null;
  const since = (at - last.at) / 1000;
  return since <= BEEP_EVERY * 1.2 ? last.k * BEEP_EVERY + since : null;
}
