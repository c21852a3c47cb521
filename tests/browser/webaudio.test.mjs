// The equaliser follows the sound only where the browser lets Web Audio hear
// it: same-origin media feed the analyser, cross-origin media play directly.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser, openPage } from './harness/browser.mjs';
import { makeTracks } from './harness/media.mjs';
import { serveFolder } from './harness/server.mjs';
import { publishSite, temporaryFolder } from './harness/site.mjs';
import { toneWav } from './harness/tones.mjs';

let browser;
const servers = [];

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await Promise.all(servers.map((s) => s.close()));
});

async function serve(folder) {
  const server = await serveFolder(folder);
  servers.push(server);
  return server;
}

// The inline heights that the equaliser loop writes onto the bars.
const barHeights = (page, id) => page.$$eval(`#${id} .eq span`, (bars) => bars.map((bar) => bar.style.height));

test('same-origin media reach the analyser', async () => {
  const tracks = makeTracks([
    { name: 'tone', seconds: 5, frequency: 300, title: 'Tone', artist: 'Sine', genre: 'Test' },
  ]);
  const server = await serve(publishSite([{ id: 'local', tracks }]));
  const { page } = await openPage(browser, server.url);
  await page.click('#local #playBtn');
  await page.waitForFunction(() => document.querySelector('#local #audio').currentTime > 0.3);
  // Some bar rises above the 16 % floor once frequency data is non-zero.
  await page.waitForFunction(
    () => Array.from(document.querySelectorAll('#local .eq span')).some((bar) => parseFloat(bar.style.height) > 16),
    null,
    { timeout: 5000 },
  );
  const heights = await barHeights(page, 'local');
  assert.equal(heights.length, 10);
  assert.ok(
    heights.every((h) => h.endsWith('%')),
    heights.join(' '),
  );
  await page.close();
});

test('a cross-origin track still plays, without the audio graph', async () => {
  const mediaFolder = temporaryFolder('tunedock-elsewhere-');
  mkdirSync(mediaFolder, { recursive: true });
  writeFileSync(join(mediaFolder, 'far.wav'), toneWav(5, 500));
  const elsewhere = await serve(mediaFolder);
  const track = { url: `${elsewhere.url}far.wav`, title: 'Far Away', artist: 'Other Origin', cover: '', genre: 'Test' };
  const server = await serve(publishSite([{ id: 'remote', tracks: [track] }]));
  const { page, messages } = await openPage(browser, server.url);
  assert.equal(await page.$eval('#remote #audio', (a) => a.src), track.url, 'web addresses are kept as they are');
  await page.click('#remote #playBtn');
  await page.waitForFunction(() => document.querySelector('#remote #audio').currentTime > 0.5, null, { timeout: 5000 });
  assert.equal(await page.$eval('#remote', (s) => s.classList.contains('is-playing')), true);
  assert.deepEqual(await barHeights(page, 'remote'), Array(10).fill(''), 'no analyser loop');
  assert.deepEqual(
    messages.filter((m) => m.type === 'warning'),
    [],
  );
  await page.close();
});
