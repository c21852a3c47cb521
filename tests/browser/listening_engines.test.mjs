// The waveform seek bar of the published demo in Firefox ESR and WebKitGTK:
// drawn behind the slider, the slider on top still seeking by pointer and
// by its keys, and the rows' lengths shown.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { publishDemo } from './harness/demo.mjs';
import { launchFirefox, launchWebKit, until } from './harness/engines.mjs';
import { serveFolder } from './harness/server.mjs';
import { temporaryFolder } from './harness/site.mjs';

process.env.XDG_CACHE_HOME ??= temporaryFolder('tunedock-cache-');

const ID = '#tunedock1';

// Bars in the base canvas's middle row, and the canvas against its box.
const waveform = (id) => {
  const box = document.querySelector(`${id} .waveform`);
  const canvas = box.querySelector('.waveform-base');
  const row = canvas.getContext('2d').getImageData(0, Math.floor(canvas.height / 2), canvas.width, 1).data;
  let painted = 0;
  for (let x = 0; x < canvas.width; x += 1) if (row[4 * x + 3] > 0) painted += 1;
  return { painted, width: canvas.width, expected: Math.round(box.clientWidth * devicePixelRatio) };
};

const seekOnTop = (id) => {
  const seek = document.querySelector(`${id} #seek`);
  const box = seek.getBoundingClientRect();
  return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === seek;
};

const pressOnSeek = ({ id, key }) => {
  const seek = document.querySelector(`${id} #seek`);
  seek.focus();
  seek.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  return document.querySelector(`${id} #audio`).currentTime;
};

for (const [name, launch] of [
  ['Firefox ESR', launchFirefox],
  ['WebKitGTK', launchWebKit],
]) {
  describe(name, () => {
    let engine;
    let demo;

    before(async () => {
      engine = await launch();
      demo = await serveFolder(publishDemo());
    });

    after(async () => {
      await engine?.close();
      await demo?.close();
    });

    test('the waveform is drawn behind a slider that still seeks', async () => {
      await engine.resize(1280, 800);
      await engine.goto(demo.url);
      await until(
        engine,
        (id) => document.querySelector(`${id} .timeline`).classList.contains('has-waveform'),
        ID,
        'the peaks arrive',
      );
      await until(engine, (id) => document.querySelector(`${id} .waveform-base`).width > 0, ID, 'the bars are drawn');
      const drawn = await engine.evaluate(waveform, ID);
      assert.equal(drawn.width, drawn.expected, `${engine.name}: device pixels`);
      assert.ok(drawn.painted > drawn.width / 2, `${engine.name}: ${drawn.painted} of ${drawn.width} columns`);
      assert.equal(await engine.evaluate(seekOnTop, ID), true);

      // Some engines read a track's length only once it plays.
      await engine.click(`${ID} #playBtn`);
      await until(
        engine,
        (id) => document.querySelector(`${id} #seek`).max === String(document.querySelector(`${id} #audio`).duration),
        ID,
        'the slider spans the track',
      );
      await engine.click(`${ID} #playBtn`);
      await engine.click(`${ID} #seek`);
      const middle = await engine.evaluate((id) => {
        const audio = document.querySelector(`${id} #audio`);
        return audio.currentTime / audio.duration;
      }, ID);
      assert.ok(middle > 0.3 && middle < 0.7, `${engine.name}: a click at the middle seeks there (${middle})`);
      assert.equal(await engine.evaluate(pressOnSeek, { id: ID, key: 'Home' }), 0);
      assert.equal(await engine.evaluate(pressOnSeek, { id: ID, key: 'ArrowRight' }), 5);
      assert.deepEqual(engine.errors, []);
    });

    test("the rows show their tracks' lengths", async () => {
      await engine.click(`${ID} #playlistToggle`);
      await until(engine, (id) => document.querySelectorAll(`${id} .row-time`).length === 5, ID, 'the rows');
      const lengths = await engine.evaluate(
        (id) => Array.from(document.querySelectorAll(`${id} .row-time`), (t) => t.textContent),
        ID,
      );
      assert.deepEqual(lengths, ['0:07', '0:10', '0:09', '0:07', '0:08']);
      assert.deepEqual(engine.errors, []);
    });
  });
}
