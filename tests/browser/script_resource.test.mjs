// The player script as a file and as the module's resource.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser } from './harness/browser.mjs';
import { serveFolder } from './harness/server.mjs';
import { copyFiles, makeProject, temporaryFolder } from './harness/site.mjs';

const SOURCE = new URL('../../output/runtime/tunedock.min.js', import.meta.url);

test('the file is UTF-8 without a byte-order mark; its only non-ASCII character is the bullet', () => {
  const bytes = readFileSync(SOURCE);
  assert.notDeepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  const text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  const nonAscii = [...text].filter((c) => c.codePointAt(0) > 0x7e && c !== '\n');
  assert.deepEqual([...new Set(nonAscii)], ['\u2022']);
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
