// How long the player takes with 2,000 tracks: start-up, and one search
// keystroke (a full playlist rebuild). Medians over repeated runs, printed
// and written to the build's artefacts; figures, not pass/fail timings.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser, openPage } from './harness/browser.mjs';
import { makeTracks } from './harness/media.mjs';
import { serveFolder } from './harness/server.mjs';
import { publishSite } from './harness/site.mjs';

const TRACK_COUNT = 2000;
const RUNS = 15;

// Times the start-up call that the head text makes on DOMContentLoaded.
const STARTUP_PROBE = `<script>
const tunedockStart = window.tunedock;
window.tunedock = function (selector) {
  const started = performance.now();
  tunedockStart(selector);
  window.tunedockStartupMs = performance.now() - started;
};
</script>
`;

let browser;
let server;

before(async () => {
  browser = await launchBrowser();
  const [one] = makeTracks([{ name: 'one', seconds: 1, title: 'One', artist: 'Someone', genre: 'Pop' }]);
  const tracks = Array.from({ length: TRACK_COUNT }, (_, i) => ({
    ...one,
    title: `Song number ${i}`,
    artist: `Artist ${i % 97}`,
    genre: ['Rock', 'Jazz', 'Soul', 'Funk'][i % 4],
  }));
  server = await serveFolder(publishSite([{ id: 'big', tracks }], { extraHead: STARTUP_PROBE }));
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

test('start-up and search keystroke with 2,000 tracks', async () => {
  const startups = [];
  let page;
  for (let run = 0; run < RUNS; run += 1) {
    if (page) await page.close();
    ({ page } = await openPage(browser, server.url));
    await page.waitForFunction(() => window.tunedockStartupMs !== undefined);
    startups.push(await page.evaluate(() => window.tunedockStartupMs));
  }
  assert.equal(await page.$$eval('#big .track-row', (rows) => rows.length), TRACK_COUNT);

  const keystrokes = await page.evaluate((runs) => {
    const input = document.querySelector('#big #searchInput');
    const times = [];
    for (let i = 0; i < runs; i += 1) {
      input.value = i % 2 ? 'song' : 'song ';
      const started = performance.now();
      input.dispatchEvent(new Event('input', { bubbles: true }));
      times.push(performance.now() - started);
    }
    return times;
  }, RUNS);
  assert.equal(await page.$$eval('#big .track-row', (rows) => rows.length), TRACK_COUNT);
  await page.close();

  const figures = {
    tracks: TRACK_COUNT,
    runs: RUNS,
    startupMedianMs: Number(median(startups).toFixed(2)),
    keystrokeMedianMs: Number(median(keystrokes).toFixed(2)),
  };
  console.log(`player with ${TRACK_COUNT} tracks: start-up ${figures.startupMedianMs} ms, ` +
    `search keystroke ${figures.keystrokeMedianMs} ms (medians of ${RUNS})`);
  const artefacts = process.env.TUNEDOCK_ARTIFACTS;
  if (artefacts) {
    mkdirSync(artefacts, { recursive: true });
    writeFileSync(join(artefacts, 'player-performance.json'), `${JSON.stringify(figures, null, 2)}\n`);
  }
});
