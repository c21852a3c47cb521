// The player script as a file and as the module's resource.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launchBrowser } from './harness/browser.mjs';
import { serveFolder } from './harness/server.mjs';
import { copyFiles, makeProject, temporaryFolder } from './harness/site.mjs';

// The script as the build bundled and minified it from output/web/script/.
const SOURCE =
  process.env.TUNEDOCK_PLAYER_SCRIPT ||
  fileURLToPath(new URL('../../build/output/web/tunedock.min.js', import.meta.url));
// The same bundle before minifying, written beside it by the build.
const UNMINIFIED = join(dirname(SOURCE), 'tunedock.js');

test('the file is ASCII, so it reads the same in a page of any encoding; the bullet is an escape', () => {
  const text = readFileSync(SOURCE, 'latin1');
  assert.doesNotMatch(text, /[^\n\x20-\x7e]/);
  assert.match(text, /\\u2022/);
});

test('the file is minified: at most 55 % of the unminified bundle, smaller gzipped too, a line or two', () => {
  const bytes = readFileSync(SOURCE);
  const plain = readFileSync(UNMINIFIED);
  const gzipped = gzipSync(bytes, { level: 9 }).length;
  const plainGzipped = gzipSync(plain, { level: 9 }).length;
  assert.ok(bytes.length <= plain.length * 0.55, `${bytes.length} of ${plain.length} bytes`);
  assert.ok(gzipped < plainGzipped, `${gzipped} of ${plainGzipped} bytes gzipped`);
  assert.ok(bytes.toString('latin1').split('\n').length <= 3, 'a line or two, no indentation');
});

test('the module writes the script byte for byte', () => {
  const work = temporaryFolder();
  const project = makeProject(work, []);
  const site = join(work, 'site');
  copyFiles(project, site, ['--rule', 'js|scripts']);
  assert.deepEqual(readFileSync(join(site, 'scripts', 'tunedock.min.js')), readFileSync(SOURCE));
});

test('the script adds one global and ignores a selector that finds nothing', async () => {
  const work = temporaryFolder();
  const site = join(work, 'site');
  copyFiles(makeProject(work, []), site, []);
  const { writeFileSync } = await import('node:fs');
  writeFileSync(
    join(site, 'index.html'),
    '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body></body></html>',
  );
  const server = await serveFolder(site);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(server.url);
    const added = await page.evaluate(async () => {
      const before = new Set(Object.keys(window));
      await new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'tunedock.min.js';
        script.onload = resolve;
        script.onerror = reject;
        document.head.append(script);
      });
      return Object.keys(window).filter((key) => !before.has(key));
    });
    assert.deepEqual(added, ['tunedock']);
    assert.equal(await page.evaluate(() => window.tunedock('#nothing-here')), undefined);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
