// Even loudness as it is heard: ten tracks mastered from -8 to -20 LUFS,
// published with the default target, played by Chromium into a PulseAudio
// null sink and recorded track by track; ffmpeg measures each recording.
// They must lie within 1 LU of each other and never above -1 dBTP.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser } from './harness/browser.mjs';
import { writeChord } from './harness/levels.mjs';
import { serveFolder } from './harness/server.mjs';
import { publishSite, temporaryFolder } from './harness/site.mjs';
import { measureLoudness, startSoundDevice, writeRecording } from './harness/sound_device.mjs';

process.env.XDG_CACHE_HOME ??= temporaryFolder('tunedock-cache-');

const ID = '#loud';
const TRACKS = 10;
const SECONDS = 3.5;
const HEARD_SECONDS = 2.5;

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

const playedFor = ({ id, seconds }) => {
  const audio = document.querySelector(`${id} #audio`);
  return !audio.paused && audio.currentTime >= seconds;
};

test('ten tracks from -8 to -20 LUFS are heard within 1 LU, never above -1 dBTP', { timeout: 240000 }, async () => {
  const tracks = masteredTracks();
  const site = publishSite([{ id: 'loud', tracks }]);
  const server = await serveFolder(site);
  const sound = await startSoundDevice();
  const browser = await launchBrowser(['--autoplay-policy=no-user-gesture-required'], {
    audible: true,
    env: { ...process.env, ...sound.env },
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
      const recording = sound.record({ channels: 2 });
      await recording.started(); // connected before the sound starts
      await page.click(i === 0 ? `${ID} #playBtn` : `${ID} #nextBtn`);
      await page.waitForFunction(playedFor, { id: ID, seconds: HEARD_SECONDS }, { timeout: 20000 });
      await page.click(`${ID} #playBtn`);
      await delay(300); // what is on its way to the sink
      writeRecording(path, await recording.stop());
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
