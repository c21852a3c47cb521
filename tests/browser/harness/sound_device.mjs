// The browser suites' sound device: a PulseAudio daemon of the suite's own,
// in a temporary folder, whose null sink stands for the speakers (a browser
// that plays into it keeps real time, as with speakers, and nothing is
// heard); recordings of that sink's monitor, each sample's wall-clock time
// known; and what the suites read from them: loudness, and the beeps of
// tones.mjs's beepsWav (which beep was heard, and when).
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { once } from 'node:events';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { BEEP_EVERY, beepFrequency, pcmWav } from './tones.mjs';

const RATE = 48000;
const SINK = 'tdsink';

// --- Nothing left behind -------------------------------------------------

// The daemons, recorders and folders still alive. However the suite ends,
// they end with it: normally by stop(), on a failure or a signal by the
// process's own exit hooks, and when it is killed outright by the parent
// death signal every child is started with.
const alive = { children: new Set(), folders: new Set() };

function endEverything() {
  for (const child of alive.children) child.kill('SIGTERM');
  for (const folder of alive.folders) rmSync(folder, { recursive: true, force: true });
  alive.children.clear();
  alive.folders.clear();
}

// A signal that no one else handles still ends the process, as it would have.
function onSignal(signal) {
  endEverything();
  if (process.listenerCount(signal) > 1) return;
  process.removeListener(signal, onSignal);
  process.kill(process.pid, signal);
}

process.on('exit', endEverything);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, onSignal);

// setpriv's parent death signal: the child is told to end when this process dies.
function spawnTied(command, args, options) {
  const child = spawn('setpriv', ['--pdeathsig', 'TERM', command, ...args], options);
  alive.children.add(child);
  child.on('exit', () => alive.children.delete(child));
  return child;
}

async function stopChild(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const closed = once(child, 'close'); // every byte of its output read, too
  child.kill('SIGTERM');
  await closed;
}

async function waitFor(condition, what, timeout = 15000) {
  const end = Date.now() + timeout;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// --- The device ----------------------------------------------------------

const DAEMON_ARGS = (socket) => [
  '--daemonize=no',
  '-n',
  '--exit-idle-time=-1',
  '--disallow-exit',
  '--use-pid-file=no',
  '--disable-shm=yes',
  '--log-target=stderr',
  '--log-level=error',
  `--load=module-null-sink sink_name=${SINK} rate=${RATE}`,
  `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
];

// Answers { env, record(options), stop() }: env is what a browser needs, on
// top of the suite's own environment, to play into the sink.
export async function startSoundDevice() {
  const runtime = mkdtempSync(join(tmpdir(), 'tunedock-pulse-'));
  alive.folders.add(runtime);
  const socket = join(runtime, 'native');
  const env = { XDG_RUNTIME_DIR: runtime, PULSE_SERVER: `unix:${socket}` };
  // The daemon's cookie and settings stay in its folder, out of $HOME.
  const daemonEnv = { ...process.env, ...env, HOME: runtime, XDG_CONFIG_HOME: runtime };
  const daemon = spawnTied('pulseaudio', DAEMON_ARGS(socket), { env: daemonEnv, stdio: 'ignore' });
  const recorders = [];

  async function stop() {
    await Promise.all([...recorders, daemon].map(stopChild));
    rmSync(runtime, { recursive: true, force: true });
    alive.folders.delete(runtime);
  }

  // Up once a client is answered on its socket.
  const answers = async () => {
    if (daemon.exitCode !== null) throw new Error('the PulseAudio daemon ended as it started');
    if (!existsSync(socket)) return false;
    const probe = spawn('pactl', ['info'], { env: { ...process.env, ...env }, stdio: 'ignore' });
    const [code] = await once(probe, 'exit');
    return code === 0;
  };
  try {
    await waitFor(answers, 'the PulseAudio daemon');
  } catch (error) {
    await stop();
    throw error;
  }

  // A recording of the sink from now on: { started(), stop() }; stop answers
  // { rate, channels, samples (interleaved Int16Array), start (epoch ms of
  // the first sample) }.
  function record({ channels = 1 } = {}) {
    const args = ['-d', `${SINK}.monitor`, '--raw', '--format=s16le', `--rate=${RATE}`, `--channels=${channels}`];
    const recorder = spawnTied('parec', [...args, '--latency-msec=10'], {
      env: { ...process.env, ...env },
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    recorders.push(recorder);
    const chunks = [];
    let frames = 0;
    // The earliest possible start: a chunk's arrival less the time its samples take.
    let start = Infinity;
    recorder.stdout.on('data', (chunk) => {
      chunks.push(chunk);
      frames += chunk.length / (2 * channels);
      start = Math.min(start, Date.now() - (frames / RATE) * 1000);
    });
    return {
      started: () => waitFor(() => frames > RATE / 10, 'the recording to run'),
      async stop() {
        await stopChild(recorder);
        const bytes = Buffer.concat(chunks);
        const whole = Math.floor(bytes.length / (2 * channels)) * channels;
        const samples = new Int16Array(bytes.buffer, bytes.byteOffset, whole);
        return { rate: RATE, channels, samples, start };
      },
    };
  }

  return { env, record, stop };
}

export function writeRecording(path, { samples, rate, channels }) {
  writeFileSync(path, pcmWav(samples, { rate, channels }));
}

// --- Loudness ------------------------------------------------------------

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

// --- Beeps ---------------------------------------------------------------

const QUIET_BEFORE_BEEP = 0.1; // seconds of near silence before an onset
const LOUD = 0.05 * 32767; // an onset's level
const WINDOW_SECONDS = 0.001; // one envelope step
const PITCH_SECONDS = 0.05; // the part of a beep its pitch is read from

// The frequency of the beep starting at a sample, from its zero crossings.
function frequencyAt(samples, from, length, rate) {
  let crossings = 0;
  for (let i = from + 1; i < from + length; i += 1) {
    if (samples[i - 1] < 0 !== samples[i] < 0) crossings += 1;
  }
  return (crossings / 2) * (rate / length);
}

// Every beep onset of a mono recording: [{ at (epoch ms), k (which beep) }].
export function beepsHeard({ samples, rate, start }) {
  const window = Math.round(WINDOW_SECONDS * rate);
  const pitchSamples = Math.round(PITCH_SECONDS * rate);
  const beeps = [];
  let quiet = 0; // samples of near silence so far
  for (let from = 0; from + window <= samples.length; from += window) {
    let peak = 0;
    for (let i = from; i < from + window; i += 1) peak = Math.max(peak, Math.abs(samples[i]));
    if (peak < LOUD) {
      quiet += window;
      continue;
    }
    if (quiet >= QUIET_BEFORE_BEEP * rate) {
      let onset = from;
      while (onset < from + window && Math.abs(samples[onset]) < LOUD / 4) onset += 1;
      if (onset + pitchSamples > samples.length) break; // cut off by the recording's end
      const frequency = frequencyAt(samples, onset, pitchSamples, rate);
      const steps = (frequency - beepFrequency(0)) / (beepFrequency(1) - beepFrequency(0));
      const k = Math.round(steps) || 0; // a beep 0 a little flat is 0, not -0
      beeps.push({ at: start + (onset / rate) * 1000, k });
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
