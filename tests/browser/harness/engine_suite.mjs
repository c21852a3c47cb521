// The core of the visitor's player, run the same way in any engine behind
// the small driver of engines.mjs: start-up, fonts, play, next, playlist,
// search, a failed track and the equaliser after it, "More controls" and
// Escape by keyboard with their focus rings, the key widths with the bar's
// heights within 4 px of Chromium's, screenshots, no page errors.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

import { publishDemo } from './demo.mjs';
import { launchChromium, until } from './engines.mjs';
import {
  CONTROLS,
  OPEN_SHARE,
  PHONE_WIDTH,
  barFigures,
  closedBarLimit,
  equaliserAtRest,
  expectedControls,
  foreignFonts,
  layoutProblems,
  shownControls,
  windowHeight,
} from './layout.mjs';
import { makeTracks } from './media.mjs';
import { serveFolder } from './server.mjs';
import { publishSite } from './site.mjs';

const ID = '#tunedock1';
const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const WIDTHS = [320, 375, 768, 800, 1024, 1280, 2560];
const SAME_HEIGHT_PX = 4; // how far an engine's bar may stand from Chromium's

// A silent sound device may play faster than real time, so a track counts
// as played once its time moved while it was the shown one.
const watchPlays = (id) => {
  const shell = document.querySelector(id);
  const audio = shell.querySelector('#audio');
  window.played = [];
  audio.addEventListener('timeupdate', () => {
    const title = shell.querySelector('#songTitle').textContent;
    if (audio.currentTime > 0.1 && shell.classList.contains('is-playing') && !window.played.includes(title))
      window.played.push(title);
  });
  return true;
};
const played = ({ title }) => window.played.includes(title);
const startedUp = (id) => document.querySelector(`${id} #songTitle`).textContent !== 'Loading...';
const panelSettled = ({ id, open }) => {
  const panel = document.querySelector(`${id} #playlistPanel`);
  return getComputedStyle(panel).visibility === (open ? 'visible' : 'hidden') && panel.getAnimations().length === 0;
};

// A page holding the demo in a frame of the given size: the frame is the
// demo's viewport, for engines whose window cannot be made that narrow.
function writeFramePage(site, width, height) {
  const name = `frame-${width}.html`;
  writeFileSync(
    join(site, name),
    `<!doctype html><html><body style="margin:0">` +
      `<iframe id="frame" src="index.html" style="border:0;width:${width}px;height:${height}px"></iframe></body></html>`,
  );
  return name;
}

// The states a bar is seen in, one after the other: closed, with "More
// controls" open (phones only), then with the playlist open too (phones
// reach its toggle through "More controls").
const barStates = (width) => (width <= PHONE_WIDTH ? ['closed', 'more', 'open'] : ['closed', 'open']);

const moreState = (id) => {
  const button = document.querySelector(`${id} #moreBtn`);
  return { shown: button.getClientRects().length > 0, open: button.getAttribute('aria-expanded') === 'true' };
};

async function showBarState(engine, state) {
  if (state === 'closed') return;
  const more = await engine.evaluate(moreState, ID);
  if (more.shown && !more.open) await engine.click(`${ID} #moreBtn`);
  if (state === 'open') await engine.click(`${ID} #playlistToggle`);
  await until(engine, panelSettled, { id: ID, open: state === 'open' }, 'the panel settles');
  // The page's padding follows the bar at the next frame.
  await engine.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(true))));
}

// The bar's height in each state at one width, in whatever document the
// engine is in; the checks of each state on the way.
async function measureWidth(engine, width, height, check = () => {}) {
  const heights = {};
  for (const state of barStates(width)) {
    await showBarState(engine, state);
    heights[state] = (await engine.evaluate(barFigures, { shellSelector: ID })).bar;
    await check(state, heights[state]);
  }
  return heights;
}

async function checkWidth(engine, width, height, reference) {
  const artefacts = process.env.TUNEDOCK_ARTIFACTS;
  if (artefacts) mkdirSync(artefacts, { recursive: true });
  await measureWidth(engine, width, height, async (state, bar) => {
    const where = `${engine.name} ${width} x ${height}, ${state}`;
    assert.deepEqual(await engine.evaluate(layoutProblems, { shellSelector: ID, ids: CONTROLS }), [], where);
    assert.deepEqual(
      await engine.evaluate(shownControls, { shellSelector: ID, ids: CONTROLS }),
      expectedControls(width, state !== 'closed'),
      where,
    );
    if (state === 'closed') assert.ok(bar <= closedBarLimit(width), `${where}: bar ${bar} px`);
    if (state === 'open') assert.ok(bar <= OPEN_SHARE * height + 0.5, `${where}: bar and playlist ${bar} px`);
    const chromium = reference[width][state];
    assert.ok(Math.abs(bar - chromium) <= SAME_HEIGHT_PX, `${where}: bar ${bar} px, in Chromium ${chromium} px`);
    if (artefacts) await engine.screenshot(join(artefacts, `bar-${engine.name}-${width}-${state}.png`));
  });
}

// In the page: the focused element's id, whether it shows the player's ring,
// and what it shows instead.
const focusRing = () => {
  const element = document.activeElement;
  const style = getComputedStyle(element);
  const ring =
    element.matches(':focus-visible') &&
    style.outlineStyle === 'solid' &&
    parseFloat(style.outlineWidth) === 2 &&
    parseFloat(style.outlineOffset) === 2;
  return ring ? `${element.id}:true` : `${element.id}:${style.outlineStyle} ${style.outlineWidth}`;
};

// axe-core's violations on the page as it stands, one line each.
const axeViolations = async (source) => {
  if (!window.axe) (0, eval)(source);
  const result = await window.axe.run(document, { resultTypes: ['violations'] });
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
};

// widths: the viewport widths the engine's window can take; framedWidths:
// narrower ones, checked with the demo in a frame of that width.
export function engineSuite(launch, widths = WIDTHS, framedWidths = []) {
  let engine;
  let demo;
  let demoSite;
  let broken;
  const reference = {}; // Chromium's bar heights: width -> state -> px

  async function measureInChromium() {
    const chromium = await launchChromium();
    try {
      for (const width of [...widths, ...framedWidths]) {
        const height = windowHeight(width);
        await chromium.resize(width, height);
        await chromium.goto(demo.url);
        await until(chromium, startedUp, ID, 'start-up in Chromium');
        reference[width] = await measureWidth(chromium, width, height);
      }
    } finally {
      await chromium.close();
    }
  }

  before(async () => {
    engine = await launch();
    demoSite = publishDemo();
    demo = await serveFolder(demoSite);
    await measureInChromium();
    const site = publishSite([
      {
        id: 'broken',
        tracks: makeTracks([
          { name: 'missing', seconds: 1, title: 'Missing Song', artist: 'Nobody', genre: 'Gone' },
          { name: 'fine', seconds: 6, frequency: 500, title: 'Fine Song', artist: 'Working', genre: 'Pop' },
        ]),
      },
    ]);
    rmSync(join(site, 'media', 'missing.wav'));
    broken = await serveFolder(site);
  });

  after(async () => {
    await engine?.close();
    await demo?.close();
    await broken?.close();
  });

  async function openDemo(width = 1280, height = 800) {
    await engine.resize(width, height);
    await engine.goto(demo.url);
    // The player may come back at the place an earlier test left it.
    await until(engine, startedUp, ID, 'start-up');
  }

  // Runs body(width) with the demo in a viewport of each width: the window's
  // own where it can take the width, else a frame of that width.
  async function eachWidth(list, body) {
    for (const width of list) {
      const height = windowHeight(width);
      if (!framedWidths.includes(width)) {
        await openDemo(width, height);
        await body(width, height);
        continue;
      }
      await engine.resize(1280, 900);
      await engine.goto(demo.url + writeFramePage(demoSite, width, height));
      await engine.enterFrame('#frame');
      try {
        await until(engine, startedUp, ID, 'start-up');
        await body(width, height);
      } finally {
        await engine.leaveFrame();
      }
    }
  }

  test('start-up, the length before anything plays, fonts, play, next, playlist and search', async () => {
    await openDemo();
    await until(
      engine,
      (id) => document.querySelector(`${id} #duration`).textContent !== '0:00',
      ID,
      'the length shows before anything plays',
    );
    await engine.evaluate(watchPlays, ID);
    assert.equal(
      await engine.evaluate((id) => document.querySelector(`${id} #songTitle`).textContent, ID),
      'Morning Glue',
    );
    assert.deepEqual(await engine.evaluate(foreignFonts, { shellSelector: ID }), []);
    await engine.click(`${ID} #playBtn`);
    await until(engine, played, { title: 'Morning Glue' }, 'the first track plays');
    await engine.click(`${ID} #nextBtn`);
    await until(engine, played, { title: 'Slow Tide' }, 'the next track plays');
    const toggle = `${ID} #playlistToggle`;
    const width = () => engine.evaluate((sel) => document.querySelector(sel).getBoundingClientRect().width, toggle);
    const closedWidth = await width();
    await engine.click(toggle);
    await until(engine, panelSettled, { id: ID, open: true }, 'the panel opens');
    assert.equal(await width(), closedWidth, 'the label change moves nothing');
    assert.equal(
      await engine.evaluate((id) => document.activeElement === document.querySelector(`${id} #searchInput`), ID),
      true,
    );
    await engine.type(`${ID} #searchInput`, 'tide');
    // Keystrokes typed within one frame are shown together at the next one.
    const onlyMatch = (id) =>
      Array.from(document.querySelectorAll(`${id} .mini-title`), (t) => t.textContent).join('|') === 'Slow Tide';
    await until(engine, onlyMatch, ID, 'the search shows "Slow Tide" alone');
    assert.deepEqual(engine.errors, []);
  });

  test('a missing track shows its notice and the next one plays', async () => {
    await engine.resize(1280, 800);
    await engine.goto(broken.url);
    await until(
      engine,
      () => document.querySelector('#broken #songTitle').textContent === 'Missing Song',
      null,
      'start-up',
    );
    await engine.evaluate(watchPlays, '#broken');
    await engine.click('#broken #playBtn');
    await until(engine, played, { title: 'Fine Song' }, 'the playable track plays');
    assert.equal(
      await engine.evaluate(() => document.querySelector('#broken #notice').textContent),
      'Could not play \u201cMissing Song\u201d',
    );
    // Paused after the track that failed, the equaliser rests.
    await engine.click('#broken #playBtn');
    assert.equal(await engine.evaluate(equaliserAtRest, '#broken'), true, 'the equaliser rests');
    assert.deepEqual(engine.errors, []);
  });

  test('axe, the lock screen, mute and the remembered place', async () => {
    await openDemo();
    assert.deepEqual(await engine.evaluate(axeViolations, AXE_SOURCE), [], `${engine.name}: axe, closed`);
    await engine.click(`${ID} #playlistToggle`);
    await until(engine, panelSettled, { id: ID, open: true }, 'the panel opens');
    assert.deepEqual(await engine.evaluate(axeViolations, AXE_SOURCE), [], `${engine.name}: axe, open`);
    await engine.click(`${ID} #playlistToggle`);

    // Muting with the icon, then moving the volume up, sounds again.
    const pressed = (sel) => document.querySelector(sel).getAttribute('aria-pressed');
    // (A remembered place may have come back muted.)
    if ((await engine.evaluate(pressed, `${ID} #volumeIcon`)) !== 'true') await engine.click(`${ID} #volumeIcon`);
    assert.equal(await engine.evaluate(pressed, `${ID} #volumeIcon`), 'true');
    await engine.evaluate((id) => {
      const volume = document.querySelector(`${id} #volume`);
      volume.value = '0.9';
      volume.dispatchEvent(new Event('input', { bubbles: true }));
      return true;
    }, ID);
    assert.equal(await engine.evaluate(pressed, `${ID} #volumeIcon`), 'false');

    // Where the engine has Media Session, it names the shown track.
    if ((await engine.evaluate(pressed, `${ID} #loopBtn`)) !== 'true') await engine.click(`${ID} #loopBtn`);
    const shownTitle = (id) => document.querySelector(`${id} #songTitle`).textContent;
    const before = await engine.evaluate(shownTitle, ID);
    await engine.click(`${ID} #nextBtn`);
    await until(
      engine,
      ({ id, before }) => document.querySelector(`${id} #songTitle`).textContent !== before,
      { id: ID, before },
      'the next track shows',
    );
    const next = await engine.evaluate(shownTitle, ID);
    const session = () =>
      'mediaSession' in navigator && navigator.mediaSession.metadata ? navigator.mediaSession.metadata.title : null;
    const title = await engine.evaluate(session);
    if (title !== null) assert.equal(title, next);

    // The place comes back after a reload: the track and the loop switch.
    // Stored by the track's address: the file of the shown title's data row.
    const storedPlace = (want) => {
      const row = [...document.querySelectorAll('.track-row-data')].find((r) => r.dataset.title === want);
      const file = row.dataset.url.split('/').pop();
      return Object.values(localStorage).some((v) => v.includes('"loop":true') && v.includes(file));
    };
    await until(engine, storedPlace, next, 'the place is stored');
    await engine.goto(demo.url);
    await until(
      engine,
      ({ id, next }) => document.querySelector(`${id} #songTitle`).textContent === next,
      { id: ID, next },
      'the place comes back',
    );
    assert.equal(await engine.evaluate(pressed, `${ID} #loopBtn`), 'true');
    await engine.click(`${ID} #loopBtn`);
    assert.deepEqual(engine.errors, []);
  });

  test(`the widths ${[...framedWidths, ...widths].sort((a, b) => a - b).join(', ')} px in every state, beside Chromium's heights, with screenshots`, async () => {
    await eachWidth([...framedWidths, ...widths], (width, height) => checkWidth(engine, width, height, reference));
    assert.deepEqual(engine.errors, []);
  });

  test('a phone\'s "More controls" by keyboard: Enter opens the row, Escape closes it and gives focus back, rings on each; the player keys', async () => {
    await eachWidth([375], async () => {
      const more = (id) => document.querySelector(`${id} #moreBtn`).getAttribute('aria-expanded');
      await engine.evaluate((id) => {
        document.querySelector(`${id} #moreBtn`).focus({ focusVisible: true });
        return true;
      }, ID);
      await engine.press('Enter');
      assert.equal(await engine.evaluate(more, ID), 'true');
      await engine.press('Tab');
      assert.equal(await engine.evaluate(focusRing), 'prevBtn:true');
      await engine.press('Escape');
      assert.equal(await engine.evaluate(more, ID), 'false');
      assert.equal(await engine.evaluate(focusRing), 'moreBtn:true');
      assert.deepEqual(
        await engine.evaluate(shownControls, { shellSelector: ID, ids: CONTROLS }),
        expectedControls(375, false),
      );
      // The player's keys work from any of its controls: N for next, M for mute.
      const shown = (id) => ({
        title: document.querySelector(`${id} #songTitle`).textContent,
        muted: document.querySelector(`${id} #volumeIcon`).getAttribute('aria-pressed'),
      });
      const before = await engine.evaluate(shown, ID);
      await engine.press('n');
      await engine.press('m');
      const after = await engine.evaluate(shown, ID);
      assert.notEqual(after.title, before.title, 'N moves to the next track');
      assert.notEqual(after.muted, before.muted, 'M mutes or sounds again');
      await engine.press('m');
    });
    assert.deepEqual(engine.errors, []);
  });
}
