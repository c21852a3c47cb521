// What publishing heard, as the visitor meets it in Chromium: the waveform
// behind the seek slider (drawn once, in the player's colours, the slider
// still the same "Seek"), each track's peaks fetched only once it is the
// current one, the rows' lengths, and the level stage set to each track's
// gain, or the element's volume turning loud tracks down without the graph.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser } from './harness/browser.mjs';
import { writeChord } from './harness/levels.mjs';
import { serveFolder } from './harness/server.mjs';
import { publishSite, temporaryFolder } from './harness/site.mjs';

// The host keeps its analyses here, never in the user's own cache.
process.env.XDG_CACHE_HOME ??= temporaryFolder('tunedock-cache-');

const ID = '#listen';
let browser;
const servers = [];

// Three tracks at three levels (the loud one is turned down, the quiet one
// up) and a fourth the analysis cannot read.
function levelTracks() {
  const folder = join(temporaryFolder('tunedock-levels-'), 'music');
  mkdirSync(folder, { recursive: true });
  const made = [
    { name: 'loud', peak: 0.95, title: 'Loud Song' },
    { name: 'middle', peak: 0.4, title: 'Middle Song' },
    { name: 'quiet', peak: 0.12, title: 'Quiet Song' },
  ].map(({ name, peak, title }, i) => {
    const url = join(folder, `${name}.wav`);
    writeChord(url, { seconds: 4 + i, peak, root: 220 + 55 * i });
    return { url, title, artist: 'Levels', genre: 'Test', cover: '' };
  });
  const broken = join(folder, 'broken.wav');
  writeFileSync(broken, Buffer.from('RIFF but nothing after it'));
  return [...made, { url: broken, title: 'Broken Song', artist: 'Nobody', genre: 'Test', cover: '' }];
}

let site;
let server;

before(async () => {
  browser = await launchBrowser(['--autoplay-policy=no-user-gesture-required']);
  site = publishSite([{ id: 'listen', tracks: levelTracks() }]);
  server = await serve(site);
});

after(async () => {
  await browser?.close();
  await Promise.all(servers.map((s) => s.close()));
});

async function serve(folder) {
  const started = await serveFolder(folder);
  servers.push(started);
  return started;
}

// Before the page's own scripts: every gain node the page makes, and every
// clearing of a waveform canvas (one per canvas per drawing).
function probes() {
  window.gainNodes = [];
  const createGain = AudioContext.prototype.createGain;
  AudioContext.prototype.createGain = function () {
    const node = createGain.call(this);
    window.gainNodes.push(node);
    return node;
  };
  window.waveDraws = 0;
  const clearRect = CanvasRenderingContext2D.prototype.clearRect;
  CanvasRenderingContext2D.prototype.clearRect = function (...area) {
    if (this.canvas.classList.contains('waveform-base')) window.waveDraws += 1;
    return clearRect.apply(this, area);
  };
}

async function open(url, { width = 1280, scale = 2, reducedMotion = 'no-preference' } = {}) {
  const context = await browser.newContext({
    viewport: { width, height: 720 },
    deviceScaleFactor: scale,
    reducedMotion,
  });
  await context.addInitScript(probes);
  const page = await context.newPage();
  const errors = [];
  const peaks = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('request', (request) => {
    if (request.url().endsWith('.peaks')) peaks.push(request.url().split('/').pop());
  });
  await page.goto(url);
  return { context, page, errors, peaks };
}

const hasWaveform = (id) => document.querySelector(`${id} .timeline`).classList.contains('has-waveform');

// Red, green and blue of a colour as the page paints it.
const rgb = (color) => {
  const probe = document.createElement('canvas').getContext('2d');
  probe.fillStyle = color;
  probe.fillRect(0, 0, 1, 1);
  return Array.from(probe.getImageData(0, 0, 1, 1).data.slice(0, 3));
};

describe('the waveform seek bar', () => {
  test('is drawn once per track and size, sharp, in the accent over the track colour', async () => {
    const { context, page, errors } = await open(server.url);
    await page.waitForFunction(hasWaveform, ID);
    const drawn = await page.evaluate(
      ({ id, rgbSource }) => {
        const toRgb = new Function(`return (${rgbSource})`)();
        const shell = document.querySelector(id);
        const box = shell.querySelector('.waveform');
        const style = getComputedStyle(shell);
        const canvases = ['.waveform-base', '.waveform-played'].map((sel) => box.querySelector(sel));
        const middle = (canvas) => {
          const row = canvas.getContext('2d').getImageData(0, Math.floor(canvas.height / 2), canvas.width, 1).data;
          const columns = [];
          for (let x = 0; x < canvas.width; x += 1) if (row[4 * x + 3] > 0) columns.push(x);
          return { columns: columns.length, first: Array.from(row.slice(0, 3)) };
        };
        return {
          width: canvases[0].width,
          expected: Math.round(box.clientWidth * devicePixelRatio),
          height: canvases[0].height,
          expectedHeight: Math.round(box.clientHeight * devicePixelRatio),
          base: middle(canvases[0]),
          played: middle(canvases[1]),
          track: toRgb(style.getPropertyValue('--track').trim()),
          accent: toRgb(style.getPropertyValue('--accent').trim()),
        };
      },
      { id: ID, rgbSource: rgb.toString() },
    );
    assert.equal(drawn.width, drawn.expected, 'one canvas pixel per device pixel');
    assert.equal(drawn.height, drawn.expectedHeight, 'and per device pixel of height');
    assert.ok(drawn.base.columns > drawn.width / 2, `bars along the track: ${drawn.base.columns} of ${drawn.width}`);
    assert.deepEqual(drawn.base.first, drawn.track, 'the rest in the range-track colour');
    assert.deepEqual(drawn.played.first, drawn.accent, 'the played part in the accent');

    // Playing moves the clip, never the drawing.
    const draws = await page.evaluate(() => window.waveDraws);
    await page.click(`${ID} #playBtn`);
    await page.waitForFunction((id) => document.querySelector(`${id} #audio`).currentTime > 1.5, ID);
    const played = await page.$eval(`${ID} .waveform`, (box) => parseFloat(box.style.getPropertyValue('--played')));
    assert.ok(played > 20 && played < 80, `${played} % played of the 4 s track`);
    assert.equal(await page.evaluate(() => window.waveDraws), draws, 'no drawing while it plays');
    await page.setViewportSize({ width: 1000, height: 720 });
    await page.waitForFunction((before) => window.waveDraws > before, draws);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('stays the Seek slider, on top, driven by its keys', async () => {
    const { context, page } = await open(server.url);
    await page.waitForFunction(hasWaveform, ID);
    const top = await page.$eval(`${ID} #seek`, (seek) => {
      const box = seek.getBoundingClientRect();
      return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === seek;
    });
    assert.equal(top, true, 'the slider takes the pointer, not the waveform');
    assert.equal(await page.$eval(`${ID} #seek`, (s) => s.getAttribute('aria-label')), 'Seek');
    assert.equal(await page.$eval(`${ID} .waveform`, (w) => w.getAttribute('aria-hidden')), 'true');
    await page.waitForFunction((id) => Number(document.querySelector(`${id} #seek`).max) > 3, ID);
    await page.focus(`${ID} #seek`);
    const time = () => page.$eval(`${ID} #audio`, (a) => a.currentTime);
    await page.keyboard.press('End');
    assert.ok((await time()) > 3.9, `${await time()}`);
    await page.keyboard.press('Home');
    assert.equal(await time(), 0);
    await page.keyboard.press('PageUp');
    assert.ok(Math.abs((await time()) - 0.4) < 0.01, `${await time()}`);
    assert.match(await page.$eval(`${ID} #seek`, (s) => s.getAttribute('aria-valuetext')), /^0:00 of 0:04$/);
    const outline = await page.$eval(`${ID} #seek`, (s) => getComputedStyle(s).outlineStyle);
    assert.equal(outline, 'solid', 'the focus stays visible');
    await context.close();
  });

  test('fades in, unless the visitor asks for less motion', async () => {
    for (const [reducedMotion, animation] of [
      ['no-preference', 'listen-waveform-in'],
      ['reduce', 'none'],
    ]) {
      const { context, page } = await open(server.url, { reducedMotion });
      await page.waitForFunction(hasWaveform, ID);
      assert.equal(await page.$eval(`${ID} .waveform`, (w) => getComputedStyle(w).animationName), animation);
      await context.close();
    }
  });

  test('peaks are fetched only for the current track, and a narrow bar keeps the plain slider', async () => {
    const { context, page, peaks } = await open(server.url);
    await page.waitForFunction(hasWaveform, ID);
    await page.waitForTimeout(300);
    assert.deepEqual(peaks, ['loud.wav.peaks']);
    await page.click(`${ID} #nextBtn`);
    await page.waitForFunction(hasWaveform, ID);
    assert.deepEqual(peaks, ['loud.wav.peaks', 'middle.wav.peaks']);
    await page.setViewportSize({ width: 600, height: 720 });
    assert.equal(await page.$eval(`${ID} .waveform`, (w) => getComputedStyle(w).display), 'none');
    await context.close();
  });

  test('a missing, short or foreign peaks file leaves the plain slider', async () => {
    const copy = join(temporaryFolder('tunedock-broken-peaks-'), 'site');
    cpSync(site, copy, { recursive: true });
    const bytes = readFileSync(join(site, 'media', 'middle.wav.peaks'));
    rmSync(join(copy, 'media', 'loud.wav.peaks'));
    writeFileSync(join(copy, 'media', 'middle.wav.peaks'), bytes.subarray(0, 1000));
    const foreign = Buffer.from(bytes);
    foreign.write('XXPK', 0);
    writeFileSync(join(copy, 'media', 'quiet.wav.peaks'), foreign);
    const broken = await serve(copy);
    const { context, page, errors, peaks } = await open(broken.url);
    for (const name of ['loud', 'middle', 'quiet']) {
      await page.waitForFunction(
        (want) => window.performance.getEntriesByType('resource').some((e) => e.name.endsWith(want)),
        `${name}.wav.peaks`,
      );
      await page.waitForTimeout(100);
      assert.equal(await page.evaluate(hasWaveform, ID), false, name);
      assert.equal(await page.$eval(`${ID} #seek`, (s) => getComputedStyle(s).height), '24px', name);
      await page.click(`${ID} #nextBtn`);
    }
    assert.deepEqual(peaks, ['loud.wav.peaks', 'middle.wav.peaks', 'quiet.wav.peaks'], 'none for the broken track');
    assert.deepEqual(errors, []);
    await context.close();
  });
});

// The page with some of its analysis taken away, as a page published
// before, or by a host that did not listen, would be.
function withoutAttributes(from, pattern) {
  const copy = join(temporaryFolder('tunedock-unheard-'), 'site');
  cpSync(from, copy, { recursive: true });
  const page = join(copy, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace(pattern, '$1'));
  return copy;
}

describe('lengths in the playlist', () => {
  test('each row shows its track length; an unheard track once the browser knows it', async () => {
    const unheard = await serve(withoutAttributes(site, /(data-title="Middle Song"[^>]*?) data-d="[^"]*"/));
    const { context, page } = await open(unheard.url);
    await page.click(`${ID} #playlistToggle`);
    const lengths = () =>
      page.$$eval(`${ID} .track-row`, (rows) => rows.map((r) => r.querySelector('.row-time').textContent));
    await page.waitForFunction((id) => document.querySelectorAll(`${id} .track-row`).length === 4, ID);
    assert.deepEqual(await lengths(), ['0:04', '', '0:06', '']);
    await page.click(`${ID} [role="listitem"]:nth-child(2) .track-row`);
    await page.waitForFunction((id) => document.querySelectorAll(`${id} .row-time`)[1].textContent === '0:05', ID);
    assert.deepEqual(await lengths(), ['0:04', '0:05', '0:06', '']);
    await context.close();
  });
});

// The gain each track's row carries, as the level stage's linear value.
const carriedGains = (id) =>
  Array.from(document.querySelectorAll(`${id} .track-row-data`), (row) =>
    row.hasAttribute('data-g') ? 10 ** (Number(row.getAttribute('data-g')) / 20) : 1,
  );

describe('even loudness', () => {
  test("the level stage takes each track's gain, and the slider keeps the visitor's volume", async () => {
    const { context, page, errors } = await open(server.url);
    const gains = await page.evaluate(carriedGains, ID);
    assert.ok(gains[0] < 0.5 && gains[2] > 1.5, `the loud one down, the quiet one up: ${gains}`);
    assert.equal(gains[3], 1, 'the unreadable track is left as it is');
    const level = () => page.evaluate(() => window.gainNodes[0].gain.value);
    await page.click(`${ID} #playBtn`);
    await page.waitForFunction(() => window.gainNodes.length === 1 && window.gainNodes[0].context.state === 'running');
    for (const index of [0, 1, 2]) {
      await page.waitForFunction(
        ({ id, want }) =>
          Math.abs(window.gainNodes[0].gain.value - want) < 1e-3 && !document.querySelector(`${id} #audio`).paused,
        { id: ID, want: gains[index] },
        { timeout: 5000 },
      );
      assert.ok(Math.abs((await level()) - gains[index]) < 1e-3, `track ${index}`);
      if (index < 2) await page.click(`${ID} #nextBtn`);
    }
    assert.equal(await page.$eval(`${ID} #volume`, (v) => v.value), '0.8');
    assert.equal(await page.$eval(`${ID} #audio`, (a) => a.volume), 0.8);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('without the graph, only loud tracks are turned down, through the volume', async () => {
    const elsewhere = await serve(site);
    // The page on one origin, its media on another: no Web Audio graph.
    const page0 = readFileSync(join(site, 'index.html'), 'utf8');
    const remote = join(temporaryFolder('tunedock-remote-'), 'site');
    cpSync(site, remote, { recursive: true });
    writeFileSync(join(remote, 'index.html'), page0.replaceAll('data-url="media/', `data-url="${elsewhere.url}media/`));
    const { context, page } = await open((await serve(remote)).url);
    const gains = await page.evaluate(carriedGains, ID);
    await page.click(`${ID} #playBtn`);
    await page.waitForFunction((id) => !document.querySelector(`${id} #audio`).paused, ID);
    assert.equal(await page.evaluate(() => window.gainNodes.length), 0, 'no graph for media of another origin');
    const volume = () => page.$eval(`${ID} #audio`, (a) => a.volume);
    assert.ok(Math.abs((await volume()) - 0.8 * gains[0]) < 1e-3, `${await volume()}`);
    await page.$eval(`${ID} #volume`, (slider) => {
      slider.value = '0.5';
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await page.waitForFunction(
      (want) => Math.abs(document.querySelector('#listen #audio').volume - want) < 1e-3,
      0.5 * gains[0],
    );
    assert.equal(await page.$eval(`${ID} #volume`, (v) => v.value), '0.5', 'the slider shows the visitor');
    await page.click(`${ID} #nextBtn`);
    await page.click(`${ID} #nextBtn`);
    await page.waitForFunction(() => document.querySelector('#listen #songTitle').textContent === 'Quiet Song');
    await page.waitForFunction(() => Math.abs(document.querySelector('#listen #audio').volume - 0.5) < 1e-3);
    await context.close();
  });
});
