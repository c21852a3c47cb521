// Even loudness as it is heard: ten tracks mastered from -8 to -20 LUFS,
// published with the default target, played by Chromium into a PulseAudio
// null sink and recorded track by track; ffmpeg measures each recording.
// They must lie within 1 LU of each other and never above -1 dBTP.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { once } from 'node:events';
import { chromium } from 'playwright-core';

import { measureLoudness, writeChord } from './harness/levels.mjs';
import { serveFolder } from './harness/server.mjs';
import { publishSite, temporaryFolder } from './harness/site.mjs';

process.env.XDG_CACHE_HOME ??= temporaryFolder('tunedock-cache-');

const ID = '#loud';
const TRACKS = 10;
const SECONDS = 3.5;
const HEARD_SECONDS = 2.5;
const RATE = 48000;

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Ten chords whose files measure from -8 to -20 LUFS.
function masteredTracks() {
  const folder = join(temporaryFolder('tunedock-mastered-'), 'music');
  mkdirSync(folder, { recursive: true });
  const probe = join(folder, 'probe.wav');
  writeChord(probe, { seconds: SECONDS, peak: 0.5 });
  const { integrated: probeLufs } = measureLoudness(probe);
  return Array.from({ length: TRACKS }, (_, i) => {
    const lufs = -8 - (12 * i) / (TRACKS - 1);
    const url = join(folder, `level-${i}.wav`);
    writeChord(url, { seconds: SECONDS, peak: 0.5 * 10 ** ((lufs - probeLufs) / 20), root: 196 + 20 * i });
    return { url, lufs, title: `Level ${i}`, artist: 'Mastered', genre: 'Test', cover: '' };
  });
}

// A PulseAudio daemon of this test's own with a null sink, as the speakers.
async function startSoundServer() {
  const runtime = temporaryFolder('tunedock-pulse-');
  chmodSync(runtime, 0o700);
  const socket = join(runtime, 'native');
  const daemon = spawn(
    'pulseaudio',
    [
      '--daemonize=no',
      '--exit-idle-time=-1',
      '--disallow-exit',
      '-n',
      `--load=module-null-sink sink_name=tdsink rate=${RATE}`,
      `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
    ],
    { env: { ...process.env, XDG_RUNTIME_DIR: runtime, HOME: runtime }, stdio: 'ignore' },
  );
  const env = { ...process.env, XDG_RUNTIME_DIR: runtime, PULSE_SERVER: `unix:${socket}` };
  for (let tries = 0; ; tries += 1) {
    const probe = spawn('pactl', ['info'], { env, stdio: 'ignore' });
    const [code] = await once(probe, 'exit');
    if (code === 0) break;
    if (tries > 50 || daemon.exitCode !== null) throw new Error('the PulseAudio daemon did not start');
    await delay(100);
  }
  return {
    env,
    async stop() {
      daemon.kill('SIGTERM');
      if (daemon.exitCode === null) await once(daemon, 'exit');
    },
  };
}

// What the sink plays, into a WAV file, until stopped.
async function record(env, path) {
  const recorder = spawn(
    'parec',
    ['-d', 'tdsink.monitor', '--format=s16le', `--rate=${RATE}`, '--channels=2', '--file-format=wav', path],
    { env, stdio: 'ignore' },
  );
  await delay(300); // connected before the sound starts
  return async () => {
    recorder.kill('SIGINT');
    if (recorder.exitCode === null) await once(recorder, 'exit');
  };
}

const playedFor = ({ id, seconds }) => {
  const audio = document.querySelector(`${id} #audio`);
  return !audio.paused && audio.currentTime >= seconds;
};

test('ten tracks from -8 to -20 LUFS are heard within 1 LU, never above -1 dBTP', { timeout: 240000 }, async () => {
  const tracks = masteredTracks();
  const site = publishSite([{ id: 'loud', tracks }]);
  const server = await serveFolder(site);
  const sound = await startSoundServer();
  const browser = await chromium.launch({
    executablePath: process.env.TUNEDOCK_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    ignoreDefaultArgs: ['--mute-audio'],
    args: ['--autoplay-policy=no-user-gesture-required', '--disable-gpu', '--no-first-run'],
    env: sound.env,
  });
  const heard = [];
  try {
    const page = await browser.newPage();
    await page.goto(server.url);
    // The visitor's own volume at full, so that what is heard is the levelling alone.
    await page.$eval(`${ID} #volume`, (slider) => {
      slider.value = '1';
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    });
    const recordings = temporaryFolder('tunedock-heard-');
    for (let i = 0; i < TRACKS; i += 1) {
      const path = join(recordings, `heard-${i}.wav`);
      const stop = await record(sound.env, path);
      await page.click(i === 0 ? `${ID} #playBtn` : `${ID} #nextBtn`);
      await page.waitForFunction(playedFor, { id: ID, seconds: HEARD_SECONDS }, { timeout: 20000 });
      await page.click(`${ID} #playBtn`);
      await delay(300); // what is on its way to the sink
      await stop();
      heard.push({ file: tracks[i].lufs, ...measureLoudness(path) });
    }
  } finally {
    await browser.close();
    await sound.stop();
    await server.close();
  }
  const loudness = heard.map((h) => h.integrated);
  const report = heard.map((h) => `${h.file.toFixed(1)} -> ${h.integrated} LUFS ${h.truePeak} dBTP`).join('; ');
  assert.ok(loudness.every(Number.isFinite), `every track was heard: ${report}`);
  assert.ok(Math.max(...loudness) - Math.min(...loudness) <= 1, `within 1 LU: ${report}`);
  assert.ok(
    heard.every((h) => h.truePeak <= -1),
    `never above -1 dBTP: ${report}`,
  );
  console.log(report);
});
