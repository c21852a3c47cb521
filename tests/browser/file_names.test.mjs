// Files whose names hold what addresses treat specially, published by the
// host and served by its own server: the page's audio element plays each
// one's own file (told apart by its length), and its cover reaches the page
// and the Media Session.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { once } from 'node:events';

import { launchBrowser, openPage } from './harness/browser.mjs';
import { HOST, coverSvg, temporaryFolder } from './harness/site.mjs';
import { writeTone } from './harness/tones.mjs';

// Each audio file is `${stem}${extension}`, its cover `${stem}.svg${extension.slice(4)}`.
const NAMES = [
  { stem: 'hash#1' },
  { stem: 'query?x=1' },
  { stem: '100%' },
  { stem: 'pct%41' },
  { stem: 'pctA' }, // what "pct%41" would name if it were read as an escape
  { stem: ' leading space' },
  { stem: 'trailing space ' },
  { stem: 'whole name ends in a space', extension: '.wav ' },
  { stem: 'tab\there' },
  { stem: 'line\nbreak' },
  { stem: 'Caf\u00e9 \u6771\u4eac \u{1F3B5}' },
  { stem: "R&B 'live' <1> + a=b;c,d" },
];

const ID = 'tunedock1';
const $ = (selector) => `#${ID} ${selector}`;
const secondsOf = (index) => 1 + index * 0.25; // each file its own length

let browser;
let server;
let address;

function shown(name) {
  return JSON.stringify(name);
}

before(async () => {
  const work = temporaryFolder();
  const music = join(work, 'music');
  mkdirSync(music);
  const lines = NAMES.map(({ stem, extension = '.wav' }, index) => {
    const audio = join(music, `${stem}${extension}`);
    const cover = join(music, `${stem}.svg${extension.slice(4)}`);
    writeTone(audio, secondsOf(index), 440 + index * 20);
    writeFileSync(cover, coverSvg('#446', String(index)).replace('<rect', `<title>cover ${index}</title><rect`));
    return [audio, `Track ${index}`, 'Names', cover, ''].join('|');
  });
  const project = join(work, 'names.tunedock');
  execFileSync(HOST, ['new', project, ...lines.flatMap((line) => ['--track', line])]);
  const site = join(work, 'site');
  execFileSync(HOST, ['publish', project, site, '--quiet']);

  server = spawn(HOST, ['serve', site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  let printed = '';
  while (!/http:\/\/127\.0\.0\.1:\d+\//.test(printed)) {
    const [chunk] = await once(server.stdout, 'data');
    printed += chunk;
  }
  address = /http:\/\/127\.0\.0\.1:\d+\//.exec(printed)[0];
  browser = await launchBrowser(['--autoplay-policy=no-user-gesture-required']);
});

after(async () => {
  await browser?.close();
  server?.kill('SIGINT');
  if (server) await once(server, 'exit');
});

test('every file name plays its own file, with its own cover', async (t) => {
  const { page, messages } = await openPage(browser, address);
  const refused = [];
  page.on('response', (response) => {
    if (response.status() >= 400) refused.push(decodeURIComponent(response.url()));
  });
  await page.click($('#playlistToggle'));
  for (const [index, { stem }] of NAMES.entries()) {
    await t.test(shown(stem), async () => {
      await page.click($(`.track-row[data-index="${index}"]`));
      const heard = await page
        .waitForFunction(
          ([audioSel, coverSel, wanted]) => {
            const audio = document.querySelector(audioSel);
            const cover = document.querySelector(coverSel);
            const artwork = navigator.mediaSession.metadata?.artwork?.[0]?.src;
            if (!audio.currentTime || Math.abs(audio.duration - wanted) > 0.01) return null;
            if (!cover.complete || !cover.naturalWidth || !artwork) return null;
            return { duration: audio.duration, artwork };
          },
          [$('#audio'), $('#cover'), secondsOf(index)],
          { timeout: 5000 },
        )
        .then((handle) => handle.jsonValue())
        .catch(() => page.$eval($('#audio'), (audio) => ({ src: audio.src, error: audio.error?.code })));
      assert.equal(heard.duration, secondsOf(index), `played ${JSON.stringify(heard)}`);
      const picture = await (await fetch(heard.artwork)).text();
      assert.match(picture, new RegExp(`<title>cover ${index}</title>`), "the Media Session's cover");
    });
  }
  assert.deepEqual(refused, [], 'every address was answered');
  const unexpected = messages.filter((m) => m.type === 'pageerror' || m.type === 'error');
  assert.deepEqual(unexpected, []);
  await page.close();
});
