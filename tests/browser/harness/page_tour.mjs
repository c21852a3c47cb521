// A visitor's tour of a site whose pages all carry the player: play, then
// follow the site's links and go Back and Forward, checking on every page
// that the music never paused nor drifted from the wall clock, that the page
// is the one named (address, title, scroll position, focus, the live
// region's announcement), that the player is the same element throughout,
// that axe finds nothing and that no page error came. Run the same way in
// any engine behind the small driver of engines.mjs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

import { until } from './engines.mjs';
import { HOST, makeProject, temporaryFolder } from './site.mjs';

export const ID = '#tunedock1';
export const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const MAX_DRIFT_SECONDS = 0.05;
const SCROLLED_ABOUT_PAGE = 600; // where the long page is left, to be found again
const TRACK_SECONDS = 240; // longer than any tour, so the clock is followed within one track

const host = (args) => execFileSync(HOST, args, { encoding: 'utf8' });

// The demo's pages, published by the demo command.
export function publishDemoSite() {
  const site = join(temporaryFolder(), 'site');
  host(['demo', site, '--quiet']);
  return site;
}

// What the body of a published page holds before the player, and its title.
export function pageParts(file) {
  const page = readFileSync(file, 'utf8');
  const body = page.indexOf('<body>\r\n') + '<body>\r\n'.length;
  return {
    title: /<title>([^<]*)<\/title>/.exec(page)[1],
    content: page.slice(body, page.indexOf(`<div id="${ID.slice(1)}"`)),
  };
}

// The demo's three pages again, published one by one with publish --page
// and --content, with a playlist of one long track: the demo's own tracks
// last a few seconds, and the clock is followed within one track.
export function publishTourSite() {
  const demo = publishDemoSite();
  const work = temporaryFolder();
  const audio = join(work, 'long-walk.mp3');
  execFileSync('ffmpeg', [
    ...['-loglevel', 'error', '-y', '-f', 'lavfi', '-i', `sine=frequency=330:duration=${TRACK_SECONDS}`],
    ...['-ar', '44100', '-ac', '1', '-b:a', '64k', audio],
  ]);
  const project = makeProject(work, [{ url: audio, title: 'Long Walk', artist: 'The Tour', genre: 'Test', cover: '' }]);
  const site = join(work, 'site');
  mkdirSync(site);
  const titles = {};
  for (const page of ['index.html', 'about.html', 'links.html']) {
    const { title, content } = pageParts(join(demo, page));
    const contentFile = join(work, `${page}.content`);
    writeFileSync(contentFile, content);
    host(['publish', project, site, '--page', page, '--title', title, '--content', contentFile, '--quiet']);
    titles[page] = title;
  }
  return { site, titles };
}

// A repeatable sequence of choices.
function randomFrom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// --- In the page (each function stands alone: it is sent to the engine) ---

const startedUp = (id) => document.querySelector(`${id} #songTitle`).textContent !== 'Loading...';

// Marks the window, the player's element and its audio element, and counts
// page swaps, pauses and track ends.
const installProbe = ({ id, token }) => {
  const shell = document.querySelector(id);
  const audio = shell.querySelector('#audio');
  shell.tourToken = token;
  audio.tourToken = token;
  window.tour = { token, swaps: 0, pauses: 0, ended: 0 };
  window.addEventListener('tunedock:pageswap', () => (window.tour.swaps += 1));
  audio.addEventListener('pause', () => (window.tour.pauses += !audio.ended ? 1 : 0));
  audio.addEventListener('ended', () => (window.tour.ended += 1));
  return true;
};

// Playing, past the first seconds, in which WebKit's clock once stands still
// for a second and then jumps, and steady for a second and a half.
const clockSettled = (id) =>
  new Promise((resolve) => {
    const audio = document.querySelector(`${id} #audio`);
    const offsets = [];
    const started = performance.now();
    const tick = () => {
      offsets.push(performance.now() / 1000 - audio.currentTime);
      if (offsets.length > 15) offsets.shift();
      const steady = offsets.length === 15 && Math.max(...offsets) - Math.min(...offsets) < 0.04;
      if (steady && !audio.paused && audio.currentTime > 4) resolve(true);
      else if (performance.now() - started > 20000) resolve(false);
      else setTimeout(tick, 100);
    };
    tick();
  });

const swapCount = () => (window.tour ? window.tour.swaps : -1);

const scrollAndSettle = (y) =>
  new Promise((resolve) => {
    window.scrollTo(0, y);
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(window.scrollY)));
  });

// Everything the tour checks, read at once. The clock's offset is the median
// of a few readings, as engines update currentTime in steps.
const readPage = ({ id, token }) =>
  new Promise((resolve) => {
    const shell = document.querySelector(id);
    const audio = shell && shell.querySelector('#audio');
    const offsets = [];
    const sample = () => {
      offsets.push(performance.now() / 1000 - audio.currentTime);
      if (offsets.length < 7) {
        setTimeout(sample, 20);
        return;
      }
      offsets.sort((a, b) => a - b);
      const heading = document.querySelector('main h1');
      const target = location.hash ? document.getElementById(decodeURIComponent(location.hash.slice(1))) : null;
      resolve({
        tour: window.tour || null,
        sameShell: shell.tourToken === token,
        sameAudio: audio.tourToken === token,
        paused: audio.paused,
        offset: offsets[3],
        address: location.href,
        title: document.title,
        scrollY: window.scrollY,
        targetTop: target ? target.getBoundingClientRect().top : null,
        focusOnHeading: heading !== null && document.activeElement === heading,
        announced: shell.querySelector('#announcer').textContent,
      });
    };
    sample();
  });

const announced = ({ id, title }) => document.querySelector(`${id} #announcer`).textContent === title;

const axeViolations = async (source) => {
  if (!window.axe) (0, eval)(source);
  const result = await window.axe.run(document, { resultTypes: ['violations'] });
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
};

// The links of the page shown that lead to another page: the site's
// navigation, and the fragments of the long page that the others link.
const otherPageLinks = () => {
  const here = location.pathname.split('/').pop() || 'index.html';
  return Array.from(document.querySelectorAll('header a, main a'), (a) => a.getAttribute('href')).filter((href) => {
    const page = href.split('#')[0];
    return /^[a-z]+\.html$/.test(page) && page !== here && !href.startsWith('http');
  });
};

// --- In Node ---

// A swap's page is looked at often and soon.
const SOON = { timeout: 10000, every: 50 };

async function waitForSwap(engine, before, what) {
  const end = Date.now() + 10000;
  for (;;) {
    const swaps = await engine.evaluate(swapCount);
    assert.notEqual(swaps, -1, `${engine.name}: ${what} loaded the page for real`);
    if (swaps > before) return;
    if (Date.now() > end) throw new Error(`${engine.name}: no page swap after ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
}

// navigations: how many; a third of them are Back or Forward. titles: the
// title of each page by file name. Answers what was measured.
export async function tourSite(engine, base, { navigations, titles, seed = 7 }) {
  const random = randomFrom(seed);
  const token = `tour-${Date.now()}`;
  const probe = { id: ID, token };
  await engine.goto(base + 'index.html');
  await until(engine, startedUp, ID, 'start-up', SOON);
  await engine.evaluate(installProbe, probe);
  await engine.click(`${ID} #playBtn`);
  assert.ok(await engine.evaluate(clockSettled, ID), `${engine.name}: the music plays with a steady clock`);
  const first = await engine.evaluate(readPage, probe);

  const entries = [{ address: base + 'index.html', page: 'index.html', y: 0 }];
  let index = 0;
  let maxDrift = 0;
  const checkedByAxe = new Set();
  for (let step = 0; step < navigations; step += 1) {
    const before = await engine.evaluate(swapCount);
    let what;
    let traversal = false;
    if (step % 3 === 2 && (index > 0 || index < entries.length - 1)) {
      const back = index > 0 && (index === entries.length - 1 || random() < 0.7);
      what = back ? 'Back' : 'Forward';
      index += back ? -1 : 1;
      traversal = true;
      await engine.evaluate(
        (direction) => {
          history[direction]();
          return true;
        },
        back ? 'back' : 'forward',
      );
    } else {
      const links = await engine.evaluate(otherPageLinks);
      const href = links[Math.floor(random() * links.length)];
      what = `the link to ${href}`;
      await engine.click(`a[href="${href}"]`);
      entries.splice(index + 1, entries.length, { address: base + href, page: href.split('#')[0], y: 0 });
      index += 1;
    }
    await waitForSwap(engine, before, what);
    const entry = entries[index];
    await until(
      engine,
      announced,
      { id: ID, title: titles[entry.page] },
      `the live region names "${entry.page}"`,
      SOON,
    );
    const seen = await engine.evaluate(readPage, probe);
    const where = `${engine.name}, navigation ${step + 1} (${what})`;
    assert.equal(seen.address, entry.address, where);
    assert.equal(seen.title, titles[entry.page], where);
    assert.ok(seen.sameShell && seen.sameAudio, `${where}: the player's element was replaced`);
    assert.deepEqual([seen.paused, seen.tour.pauses, seen.tour.ended], [false, 0, 0], `${where}: the music paused`);
    assert.ok(seen.focusOnHeading, `${where}: the focus is not on the page's heading`);
    const drift = Math.abs(seen.offset - first.offset);
    maxDrift = Math.max(maxDrift, drift);
    assert.ok(
      drift < MAX_DRIFT_SECONDS,
      `${where}: the music drifted ${Math.round(drift * 1000)} ms from the wall clock`,
    );
    if (traversal) {
      assert.ok(Math.abs(seen.scrollY - entry.y) <= 2, `${where}: scrolled to ${seen.scrollY}, not ${entry.y}`);
    } else if (seen.targetTop !== null) {
      assert.ok(
        seen.scrollY > 0 && seen.targetTop >= 0 && seen.targetTop < 150,
        `${where}: not at the fragment (${seen.scrollY}, ${seen.targetTop})`,
      );
      entry.y = seen.scrollY;
    } else {
      assert.equal(seen.scrollY, 0, `${where}: not at the top`);
      if (entry.page === 'about.html') entry.y = await engine.evaluate(scrollAndSettle, SCROLLED_ABOUT_PAGE);
    }
    if (!checkedByAxe.has(entry.page) || step % 10 === 0) {
      assert.deepEqual(await engine.evaluate(axeViolations, AXE_SOURCE), [], `${where}: axe`);
      checkedByAxe.add(entry.page);
    }
    assert.deepEqual(engine.errors, [], `${where}: page errors`);
  }
  assert.equal(checkedByAxe.size, 3, 'axe saw every page');
  return { maxDrift };
}
