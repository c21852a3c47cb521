// The player in Debian's Chromium, timed to the frame: pages of 100, 1,000
// and 10,000 tracks, the 10,000-track page with a script that only sets the
// title (what the markup itself costs the browser), the same page without
// the analysis' lengths, gains and peaks (what they cost), and the published
// demo at 10,000 tracks (its own covers, stylesheet and breakpoints), each
// loaded RUNS times in a fresh context. Every interaction is timed from the
// change to the task after the next animation frame, so the frame's layout and
// paint count; then the same interactions are made with real input and timed
// by the browser's Event Timing (key or click to the painted frame), beside a
// keystroke into a plain text box on the same page, and the open list is
// scrolled by 50 wheel steps of a fiftieth of its height with every frame's
// time kept, and the compositor's time to draw each frame from a trace.
//
//   node bench/browser/player_benchmark.mjs
//
// TUNEDOCK_HOST=PATH publishes with another host; TUNEDOCK_SCRIPT=PATH
// measures another player script (an older one, say) on the same pages;
// TUNEDOCK_BENCH_RUNS=N sets the loads per page (9). Exits with 1 when an aim
// is missed.
import { execFileSync } from 'node:child_process';
import { cpSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { cpus } from 'node:os';
import { join } from 'node:path';

import { launchBrowser } from '../../tests/browser/harness/browser.mjs';
import { publishLongSite } from '../../tests/browser/harness/long_site.mjs';
import { serveFolder } from '../../tests/browser/harness/server.mjs';
import { HOST, temporaryFolder } from '../../tests/browser/harness/site.mjs';

const RUNS = Number(process.env.TUNEDOCK_BENCH_RUNS) || 9;
const FRAME_MS = 1000 / 60;
const ID = 'player';
const DEMO_ID = 'tunedock1';
const QUERY = '7';

// The script every page of one player loads, wherever the publish put it.
function scriptPath(site) {
  const folder = join(site, 'js');
  const name = readdirSync(folder).find((file) => file.endsWith('.min.js'));
  return join(folder, name);
}

const TITLE_ONLY = `window.tunedock = function (selector) {
  const shell = document.querySelector(selector);
  const title = shell && shell.querySelector('#songTitle');
  if (title) title.textContent = 'Song number 0';
};
`;

function publishDemo(tracks) {
  const site = join(temporaryFolder('tunedock-bench-'), 'demo');
  execFileSync(HOST, ['demo', site, '--tracks', String(tracks), '--quiet']);
  return site;
}

// The same page without what publishing heard (no lengths, gains or peaks
// named), as a page published before the analysis, or with it off, is.
function withoutAnalysis(site) {
  const copy = join(temporaryFolder('tunedock-bench-'), 'site');
  cpSync(site, copy, { recursive: true });
  const page = join(copy, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace(/ data-(?:d|g|peaks)="[^"]*"/g, ''));
  return copy;
}

function sites() {
  const small = publishLongSite(ID, 100);
  const middle = publishLongSite(ID, 1000);
  const large = publishLongSite(ID, 10000);
  const demo = publishDemo(10000);
  const unheard = withoutAnalysis(large);
  const baseline = join(temporaryFolder('tunedock-bench-'), 'site');
  cpSync(large, baseline, { recursive: true });
  writeFileSync(scriptPath(baseline), TITLE_ONLY);
  const other = process.env.TUNEDOCK_SCRIPT;
  if (other)
    for (const site of [small, middle, large, demo, unheard]) writeFileSync(scriptPath(site), readFileSync(other));
  return [
    { name: '100 tracks', site: small, id: ID, interactive: true },
    { name: '1,000 tracks', site: middle, id: ID, interactive: true },
    { name: '10,000 tracks', site: large, id: ID, interactive: true },
    { name: '10,000, title only', site: baseline, id: ID, interactive: false },
    { name: 'the demo, 10,000 tracks', site: demo, id: DEMO_ID, interactive: true },
    { name: '10,000, no analysis data', site: unheard, id: ID, interactive: false },
  ];
}

// Before any script of the page: long tasks are kept, and the first frame
// after the start-up call (made on DOMContentLoaded, after this listener) is
// stamped once its layout and paint are done.
function startupProbe() {
  const afterNextFrame = (done) =>
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => done(performance.now());
      channel.port2.postMessage(0);
    });
  window.benchmark = { longTasks: [] };
  try {
    new PerformanceObserver((list) => {
      list.getEntries().forEach((entry) => window.benchmark.longTasks.push([entry.startTime, entry.duration]));
    }).observe({ type: 'longtask', buffered: true });
  } catch (error) {
    window.benchmark.noLongTasks = true;
  }
  window.afterNextFrame = afterNextFrame;
  // Event Timing: each interaction's longest entry (key or click to the
  // painted frame, in steps of 8 ms); only entries of 16 ms or more are told.
  window.benchmark.interactions = new Map();
  try {
    new PerformanceObserver((list) => {
      list.getEntries().forEach((entry) => {
        if (!entry.interactionId) return;
        const known = window.benchmark.interactions.get(entry.interactionId) || 0;
        window.benchmark.interactions.set(entry.interactionId, Math.max(known, entry.duration));
      });
    }).observe({ type: 'event', durationThreshold: 16, buffered: true });
  } catch (error) {
    window.benchmark.noEventTiming = true;
  }
  // The start-up call itself, timed as the page's script defines it.
  let start = null;
  Object.defineProperty(window, 'tunedock', {
    configurable: true,
    get: () => start,
    set: (call) => {
      start = (selector) => {
        const began = performance.now();
        call(selector);
        window.benchmark.startCall = performance.now() - began;
      };
    },
  });
  document.addEventListener('DOMContentLoaded', () =>
    afterNextFrame((time) => {
      window.benchmark.firstFrame = time;
    }),
  );
}

// One interaction in the page, from the change to the frame after it.
const timeToFrame = (page, id, action, argument) =>
  page.evaluate(
    ([id, act, arg]) =>
      new Promise((resolve) => {
        const shell = document.querySelector(`#${id}`);
        const started = performance.now();
        if (act === 'open') shell.querySelector('#playlistToggle').click();
        if (act === 'type') {
          const input = shell.querySelector('#searchInput');
          input.value = arg;
          input.dispatchEvent(new Event('input', { bubbles: true }));
        }
        window.afterNextFrame((time) => resolve(time - started));
      }),
    [id, action, argument],
  );

const settle = (page) => page.waitForTimeout(400);

// A text box of the page's own, outside the player: the trivial input.
const addPlainBox = (page) =>
  page.evaluate(() => {
    const box = document.createElement('input');
    box.id = 'plainBox';
    box.setAttribute('aria-label', 'Plain box');
    document.body.prepend(box);
  });

// Event Timing's duration of the interaction that act makes: the longest of
// the entries that came in while it ran and settled; 16 when none did (the
// observer is told nothing quicker).
async function eventDuration(page, act) {
  const known = await page.evaluate(() => [...window.benchmark.interactions.keys()]);
  await act();
  await settle(page);
  const durations = await page.evaluate(
    (old) => [...window.benchmark.interactions].filter(([id]) => !old.includes(id)).map(([, duration]) => duration),
    known,
  );
  return Math.max(16, ...durations);
}

// 50 wheel steps over the open list, a fiftieth of its height each, one a
// frame; answers the longest frame and the frames over 25 ms meanwhile.
async function scrollFrames(page, id) {
  const list = page.locator(`#${id} #trackList`);
  const box = await list.boundingBox();
  const height = await list.evaluate((element) => element.scrollHeight);
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.evaluate(() => {
    window.benchmark.frames = [];
    window.benchmark.watchFrames = true;
    const frame = (time) => {
      window.benchmark.frames.push(time);
      if (window.benchmark.watchFrames) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  const browser = page.context().browser();
  await browser.startTracing(page, { categories: ['viz'] });
  for (let step = 0; step < 50; step += 1) {
    await page.mouse.wheel(0, height / 50);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  }
  await settle(page);
  const trace = JSON.parse(await browser.stopTracing());
  const frames = await page.evaluate(() => {
    window.benchmark.watchFrames = false;
    return window.benchmark.frames;
  });
  const gaps = frames.slice(1).map((time, i) => time - frames[i]);
  const draws = trace.traceEvents.filter((event) => event.name === 'Display::DrawAndSwap' && event.ph === 'X');
  return {
    longestFrame: Math.max(...gaps),
    slowFrames: gaps.filter((gap) => gap > 25).length,
    longestDraw: Math.max(0, ...draws.map((event) => event.dur / 1000)),
  };
}

// The same interactions as a visitor makes them, timed by Event Timing.
async function measureEvents(page, id) {
  const toggle = `#${id} #playlistToggle`;
  await addPlainBox(page);
  await page.focus('#plainBox');
  const figures = { plainKey: await eventDuration(page, () => page.keyboard.press('x')) };
  figures.openEvent = await eventDuration(page, () => page.click(toggle));
  await page.focus(`#${id} #searchInput`);
  figures.keyEvent = await eventDuration(page, () => page.keyboard.press(QUERY));
  figures.clearEvent = await eventDuration(page, () => page.keyboard.press('Backspace'));
  Object.assign(figures, await scrollFrames(page, id));
  return figures;
}

async function measureOnce(browser, url, { id, interactive }) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await context.addInitScript(startupProbe);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.benchmark.firstFrame !== undefined);
  await settle(page);
  const startup = await page.evaluate(() => ({
    firstFrame: window.benchmark.firstFrame,
    startCall: window.benchmark.startCall,
    longest: Math.max(
      0,
      ...window.benchmark.longTasks
        .filter(([start]) => start < window.benchmark.firstFrame)
        .map(([, duration]) => duration),
    ),
  }));
  const figures = { ...startup };
  if (interactive) {
    figures.open = await timeToFrame(page, id, 'open');
    await settle(page);
    figures.elements = await page.$eval(`#${id} #playlistPanel`, (panel) => panel.querySelectorAll('*').length);
    figures.keystroke = await timeToFrame(page, id, 'type', QUERY);
    await settle(page);
    figures.clear = await timeToFrame(page, id, 'type', '');
    await settle(page);
    await page.evaluate((shell) => document.querySelector(`#${shell} #playlistToggle`).click(), id);
    await settle(page);
    Object.assign(figures, await measureEvents(page, id));
  }
  await context.close();
  return figures;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function summary(runs) {
  return Object.fromEntries(
    Object.keys(runs[0]).map((key) => {
      const values = runs.map((run) => run[key]);
      return [key, { median: median(values), min: Math.min(...values), max: Math.max(...values) }];
    }),
  );
}

// The pages take turns, run by run, so that a busy moment of the machine
// falls on all of them alike.
async function measureAll(browser, pages) {
  const servers = await Promise.all(pages.map((page) => serveFolder(page.site)));
  const runs = pages.map(() => []);
  try {
    for (let run = -1; run < RUNS; run += 1) {
      for (const [i, page] of pages.entries()) {
        const figures = await measureOnce(browser, servers[i].url, page);
        if (run >= 0) runs[i].push(figures); // the first round warms the servers and the disk cache
      }
    }
  } finally {
    await Promise.all(servers.map((server) => server.close()));
  }
  return runs.map(summary);
}

const ROWS = [
  ['navigation start to the first frame with the player shown', 'firstFrame', 'ms'],
  ["the start-up call `tunedock('#player')` alone", 'startCall', 'ms'],
  ['opening the playlist, to the frame', 'open', 'ms'],
  [`a search keystroke ("${QUERY}"), to the frame`, 'keystroke', 'ms'],
  ['clearing the search, to the frame', 'clear', 'ms'],
  ['Event Timing: a key in a plain text box of the page', 'plainKey', 'ms'],
  ['Event Timing: the click that opens the playlist', 'openEvent', 'ms'],
  [`Event Timing: a search keystroke ("${QUERY}")`, 'keyEvent', 'ms'],
  ['Event Timing: Backspace clearing the search', 'clearEvent', 'ms'],
  ['scrolling the open list, 50 wheel steps: longest frame', 'longestFrame', 'ms'],
  ['scrolling the open list: frames over 25 ms', 'slowFrames', ''],
  ["scrolling the open list: the compositor's longest draw of a frame", 'longestDraw', 'ms'],
  ['longest task up to the first frame (0: none of 50 ms or more)', 'longest', 'ms'],
  ['elements in the open panel', 'elements', ''],
];

function cell(figure, unit) {
  if (!figure) return '-';
  const show = (value) => (unit ? value.toFixed(1) : String(value));
  return `${show(figure.median)}${unit ? ' ' + unit : ''} (${show(figure.min)}-${show(figure.max)})`;
}

function report(pages, results) {
  console.log(`Chromium, ${RUNS} loads per page in fresh contexts, ${cpus().length} cores; medians (min-max)`);
  console.log('Event Timing counts in steps of 8 ms and tells nothing under 16 ms, shown as 16.\n');
  console.log(`| What | ${pages.map((p) => p.name).join(' | ')} |`);
  console.log(`|---|${pages.map(() => '---').join('|')}|`);
  for (const [label, key, unit] of ROWS)
    console.log(`| ${label} | ${results.map((r) => cell(r[key], unit)).join(' | ')} |`);
}

function checkAims(small, middle, large, baseline, demo, unheard) {
  const aims = [
    ['first frame within 1.3 x the title-only page', large.firstFrame.median, 1.3 * baseline.firstFrame.median],
    [
      'first frame within 1.1 x the page without analysis data',
      large.firstFrame.median,
      1.1 * unheard.firstFrame.median,
    ],
    ...['open', 'keystroke', 'clear'].map((key) => [
      `${key} within 1.5 x the 100-track figure plus a frame`,
      large[key].median,
      1.5 * small[key].median + FRAME_MS,
    ]),
    ['keystroke within 34 ms at 10,000', large.keystroke.median, 34],
    ['longest start-up task under 50 ms at 10,000', large.longest.median, 50],
    ...[
      ['10,000', large],
      ['the demo', demo],
    ].flatMap(([where, figures]) =>
      ['openEvent', 'keyEvent', 'clearEvent'].map((key) => [
        `${key} (Event Timing) within 24 ms at ${where}`,
        figures[key].median,
        24,
      ]),
    ),
    ...[
      ['1,000', middle],
      ['10,000', large],
      ['the demo', demo],
    ].flatMap(([where, figures]) => [
      [`no scrolling frame over 25 ms at ${where}`, figures.slowFrames.median, 0],
      [`the compositor draws a scrolled frame within one at ${where}`, figures.longestDraw.median, FRAME_MS],
    ]),
  ];
  console.log('');
  let met = true;
  for (const [aim, value, limit] of aims) {
    const ok = value <= limit;
    met &&= ok;
    console.log(`${ok ? 'met ' : 'MISSED'}  ${aim}: ${value.toFixed(1)} against ${limit.toFixed(1)}`);
  }
  return met;
}

const pages = sites();
const browser = await launchBrowser();
let results;
try {
  results = await measureAll(browser, pages);
} finally {
  await browser.close();
}
report(pages, results);
process.exitCode = checkAims(...results) ? 0 : 1;
