// What a visitor meets in Chromium: every width, failed media, screen-reader
// names and axe, the keyboard, mute, the equaliser's motion, the system's
// media controls and a player that remembers its place.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createRequire } from 'node:module';

import { launchBrowser } from './harness/browser.mjs';
import { publishDemo } from './harness/demo.mjs';
import {
  COMPACT_CONTROLS,
  CONTROLS,
  OPEN_SHARE,
  PHONE_WIDTH,
  SWEEP_WIDTHS,
  barFigures,
  closedBarLimit,
  equaliserAtRest,
  expectedControls,
  foreignFonts,
  layoutProblems,
  shownControls,
  windowHeight,
} from './harness/layout.mjs';
import { makeTracks } from './harness/media.mjs';
import { serveFolder } from './harness/server.mjs';
import { publishSite } from './harness/site.mjs';
import { toneWav } from './harness/tones.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const DEMO = '#tunedock1';

let browser;
let demo;
let plain;
const servers = [];

async function serve(folder) {
  const server = await serveFolder(folder);
  servers.push(server);
  return server;
}

const TONES = [
  { name: 'one', seconds: 8, frequency: 440, title: 'First Light', artist: 'Early Band', genre: 'Pop' },
  { name: 'two', seconds: 8, frequency: 550, title: 'Second Wind', artist: 'Middle Group', genre: 'Jazz' },
  { name: 'three', seconds: 8, frequency: 660, title: 'Third Time', artist: 'Late Trio', genre: 'Soul' },
];

before(async () => {
  browser = await launchBrowser();
  demo = await serve(publishDemo());
  plain = await serve(publishSite([{ id: 'plain', tracks: makeTracks(TONES) }]));
});

after(async () => {
  await browser?.close();
  await Promise.all(servers.map((s) => s.close()));
});

async function openDemo(viewport = { width: 1280, height: 800 }, options = {}) {
  const context = await browser.newContext({ viewport, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(options.url || demo.url);
  const shell = options.shell || DEMO;
  await page.waitForFunction((id) => document.querySelector(`${id} #songTitle`).textContent !== 'Loading...', shell);
  return { page, context, errors };
}

const isOpen = (page, shell) => page.$eval(`${shell} #playlistPanel`, (p) => !p.classList.contains('is-hidden'));
const moreShown = (page, shell) => page.$eval(`${shell} #moreBtn`, (b) => b.getClientRects().length > 0);
const moreOpen = (page, shell) => page.$eval(`${shell} #moreBtn`, (b) => b.getAttribute('aria-expanded') === 'true');

async function setMore(page, shell, open) {
  if ((await moreShown(page, shell)) && (await moreOpen(page, shell)) !== open) await page.click(`${shell} #moreBtn`);
}

// Phones reach the playlist's toggle through "More controls", left open.
async function setPanel(page, shell, open) {
  if (open) await setMore(page, shell, true);
  if ((await isOpen(page, shell)) !== open) await page.click(`${shell} #playlistToggle`);
  // Wait for the slide to finish so the boxes measured are the final ones.
  await page.waitForFunction(
    ([id, wanted]) => {
      const panel = document.querySelector(`${id} #playlistPanel`);
      return (
        getComputedStyle(panel).visibility === (wanted ? 'visible' : 'hidden') &&
        panel.getAnimations({ subtree: false }).length === 0
      );
    },
    [shell, open],
  );
}

// The states a bar is seen in, one after the other: closed, with "More
// controls" open (phones only), then with the playlist open too.
const barStates = (width) => (width <= PHONE_WIDTH ? ['closed', 'more', 'open'] : ['closed', 'open']);

// The page's padding follows the bar at the next frame.
async function showBarState(page, shell, state) {
  if (state === 'more') await setMore(page, shell, true);
  if (state === 'open') await setPanel(page, shell, true);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

async function waitPlaying(page, shell, title) {
  await page.waitForFunction(
    ([id, wanted]) => {
      const element = document.querySelector(id);
      const audio = element.querySelector('#audio');
      return (
        element.classList.contains('is-playing') &&
        !audio.paused &&
        audio.currentTime > 0 &&
        (!wanted || element.querySelector('#songTitle').textContent === wanted)
      );
    },
    [shell, title],
    { timeout: 15000 },
  );
}

describe('every width', () => {
  test(`the demo bar from ${SWEEP_WIDTHS[0]} to ${SWEEP_WIDTHS.at(-1)} px: its height, its controls' boxes, the open playlist's share; screenshots kept`, async () => {
    const artefacts = process.env.TUNEDOCK_ARTIFACTS;
    if (artefacts) mkdirSync(artefacts, { recursive: true });
    for (const width of SWEEP_WIDTHS) {
      const height = windowHeight(width);
      const { page, context } = await openDemo({ width, height });
      for (const state of barStates(width)) {
        const where = `${width} x ${height}, ${state}`;
        await showBarState(page, DEMO, state);
        assert.deepEqual(await page.evaluate(layoutProblems, { shellSelector: DEMO, ids: CONTROLS }), [], where);
        assert.deepEqual(
          await page.evaluate(shownControls, { shellSelector: DEMO, ids: CONTROLS }),
          expectedControls(width, state !== 'closed'),
          where,
        );
        const { bar, padding } = await page.evaluate(barFigures, { shellSelector: DEMO });
        // The page keeps room for the bar below its last line.
        assert.ok(Math.abs(padding - bar) < 1.5, `${where}: padding ${padding} for a bar of ${bar}`);
        if (state === 'closed') assert.ok(bar <= closedBarLimit(width), `${where}: bar ${bar} px`);
        if (state === 'open') assert.ok(bar <= OPEN_SHARE * height + 0.5, `${where}: bar and playlist ${bar} px`);
        if (artefacts) await page.screenshot({ path: join(artefacts, `bar-chromium-${width}-${state}.png`) });
      }
      await context.close();
    }
  });

  test("without breakpoint rules too, and every control takes the player's font", async () => {
    for (const width of [320, 375, 800, 1280]) {
      const { page, context } = await openDemo({ width, height: 700 }, { url: plain.url, shell: '#plain' });
      for (const state of barStates(width)) {
        await showBarState(page, '#plain', state);
        assert.deepEqual(
          await page.evaluate(layoutProblems, { shellSelector: '#plain', ids: CONTROLS }),
          [],
          `${width} px, ${state}`,
        );
      }
      assert.deepEqual(await page.evaluate(foreignFonts, { shellSelector: '#plain' }), []);
      await context.close();
    }
  });

  test("a designer's breakpoint rules still size the narrow bars, which still fit", async () => {
    // As the module writes a breakpoint's rules: after the fixed ones, on the shell.
    const rules =
      '<style>@media (max-width: 768px) { #sized { font-size: 16px; --padding-h: 30px; --padding-v: 4px; } }</style>\n';
    const server = await serve(publishSite([{ id: 'sized', tracks: makeTracks(TONES) }], { extraHead: rules }));
    for (const width of [375, 768]) {
      const { page, context } = await openDemo({ width, height: 700 }, { url: server.url, shell: '#sized' });
      for (const state of barStates(width)) {
        await showBarState(page, '#sized', state);
        assert.deepEqual(
          await page.evaluate(layoutProblems, { shellSelector: '#sized', ids: CONTROLS }),
          [],
          `${width} px, ${state}`,
        );
      }
      const sizes = await page.$eval('#sized', (shell) => ({
        font: getComputedStyle(shell).fontSize,
        left: getComputedStyle(shell.querySelector('.player')).paddingLeft,
      }));
      assert.deepEqual(sizes, { font: '16px', left: width <= PHONE_WIDTH ? '18px' : '30px' }, `${width} px`);
      await context.close();
    }
  });

  test('the toggle keeps its width when its label changes', async () => {
    const { page, context } = await openDemo({ width: 1280, height: 800 });
    const boxes = () =>
      page.$$eval(`${DEMO} .small-btn`, (list) => list.map((b) => JSON.stringify(b.getBoundingClientRect())));
    const closed = await boxes();
    await setPanel(page, DEMO, true);
    assert.deepEqual(await boxes(), closed);
    await context.close();
  });
});

// One site holding a good track between a missing file and bytes that do not decode.
function brokenSite(id, { good = true } = {}) {
  const wanted = [
    { name: 'missing', seconds: 1, title: 'Missing Song', artist: 'Nobody', genre: 'Gone' },
    { name: 'noise', seconds: 1, title: 'Noise Song', artist: 'Static', genre: 'Hiss' },
  ];
  if (good)
    wanted.push({ name: 'fine', seconds: 6, frequency: 500, title: 'Fine Song', artist: 'Working', genre: 'Pop' });
  const site = publishSite([{ id, tracks: makeTracks(wanted) }]);
  rmSync(join(site, 'media', 'missing.wav'));
  writeFileSync(
    join(site, 'media', 'noise.wav'),
    Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 7919) % 251)),
  );
  return site;
}

describe('failed media', () => {
  test('the equaliser rests whenever the music stops: after a failed track, and after a pause', async () => {
    const site = publishSite([
      {
        id: 'resting',
        tracks: makeTracks([
          { name: 'short', seconds: 2, frequency: 300, title: 'Short Tone', artist: 'Sine', genre: 'Test' },
          { name: 'missing', seconds: 1, title: 'Missing Song', artist: 'Nobody', genre: 'Gone' },
        ]),
      },
    ]);
    rmSync(join(site, 'media', 'missing.wav'));
    const server = await serve(site);
    const { page, context } = await openDemo(undefined, { url: server.url, shell: '#resting' });
    const raised = () =>
      Array.from(document.querySelectorAll('#resting .eq span')).some((bar) => parseFloat(bar.style.height) > 30);
    await page.click('#resting #playBtn');
    await page.waitForFunction(raised, null, { timeout: 10000 });
    await page.waitForFunction(
      () => document.querySelector('#resting #notice').textContent === 'Could not play \u201cMissing Song\u201d',
      null,
      { timeout: 10000 },
    );
    assert.equal(await page.evaluate(equaliserAtRest, '#resting'), true, 'after the failed track');
    await waitPlaying(page, '#resting', 'Short Tone');
    await page.waitForFunction(raised, null, { timeout: 10000 });
    await page.click('#resting #playBtn');
    assert.equal(await page.evaluate(equaliserAtRest, '#resting'), true, 'after a pause');
    await context.close();
  });

  test('a missing and an undecodable track each show a notice, get marked and are skipped', async () => {
    const server = await serve(brokenSite('broken'));
    const context = await browser.newContext();
    // Every text the notice and the live region take, in order.
    await context.addInitScript(() => {
      window.said = [];
      document.addEventListener('DOMContentLoaded', () => {
        for (const id of ['notice', 'announcer']) {
          const element = document.querySelector(`#broken #${id}`);
          new MutationObserver(() => {
            if (element.textContent) window.said.push(`${id}: ${element.textContent}`);
          }).observe(element, { childList: true, characterData: true, subtree: true });
        }
      });
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(server.url);
    await page.click('#broken #playBtn');
    await waitPlaying(page, '#broken', 'Fine Song');
    await page.waitForFunction(() => window.said.filter((s) => s.startsWith('announcer')).length === 2);
    assert.deepEqual(await page.evaluate(() => [...new Set(window.said)].sort()), [
      'announcer: Could not play \u201cMissing Song\u201d',
      'announcer: Could not play \u201cNoise Song\u201d',
      'notice: Could not play \u201cMissing Song\u201d',
      'notice: Could not play \u201cNoise Song\u201d',
    ]);
    assert.equal(
      await page.$eval('#broken #notice', (n) => !n.hidden && n.getBoundingClientRect().height > 0),
      true,
      'the notice is there to read',
    );
    await page.click('#broken #playlistToggle');
    const failed = await page.$$eval('#broken .track-row.is-failed .mini-title', (list) =>
      list.map((t) => t.textContent),
    );
    assert.deepEqual(failed, ['Missing Song', 'Noise Song']);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('when every track fails each is asked for at most twice, the player stops, and Play tries again', async () => {
    const server = await serve(brokenSite('dead', { good: false }));
    const { page, context } = await openDemo(undefined, { url: server.url, shell: '#dead' });
    await page.click('#dead #playBtn');
    await page.waitForFunction(
      () => document.querySelector('#dead #notice').textContent === 'None of the tracks could be played',
      null,
      { timeout: 15000 },
    );
    assert.equal(await page.$eval('#dead', (s) => s.classList.contains('is-playing')), false);
    assert.equal(await page.$eval('#dead #playBtn', (b) => b.getAttribute('aria-label')), 'Play');
    const asked = (name) => server.requests.filter((path) => path.endsWith(name)).length;
    // No retry storm: each track was asked for once or twice before the player gave up.
    const before = { missing: asked('missing.wav'), noise: asked('noise.wav') };
    assert.ok(before.missing >= 1 && before.missing <= 2, JSON.stringify(before));
    assert.ok(before.noise >= 1 && before.noise <= 2, JSON.stringify(before));
    await page.click('#dead #playBtn');
    await until(() => asked('missing.wav') + asked('noise.wav') > before.missing + before.noise, 'Play asks again');
    await context.close();
  });
});

// Polls a condition on this side of the browser, such as the server's log.
async function until(condition, what, timeout = 15000) {
  const end = Date.now() + timeout;
  while (!condition()) {
    if (Date.now() > end) throw new Error(`timed out waiting until ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function runAxe(page) {
  await page.addScriptTag({ path: AXE });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

describe('screen readers', () => {
  test('axe finds nothing on the demo at phone, tablet and desktop widths, in every state, paused and playing', async () => {
    for (const width of [375, 800, 1280]) {
      const { page, context } = await openDemo({ width, height: windowHeight(width) });
      for (const playing of [false, true]) {
        if (playing) {
          await page.click(`${DEMO} #playBtn`);
          await waitPlaying(page, DEMO);
        }
        for (const state of barStates(width)) {
          await showBarState(page, DEMO, state);
          assert.deepEqual(await runAxe(page), [], `${width} px ${playing ? 'playing' : 'paused'} ${state}`);
        }
        await setPanel(page, DEMO, false);
        await setMore(page, DEMO, false);
      }
      await context.close();
    }
  });

  test('a title or artist cut short shows its whole text on hover and on focus, and reads whole', async () => {
    const title = 'A Title Far Too Long For Any Narrow Bar To Show Whole, Going On And On';
    const artist = 'An Artist Whose Name Runs On Much Longer Than Any Row Can Show';
    const server = await serve(
      publishSite([
        {
          id: 'long',
          tracks: makeTracks([
            { name: 'long', seconds: 2, title, artist, genre: 'Test' },
            { name: 'short', seconds: 2, title: 'Short', artist: 'Brief', genre: 'Test' },
          ]),
        },
      ]),
    );
    const { page, context } = await openDemo({ width: 375, height: 667 }, { url: server.url, shell: '#long' });
    const box = () =>
      page.$eval('#long #fullText', (tip) => ({
        shown: !tip.hidden && tip.getBoundingClientRect().height > 0,
        text: tip.innerText.split('\n'),
        hiddenFromReaders: tip.getAttribute('aria-hidden') === 'true',
      }));
    await page.hover('#long #songTitle');
    await page.waitForFunction(() => !document.querySelector('#long #fullText').hidden);
    assert.deepEqual(await box(), { shown: true, text: [title, `${artist} \u2022 Test`], hiddenFromReaders: true });
    await page.mouse.move(5, 5);
    assert.equal((await box()).shown, false, 'gone with the pointer');

    await setPanel(page, '#long', true);
    await page.focus('#long #searchInput');
    await page.keyboard.press('Tab');
    assert.deepEqual(await box(), { shown: true, text: [title, artist], hiddenFromReaders: true });
    await page.keyboard.press('ArrowDown');
    assert.equal((await box()).shown, false, 'a row shown whole needs no box');
    // The row reads its whole title and artist to screen readers.
    assert.equal(await page.getByRole('button', { name: `${title} ${artist} Test` }).count(), 1);
    await context.close();
  });

  test('names and states follow the player', async () => {
    const { page, context } = await openDemo(undefined, { url: plain.url, shell: '#plain' });
    const attr = (sel, name) => page.$eval(`#plain ${sel}`, (e, n) => e.getAttribute(n), name);
    assert.equal(await page.$eval('#plain', (s) => s.getAttribute('role')), 'region');
    assert.equal(
      await page.$eval('#plain', (s) => document.getElementById(s.getAttribute('aria-labelledby')).textContent),
      'Playlist',
    );
    assert.equal(await attr('#playBtn', 'aria-label'), 'Play');
    assert.equal(await attr('#seek', 'aria-label'), 'Seek');
    assert.equal(await attr('#volume', 'aria-valuetext'), '80 %');
    assert.equal(await attr('#playlistToggle', 'aria-expanded'), 'false');
    assert.equal(await page.$eval('#plain #playlistPanel', (p) => p.inert), true);
    await page.click('#plain #playBtn');
    await waitPlaying(page, '#plain', 'First Light');
    assert.equal(await attr('#playBtn', 'aria-label'), 'Pause');
    await page.waitForFunction(() =>
      /^0:0[1-9] of 0:08$/.test(document.querySelector('#plain #seek').getAttribute('aria-valuetext')),
    );
    await page.click('#plain #shuffleBtn');
    assert.equal(await attr('#shuffleBtn', 'aria-pressed'), 'true');
    await page.click('#plain #playlistToggle');
    assert.equal(await attr('#playlistToggle', 'aria-expanded'), 'true');
    assert.equal(await page.$eval('#plain #playlistPanel', (p) => p.inert), false);
    assert.deepEqual(
      await page.$$eval('#plain [aria-current="true"] .mini-title', (l) => l.map((t) => t.textContent)),
      ['First Light'],
    );
    await page.fill('#plain #searchInput', 'nothing like this');
    assert.equal(await page.$eval('#plain #emptyNote', (n) => n.hidden), false);
    await page.waitForFunction(() => document.querySelector('#plain #announcer').textContent === 'No matching tracks');
    await context.close();
  });
});

// In the page: the focused element's id, and whether it shows a ring of 2 px or more.
const focusRing = () => {
  const element = document.activeElement;
  const style = getComputedStyle(element);
  const ring =
    element.matches(':focus-visible') && style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
  return `${element.id}:${ring}`;
};

describe('keyboard', () => {
  test('Tab reaches every control with a visible ring and skips the closed playlist', async () => {
    const { page, context } = await openDemo(undefined, { url: plain.url, shell: '#plain' });
    const wanted = expectedControls(1280, false);
    const reached = [];
    for (let i = 0; i < wanted.length; i += 1) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(focusRing));
    }
    assert.deepEqual(
      reached,
      wanted.map((id) => `${id}:true`),
    );
    await context.close();
  });

  test('on a phone "More controls" opens its row by keyboard, Escape closes what opened last and gives focus back', async () => {
    const { page, context } = await openDemo({ width: 375, height: 667 }, { url: plain.url, shell: '#plain' });
    const more = () =>
      page.$eval('#plain #moreBtn', (b) => `${b.getAttribute('aria-label')}:${b.getAttribute('aria-expanded')}`);
    const shown = () => page.evaluate(shownControls, { shellSelector: '#plain', ids: CONTROLS });
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(focusRing), 'moreBtn:true');
    assert.equal(await more(), 'More controls:false');
    await page.keyboard.press('Enter');
    assert.equal(await more(), 'More controls:true');
    assert.deepEqual(await shown(), CONTROLS);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(focusRing), 'prevBtn:true', 'the row comes next in Tab order');
    for (let i = 0; i < 5; i += 1) await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(focusRing), 'volume:true');
    await page.keyboard.press('Escape');
    assert.equal(await more(), 'More controls:false');
    assert.equal(await page.evaluate(focusRing), 'moreBtn:true');
    assert.deepEqual(await shown(), COMPACT_CONTROLS);

    // The playlist opened from the row: the first Escape closes it, the second the row.
    await page.keyboard.press(' ');
    await page.focus('#plain #playlistToggle');
    await page.keyboard.press('Enter');
    assert.equal(await isOpen(page, '#plain'), true);
    await page.keyboard.press('Escape');
    assert.equal(await isOpen(page, '#plain'), false);
    assert.equal(await page.evaluate(focusRing), 'playlistToggle:true');
    await page.keyboard.press('Escape');
    assert.equal(await more(), 'More controls:false');
    assert.equal(await page.evaluate(focusRing), 'moreBtn:true');
    await context.close();
  });

  test('the playlist takes focus, Escape gives it back, Enter plays a row and keeps focus there', async () => {
    const { page, context } = await openDemo(undefined, { url: plain.url, shell: '#plain' });
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.className);
    await page.focus('#plain #playlistToggle');
    await page.keyboard.press('Enter');
    assert.equal(await focused(), 'searchInput');
    await page.keyboard.type('kpnm');
    assert.equal(await page.$eval('#plain #audio', (a) => a.paused && !a.muted), true, 'keys typed in search are text');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.fill('#plain #searchInput', '');
    await page.focus('#plain [role="listitem"]:nth-child(2) .track-row');
    await page.keyboard.press('Enter');
    await waitPlaying(page, '#plain', 'Second Wind');
    assert.equal(await page.evaluate(() => document.activeElement.textContent.includes('Second Wind')), true);
    await page.keyboard.press('Escape');
    assert.equal(await focused(), 'playlistToggle');
    assert.equal(await isOpen(page, '#plain'), false);
    await context.close();
  });

  test('player keys: K, M, N, P; the seek slider moves 5 s per arrow and a tenth per page', async () => {
    const { page, context } = await openDemo(undefined, { url: plain.url, shell: '#plain' });
    await page.focus('#plain #nextBtn');
    await page.keyboard.press('k');
    await waitPlaying(page, '#plain', 'First Light');
    await page.keyboard.press('m');
    assert.equal(await page.$eval('#plain #volumeIcon', (b) => b.getAttribute('aria-pressed')), 'true');
    await page.keyboard.press('m');
    await page.keyboard.press('n');
    assert.equal(await page.textContent('#plain #songTitle'), 'Second Wind');
    await page.keyboard.press('p');
    assert.equal(await page.textContent('#plain #songTitle'), 'First Light');
    await page.focus('#plain #seek');
    await page.keyboard.press('k');
    await page.waitForFunction(() => document.querySelector('#plain #audio').paused);
    await page.$eval('#plain #audio', (a) => {
      a.currentTime = 0;
    });
    // Nothing seeks before the track's length is known.
    await page.waitForFunction(() => Number(document.querySelector('#plain #seek').max) > 0);
    const time = () => page.$eval('#plain #audio', (a) => a.currentTime);
    await page.keyboard.press('ArrowRight');
    assert.ok(Math.abs((await time()) - 5) < 0.01, `${await time()}`);
    await page.keyboard.press('PageDown');
    assert.ok(Math.abs((await time()) - 4.2) < 0.01, `${await time()}`);
    await page.keyboard.press('Space');
    await waitPlaying(page, '#plain');
    await context.close();
  });
});

describe('mute and motion', () => {
  test('moving the volume up after a mute unmutes; hover looks only where a pointer hovers', async () => {
    const { page, context } = await openDemo(undefined, { url: plain.url, shell: '#plain' });
    await page.click('#plain #volumeIcon');
    assert.equal(await page.$eval('#plain #audio', (a) => a.muted), true);
    await page.focus('#plain #volume');
    await page.keyboard.press('ArrowRight');
    const state = await page.$eval('#plain', (shell) => ({
      muted: shell.querySelector('#audio').muted,
      pressed: shell.querySelector('#volumeIcon').getAttribute('aria-pressed'),
      icon: shell.querySelector('#volumeIcon').classList.contains('is-muted'),
    }));
    assert.deepEqual(state, { muted: false, pressed: 'false', icon: false });
    const looks = await page.evaluate(() => {
      const css = Array.from(document.styleSheets).flatMap((sheet) => Array.from(sheet.cssRules));
      const hoverOutside = css.filter((rule) => rule.selectorText && rule.selectorText.includes(':hover'));
      const hoverMedia = css.filter((rule) => rule.media && rule.conditionText === '(hover: hover)');
      return { outside: hoverOutside.map((r) => r.selectorText), inside: hoverMedia.length };
    });
    assert.deepEqual(looks.outside, []);
    assert.equal(looks.inside, 1);
    const look = () =>
      page.$eval('#plain #shuffleBtn', (b) => `${getComputedStyle(b).backgroundColor} ${getComputedStyle(b).color}`);
    await page.hover('#plain #shuffleBtn');
    const hovered = await look();
    await page.click('#plain #shuffleBtn');
    assert.notEqual(await look(), hovered, 'on looks unlike merely hovered');
    await context.close();
  });

  test('the bars follow the analyser, down in silence and up in sound; reduced motion stills them', async () => {
    const folder = join(
      publishSite([
        {
          id: 'quiet',
          tracks: makeTracks([
            { name: 'late', seconds: 6, frequency: 300, title: 'Late Tone', artist: 'Sine', genre: 'Test' },
          ]),
        },
      ]),
    );
    // Two seconds of silence, then the tone.
    const tone = toneWav(4, 300);
    const silence = Buffer.alloc(2 * 8000 * 2);
    const wav = Buffer.concat([tone.subarray(0, 44), silence, tone.subarray(44)]);
    wav.writeUInt32LE(wav.length - 8, 4);
    wav.writeUInt32LE(wav.length - 44, 40);
    writeFileSync(join(folder, 'media', 'late.wav'), wav);
    const server = await serve(folder);
    const { page, context } = await openDemo(undefined, { url: server.url, shell: '#quiet' });
    await page.click('#quiet #playBtn');
    await page.waitForFunction(() => document.querySelector('#quiet .eq').classList.contains('is-live'), null, {
      timeout: 10000,
    });
    assert.equal(await page.$eval('#quiet .eq span', (bar) => getComputedStyle(bar).animationName), 'none');
    const tallest = () =>
      page.$$eval('#quiet .eq span', (bars) => Math.max(...bars.map((b) => parseFloat(b.style.height) || 0)));
    await page.waitForFunction(() => {
      const t = document.querySelector('#quiet #audio').currentTime;
      return t > 0.6 && t < 1.6;
    });
    assert.ok((await tallest()) <= 20, `silence: ${await tallest()}`);
    await page.waitForFunction(
      () =>
        Math.max(...Array.from(document.querySelectorAll('#quiet .eq span'), (b) => parseFloat(b.style.height) || 0)) >
        40,
      null,
      { timeout: 10000 },
    );

    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.waitForFunction(() => !document.querySelector('#quiet .eq').classList.contains('is-live'));
    // The panel only fades: every property it moves in time, shut or open, is its opacity.
    const still = await page.$eval('#quiet', (shell) => {
      const panel = shell.querySelector('#playlistPanel');
      const moving = () => {
        const style = getComputedStyle(panel);
        const durations = style.transitionDuration.split(',').map(parseFloat);
        return style.transitionProperty.split(',').filter((name, i) => durations[i % durations.length] > 0);
      };
      const shut = moving();
      panel.classList.remove('is-hidden');
      const opened = moving();
      panel.classList.add('is-hidden');
      return {
        animation: getComputedStyle(shell.querySelector('.eq span')).animationName,
        inline: shell.querySelector('.eq span').getAttribute('style'),
        panel: [...new Set([...shut, ...opened].map((name) => name.trim()))],
      };
    });
    assert.equal(still.animation, 'none');
    assert.equal(still.inline, null);
    assert.deepEqual(still.panel, ['opacity'], 'the panel does not move');
    await context.close();
  });
});

// Records the session's handlers so a test can call them as the system would.
const SESSION_PROBE = () => {
  window.sessionActions = {};
  const original = navigator.mediaSession.setActionHandler.bind(navigator.mediaSession);
  navigator.mediaSession.setActionHandler = (action, handler) => {
    window.sessionActions[action] = handler;
    original(action, handler);
  };
};

describe('media session', () => {
  test('the playing player owns the session: metadata, state, handlers', async () => {
    const tracks = makeTracks(TONES);
    const server = await serve(
      publishSite(
        [
          { id: 'left', tracks },
          { id: 'right', tracks: [...tracks].reverse() },
        ],
        { extraHead: '<style>#left { bottom: 260px; }</style>\n' },
      ),
    );
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    await context.addInitScript(SESSION_PROBE);
    const page = await context.newPage();
    await page.goto(server.url);
    await page.click('#left #playBtn');
    await waitPlaying(page, '#left', 'First Light');
    const session = () =>
      page.evaluate(() => ({
        title: navigator.mediaSession.metadata?.title,
        artist: navigator.mediaSession.metadata?.artist,
        artwork: navigator.mediaSession.metadata?.artwork.map((a) => [a.src, a.type]),
        state: navigator.mediaSession.playbackState,
        actions: Object.keys(window.sessionActions).sort(),
      }));
    const first = await session();
    assert.equal(first.title, 'First Light');
    assert.equal(first.artist, 'Early Band');
    assert.deepEqual(first.artwork, [[`${server.url}images/one.svg`, 'image/svg+xml']]);
    assert.equal(first.state, 'playing');
    assert.deepEqual(first.actions, [
      'nexttrack',
      'pause',
      'play',
      'previoustrack',
      'seekbackward',
      'seekforward',
      'seekto',
      'stop',
    ]);

    await page.click('#right #playBtn');
    await waitPlaying(page, '#right', 'Third Time');
    assert.equal((await session()).title, 'Third Time', 'the last to play owns it');
    await page.evaluate(() => window.sessionActions.nexttrack());
    await waitPlaying(page, '#right', 'Second Wind');
    await page.evaluate(() => window.sessionActions.seekto({ seekTime: 3 }));
    assert.ok(Math.abs((await page.$eval('#right #audio', (a) => a.currentTime)) - 3) < 0.3);
    await page.evaluate(() => window.sessionActions.pause());
    assert.equal((await session()).state, 'paused');
    await context.close();
  });
});

describe('remembered place', () => {
  async function leaveAndReturn(context, url, leave) {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(url);
    await page.waitForFunction(() => document.querySelector('#plain #songTitle').textContent !== 'Loading...');
    await leave(page);
    await page.reload();
    await page.waitForFunction(() => document.querySelector('#plain #songTitle').textContent !== 'Loading...');
    return { page, errors };
  }

  const place = (page) =>
    page.$eval('#plain', (shell) => ({
      title: shell.querySelector('#songTitle').textContent,
      // The visitor's own volume: even loudness may turn the element down below it.
      volume: Number(shell.querySelector('#volume').value),
      shuffle: shell.querySelector('#shuffleBtn').getAttribute('aria-pressed'),
      loop: shell.querySelector('#loopBtn').getAttribute('aria-pressed'),
    }));

  async function playSecondAt3(page) {
    await page.click('#plain #nextBtn');
    await waitPlaying(page, '#plain', 'Second Wind');
    await page.$eval('#plain #audio', (a) => {
      a.currentTime = 3;
    });
    await page.fill('#plain #volume', '0.5');
    await page.$eval('#plain #volume', (v) => v.dispatchEvent(new Event('input', { bubbles: true })));
    await page.click('#plain #loopBtn');
    await page.waitForFunction(() =>
      Object.values(localStorage).some((v) => v.includes('"loop":true') && v.includes('"playing":true')),
    );
  }

  test('a reload resumes the track where it was, playing where the browser allows it', async () => {
    const lenient = await launchBrowser(['--autoplay-policy=no-user-gesture-required']);
    try {
      const context = await lenient.newContext();
      const { page, errors } = await leaveAndReturn(context, plain.url, playSecondAt3);
      await waitPlaying(page, '#plain', 'Second Wind');
      assert.deepEqual(await place(page), { title: 'Second Wind', volume: 0.5, shuffle: 'false', loop: 'true' });
      assert.ok((await page.$eval('#plain #audio', (a) => a.currentTime)) >= 3);
      assert.deepEqual(errors, []);
    } finally {
      await lenient.close();
    }
  });

  test('where autoplay is refused it waits paused at that place, without a notice', async () => {
    const context = await browser.newContext();
    const { page } = await leaveAndReturn(context, plain.url, playSecondAt3);
    await page.waitForFunction(() => document.querySelector('#plain #audio').currentTime >= 3);
    assert.equal(await page.$eval('#plain', (s) => s.classList.contains('is-playing')), false);
    assert.equal(await page.$eval('#plain #notice', (n) => n.hidden), true);
    assert.equal((await place(page)).title, 'Second Wind');
    // The visitor's own Play then goes through the audio graph all the same.
    await page.click('#plain #playBtn');
    await page.waitForFunction(() => document.querySelector('#plain .eq').classList.contains('is-live'));
    await context.close();
  });

  test('bad data and throwing storage give a fresh start; the switch off stores nothing', async () => {
    const broken = await browser.newContext();
    // Whatever was stored when the page was left reads back as broken text.
    await broken.addInitScript(() => {
      for (let i = 0; i < localStorage.length; i += 1) localStorage.setItem(localStorage.key(i), '{not json');
    });
    const seeded = await leaveAndReturn(broken, plain.url, async (page) => {
      await page.click('#plain #nextBtn');
      await page.waitForFunction(() => localStorage.length > 0);
    });
    assert.equal((await place(seeded.page)).title, 'First Light');
    assert.deepEqual(seeded.errors, []);
    await broken.close();

    const throwing = await browser.newContext();
    await throwing.addInitScript(() => {
      for (const name of ['getItem', 'setItem'])
        Storage.prototype[name] = () => {
          throw new DOMException('blocked', 'SecurityError');
        };
    });
    const blocked = await leaveAndReturn(throwing, plain.url, async (page) => {
      await page.click('#plain #nextBtn');
      await waitPlaying(page, '#plain', 'Second Wind');
    });
    assert.equal((await place(blocked.page)).title, 'First Light');
    assert.deepEqual(blocked.errors, []);
    await throwing.close();

    const site = publishSite([{ id: 'plain', tracks: makeTracks(TONES) }]);
    const page = join(site, 'index.html');
    writeFileSync(page, readFileSync(page, 'utf8').replace('<div id="plain"', '<div id="plain" data-remember="0"'));
    const off = await serve(site);
    const context = await browser.newContext();
    const forgot = await leaveAndReturn(context, off.url, async (page) => {
      await page.click('#plain #nextBtn');
      await waitPlaying(page, '#plain', 'Second Wind');
      await page.click('#plain #loopBtn');
    });
    assert.equal((await place(forgot.page)).title, 'First Light');
    assert.equal(await forgot.page.evaluate(() => localStorage.length), 0);
    await context.close();
  });
});
