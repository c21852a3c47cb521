// The demo site end to end: the host makes and publishes it, the host's own
// server serves it, and the page works in a real browser.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { once } from 'node:events';

import { launchBrowser, openPage } from './harness/browser.mjs';
import { HOST, temporaryFolder } from './harness/site.mjs';

const ID = '#tunedock1';
let browser;
let server;
let address;
let site;

before(async () => {
  site = join(temporaryFolder(), 'site');
  execFileSync(HOST, ['demo', site, '--quiet']);
  server = spawn(HOST, ['serve', site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  let printed = '';
  while (!/http:\/\/127\.0\.0\.1:\d+\//.test(printed)) {
    const [chunk] = await once(server.stdout, 'data');
    printed += chunk;
  }
  address = /http:\/\/127\.0\.0\.1:\d+\//.exec(printed)[0];
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.kill('SIGINT');
  if (server) await once(server, 'exit');
});

test('the published demo plays, moves on and searches in the browser', async () => {
  const { page, messages } = await openPage(browser, address);
  await page.setViewportSize({ width: 1280, height: 720 });
  await page.waitForFunction((id) => document.querySelector(`${id} #songTitle`).textContent === 'Morning Glue', ID);

  // Five rows, each cover loaded once the panel shows them.
  await page.click(`${ID} #playlistToggle`);
  assert.equal(await page.$$eval(`${ID} .track-row`, (rows) => rows.length), 5);
  await page.waitForFunction(
    (id) =>
      Array.from(document.querySelectorAll(`${id} .track-row img`))
        .slice(0, 4)
        .every((img) => img.complete && img.naturalWidth > 0),
    ID,
  );

  await page.click(`${ID} #playBtn`);
  await page.waitForFunction(
    (id) =>
      document.querySelector(id).classList.contains('is-playing') &&
      document.querySelector(`${id} #audio`).currentTime > 0.5,
    ID,
  );
  await page.click(`${ID} #nextBtn`);
  assert.equal(await page.textContent(`${ID} #songTitle`), 'Slow Tide');
  await page.fill(`${ID} #searchInput`, 'tide');
  assert.deepEqual(await page.$$eval(`${ID} .mini-title`, (titles) => titles.map((t) => t.textContent)), ['Slow Tide']);
  await page.fill(`${ID} #searchInput`, '');

  const artefacts = process.env.TUNEDOCK_ARTIFACTS;
  if (artefacts) {
    mkdirSync(artefacts, { recursive: true });
    await page.screenshot({ path: join(artefacts, 'published-demo.png') });
  }
  assert.deepEqual(
    messages.filter((m) => m.type === 'error' || m.type === 'pageerror'),
    [],
  );
  await page.close();
});

test('every media address of the page answers, in whole and in ranges', async () => {
  const page = readFileSync(join(site, 'index.html'), 'utf8');
  const addresses = [...page.matchAll(/data-(?:url|cover)="([^"]+)"/g)].map((match) => match[1]);
  assert.equal(addresses.length, 10);
  for (const path of addresses) {
    const whole = await fetch(new URL(path, address));
    assert.equal(whole.status, 200, path);
    await whole.arrayBuffer();
    const part = await fetch(new URL(path, address), { headers: { Range: 'bytes=0-9' } });
    assert.equal(part.status, 206, path);
    assert.equal((await part.arrayBuffer()).byteLength, 10, path);
  }
  const script = await fetch(new URL('js/tunedock.min.js', address));
  assert.equal(script.status, 200);
  assert.match(script.headers.get('content-type'), /javascript/);
});
