// What a visitor hears, in Chromium, Firefox ESR and WebKitGTK: each plays
// into the null sink of a PulseAudio daemon of this suite's own, which is
// recorded. The tracks are beeps whose pitch tells their place, so the
// recording says which part of a track was heard, and when: every track
// must be heard from its first beep on, with none lost, and the time the
// player shows must follow what is heard within 0.1 s.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchChromium, launchFirefox, launchWebKit } from './harness/engines.mjs';
import { makeTracks } from './harness/media.mjs';
import { serveFolder } from './harness/server.mjs';
import { publishSite } from './harness/site.mjs';
import { beepsHeard, heardPlace, startSoundDevice } from './harness/sound_device.mjs';
import { BEEP_EVERY, beepsWav } from './harness/tones.mjs';

const ID = '#heard';
const TRACK_SECONDS = 8;
const FIRST_TRACK_MS = 4000; // listened to before Next
const SECOND_TRACK_MS = 2500;
// From Play to the first sound: WebKit's pipeline takes about 1.5 s to start.
const FIRST_SOUND_LIMIT_S = 3;
const SHOWN_TOLERANCE_S = 0.1;
const BEEP_SPACING_TOLERANCE_S = 0.03;
const NEXT_TAIL_S = 0.3; // the first track's last sound, on its way when Next is pressed

const ENGINES = [
  ['chromium', (env) => launchChromium({ env, audible: true })],
  ['firefox', (env) => launchFirefox({ sound: 'pulse', env })],
  ['webkit', (env) => launchWebKit({ env })],
];

let sound;
let server;

before(async () => {
  sound = await startSoundDevice();
  const tracks = makeTracks(
    ['first', 'second'].map((name) => ({ name, seconds: 1, title: name, artist: 'Beeps', genre: 'Test' })),
  );
  const site = publishSite([{ id: 'heard', tracks }]);
  for (const name of ['first', 'second']) writeFileSync(join(site, 'media', `${name}.wav`), beepsWav(TRACK_SECONDS));
  server = await serveFolder(site);
});

after(async () => {
  await server?.close();
  await sound?.stop();
});

// In the page: every time the player shows, stamped with the wall clock,
// and how often the element's volume changed (a few times at most: once
// levelled it stays, even where the engine reads it back rounded).
const watchShownTime = (id) => {
  const shell = document.querySelector(id);
  const seek = shell.querySelector('#seek');
  const audio = shell.querySelector('#audio');
  window.shownTimes = [];
  window.volumeChanges = 0;
  audio.addEventListener('timeupdate', () => {
    window.shownTimes.push([performance.timeOrigin + performance.now(), Number(seek.value)]);
  });
  audio.addEventListener('volumechange', () => (window.volumeChanges += 1));
  return true;
};
const MOST_VOLUME_CHANGES = 10;

// In the page: Next, pressed halfway between two beeps of the first track,
// so that its last beep and the second track's first are heard apart.
// Answers the moment, by the wall clock.
const nextBetweenBeeps = (id) =>
  new Promise((resolve) => {
    const shell = document.querySelector(id);
    const audio = shell.querySelector('#audio');
    const poll = () => {
      const intoGap = audio.currentTime % 0.5;
      if (intoGap < 0.2 || intoGap > 0.3) {
        setTimeout(poll, 5);
        return;
      }
      shell.querySelector('#nextBtn').click();
      resolve(performance.timeOrigin + performance.now());
    };
    poll();
  });

// The beeps of one track as heard from a moment on: the first is beep 0,
// soon after that moment, and each next one follows a beep's gap later.
// Beeps of another track heard within `tail` seconds are still on their way.
function checkTrackHeard(beeps, from, what, tail = 0) {
  const heard = beeps.filter((beep) => beep.at >= from && (beep.k === 0 || beep.at >= from + tail * 1000));
  assert.ok(heard.length > 2, `${what}: hardly anything heard`);
  const delay = (heard[0].at - from) / 1000;
  assert.equal(heard[0].k, 0, `${what}: first heard beep ${heard[0].k} after ${delay.toFixed(2)} s`);
  assert.ok(delay <= FIRST_SOUND_LIMIT_S, `${what}: first sound after ${delay.toFixed(2)} s`);
  for (let i = 1; i < heard.length; i += 1) {
    const gap = (heard[i].at - heard[i - 1].at) / 1000;
    assert.equal(heard[i].k, heard[i - 1].k + 1, `${what}: beep ${heard[i - 1].k + 1} lost`);
    assert.ok(Math.abs(gap - BEEP_EVERY) <= BEEP_SPACING_TOLERANCE_S, `${what}: beep ${heard[i].k} ${gap} s late`);
  }
  return delay;
}

for (const [name, launch] of ENGINES) {
  test(`${name}: each track heard from its first moment, the shown time following the sound`, async () => {
    const engine = await launch(sound.env);
    const recording = sound.record();
    try {
      await engine.goto(server.url);
      await engine.evaluate(watchShownTime, ID);
      await recording.started();
      const pressedPlay = Date.now();
      await engine.click(`${ID} #playBtn`);
      await new Promise((resolve) => setTimeout(resolve, FIRST_TRACK_MS));
      const pressedNext = await engine.evaluate(nextBetweenBeeps, ID);
      await new Promise((resolve) => setTimeout(resolve, SECOND_TRACK_MS));
      const shown = await engine.evaluate(() => window.shownTimes);
      const volumeChanges = await engine.evaluate(() => window.volumeChanges);
      const beeps = beepsHeard(await recording.stop());
      assert.ok(volumeChanges <= MOST_VOLUME_CHANGES, `${name}: the volume changed ${volumeChanges} times`);

      const firstDelay = checkTrackHeard(
        beeps.filter((beep) => beep.at < pressedNext),
        pressedPlay,
        `${name}, first track`,
      );
      checkTrackHeard(beeps, pressedNext, `${name}, second track`, NEXT_TAIL_S);
      // Once the sound is there, the shown time is the heard one.
      const heardFrom = pressedPlay + firstDelay * 1000;
      const offsets = shown
        .filter(([at]) => at > heardFrom && at < pressedNext)
        .map(([at, seconds]) => [seconds, heardPlace(beeps, at)])
        .filter(([, heard]) => heard !== null)
        .map(([seconds, heard]) => seconds - heard);
      assert.ok(offsets.length >= 5, `${name}: ${offsets.length} shown times`);
      const worst = Math.max(...offsets.map(Math.abs));
      assert.ok(worst <= SHOWN_TOLERANCE_S, `${name}: shown time off by up to ${worst.toFixed(3)} s`);
      assert.deepEqual(engine.errors, []);
    } finally {
      await engine.close();
    }
  });
}
