// The core of the visitor's player, run the same way in any engine behind
// the small driver of engines.mjs: start-up, fonts, play, next, playlist,
// search, a failed track, every width with screenshots, no page errors.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

import { publishDemo } from './demo.mjs';
import { CONTROLS, foreignFonts, layoutProblems } from './layout.mjs';
import { makeTracks } from './media.mjs';
import { serveFolder } from './server.mjs';
import { publishSite } from './site.mjs';

const ID = '#tunedock1';
const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const WIDTHS = [320, 375, 768, 800, 1280, 2560];

// Polls a condition in the page; fn takes one argument and answers true when done.
async function until(engine, fn, arg, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await engine.evaluate(fn, arg)) return;
    if (Date.now() > end) throw new Error(`${engine.name}: timed out waiting until ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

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

// The checks of one width, closed and open, in whatever document the engine is in.
async function checkWidth(engine, width, height) {
  const artefacts = process.env.TUNEDOCK_ARTIFACTS;
  if (artefacts) mkdirSync(artefacts, { recursive: true });
  for (const open of [false, true]) {
    if (open) await engine.click(`${ID} #playlistToggle`);
    await until(engine, panelSettled, { id: ID, open }, 'the panel settles');
    const problems = await engine.evaluate(layoutProblems, { shellSelector: ID, ids: CONTROLS });
    assert.deepEqual(problems, [], `${engine.name} ${width} px ${open ? 'open' : 'closed'}`);
    const bar = await engine.evaluate((id) => document.querySelector(id).getBoundingClientRect().height, ID);
    if (width === 375) assert.ok(open ? bar <= 0.6 * height : bar <= 150, `${engine.name}: bar ${bar} px at 375 wide`);
    if (artefacts)
      await engine.screenshot(join(artefacts, `bar-${engine.name}-${width}-${open ? 'open' : 'closed'}.png`));
  }
}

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

  before(async () => {
    engine = await launch();
    demoSite = publishDemo();
    demo = await serveFolder(demoSite);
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
    await until(
      engine,
      (id) => document.querySelector(`${id} #songTitle`).textContent !== 'Loading...',
      ID,
      'start-up',
    );
  }

  test('start-up, fonts, play, next, playlist and search', async () => {
    await openDemo();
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

  test(`every width from ${widths[0]} to ${widths[widths.length - 1]} px, closed and open, with screenshots`, async () => {
    for (const width of widths) {
      const height = width <= 375 ? 667 : 900;
      await openDemo(width, height);
      await checkWidth(engine, width, height);
    }
    assert.deepEqual(engine.errors, []);
  });

  if (framedWidths.length > 0) {
    test(`phone widths ${framedWidths.join(' and ')} px in a frame of that width, closed and open`, async () => {
      await engine.resize(1280, 900);
      for (const width of framedWidths) {
        const height = 667;
        await engine.goto(demo.url + writeFramePage(demoSite, width, height));
        await engine.enterFrame('#frame');
        try {
          await until(
            engine,
            (id) => document.querySelector(`${id} #songTitle`).textContent !== 'Loading...',
            ID,
            'start-up',
          );
          await checkWidth(engine, width, height);
          assert.deepEqual(engine.errors, []);
        } finally {
          await engine.leaveFrame();
        }
      }
    });
  }
}
