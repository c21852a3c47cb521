// The player in Debian's Chromium, timed to the frame: pages of 100 and
// 10,000 tracks, the 10,000-track page with a script that only sets the
// title (what the markup itself costs the browser) and the same page without
// the analysis' lengths, gains and peaks (what they cost), each loaded RUNS times
// in a fresh context. Every interaction is timed from the change to the task
// after the next animation frame, so the frame's layout and paint count.
//
//   node bench/browser/player_benchmark.mjs
//
// TUNEDOCK_HOST=PATH publishes with another host; TUNEDOCK_SCRIPT=PATH
// measures another player script (an older one, say) on the same pages;
// TUNEDOCK_BENCH_RUNS=N sets the loads per page (9). Exits with 1 when an aim
// is missed.
import { cpSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { cpus } from 'node:os';
import { join } from 'node:path';

import { launchBrowser } from '../../tests/browser/harness/browser.mjs';
import { publishLongSite } from '../../tests/browser/harness/long_site.mjs';
import { serveFolder } from '../../tests/browser/harness/server.mjs';
import { temporaryFolder } from '../../tests/browser/harness/site.mjs';

const RUNS = Number(process.env.TUNEDOCK_BENCH_RUNS) || 9;
const FRAME_MS = 1000 / 60;
const ID = 'player';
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
  const large = publishLongSite(ID, 10000);
  const unheard = withoutAnalysis(large);
  const baseline = join(temporaryFolder('tunedock-bench-'), 'site');
  cpSync(large, baseline, { recursive: true });
  writeFileSync(scriptPath(baseline), TITLE_ONLY);
  const other = process.env.TUNEDOCK_SCRIPT;
  if (other) for (const site of [small, large, unheard]) writeFileSync(scriptPath(site), readFileSync(other));
  return [
    { name: '100 tracks', site: small, interactive: true },
    { name: '10,000 tracks', site: large, interactive: true },
    { name: '10,000, title only', site: baseline, interactive: false },
    { name: '10,000, no analysis data', site: unheard, interactive: false },
  ];
}

// Before any script of the page: long tasks are kept, and the first frame
// after the start-up call (made on DOMContentLoaded, after this listener) is
// stamped once its layout and paint are done.
function startupProbe() {
  const afterNextFrame = (done) => requestAnimationFrame(() => {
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
  document.addEventListener('DOMContentLoaded', () => afterNextFrame((time) => { window.benchmark.firstFrame = time; }));
}

// One interaction in the page, from the change to the frame after it.
const timeToFrame = (page, action, argument) => page.evaluate(([id, act, arg]) => new Promise((resolve) => {
  const shell = document.querySelector(`#${id}`);
  const started = performance.now();
  if (act === 'open') shell.querySelector('#playlistToggle').click();
  if (act === 'type') {
    const input = shell.querySelector('#searchInput');
    input.value = arg;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  }
  window.afterNextFrame((time) => resolve(time - started));
}), [ID, action, argument]);

const settle = (page) => page.waitForTimeout(400);

async function measureOnce(browser, url, interactive) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await context.addInitScript(startupProbe);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.benchmark.firstFrame !== undefined);
  await settle(page);
  const startup = await page.evaluate(() => ({
    firstFrame: window.benchmark.firstFrame,
    startCall: window.benchmark.startCall,
    longest: Math.max(0, ...window.benchmark.longTasks
      .filter(([start]) => start < window.benchmark.firstFrame).map(([, duration]) => duration)),
  }));
  const figures = { ...startup };
  if (interactive) {
    figures.open = await timeToFrame(page, 'open');
    await settle(page);
    figures.elements = await page.$eval(`#${ID} #playlistPanel`, (panel) => panel.querySelectorAll('*').length);
    figures.keystroke = await timeToFrame(page, 'type', QUERY);
    await settle(page);
    figures.clear = await timeToFrame(page, 'type', '');
  }
  await context.close();
  return figures;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function summary(runs) {
  return Object.fromEntries(Object.keys(runs[0]).map((key) => {
    const values = runs.map((run) => run[key]);
    return [key, { median: median(values), min: Math.min(...values), max: Math.max(...values) }];
  }));
}

// The pages take turns, run by run, so that a busy moment of the machine
// falls on all of them alike.
async function measureAll(browser, pages) {
  const servers = await Promise.all(pages.map((page) => serveFolder(page.site)));
  const runs = pages.map(() => []);
  try {
    for (let run = -1; run < RUNS; run += 1) {
      for (const [i, page] of pages.entries()) {
        const figures = await measureOnce(browser, servers[i].url, page.interactive);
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
  ['the start-up call `tunedock(\'#player\')` alone', 'startCall', 'ms'],
  ['opening the playlist, to the frame', 'open', 'ms'],
  [`a search keystroke ("${QUERY}"), to the frame`, 'keystroke', 'ms'],
  ['clearing the search, to the frame', 'clear', 'ms'],
  ['longest task up to the first frame (0: none of 50 ms or more)', 'longest', 'ms'],
  ['elements in the open panel', 'elements', ''],
];

function cell(figure, unit) {
  if (!figure) return '-';
  const show = (value) => (unit ? value.toFixed(1) : String(value));
  return `${show(figure.median)}${unit ? ' ' + unit : ''} (${show(figure.min)}-${show(figure.max)})`;
}

function report(pages, results) {
  console.log(`Chromium, ${RUNS} loads per page in fresh contexts, ${cpus().length} cores; medians (min-max)\n`);
  console.log(`| What | ${pages.map((p) => p.name).join(' | ')} |`);
  console.log(`|---|${pages.map(() => '---').join('|')}|`);
  for (const [label, key, unit] of ROWS) console.log(`| ${label} | ${results.map((r) => cell(r[key], unit)).join(' | ')} |`);
}

function checkAims(small, large, baseline, unheard) {
  const aims = [
    ['first frame within 1.3 x the title-only page', large.firstFrame.median, 1.3 * baseline.firstFrame.median],
    ['first frame within 1.1 x the page without analysis data', large.firstFrame.median, 1.1 * unheard.firstFrame.median],
    ...['open', 'keystroke', 'clear'].map((key) =>
      [`${key} within 1.5 x the 100-track figure plus a frame`, large[key].median, 1.5 * small[key].median + FRAME_MS]),
    ['keystroke within 34 ms at 10,000', large.keystroke.median, 34],
    ['longest start-up task under 50 ms at 10,000', large.longest.median, 50],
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
