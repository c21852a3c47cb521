// Music that keeps playing from page to page, in Chromium: a hundred
// navigations among the demo's pages without a pause; every link that is not
// another page of the same site with the same player is the browser's own;
// the new page's styles and scripts arrive as on a load; with the switch
// off, every link is a full load.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser } from './harness/browser.mjs';
import { makeTracks } from './harness/media.mjs';
import { ID, pageParts, publishDemoSite, publishTourSite, tourSite } from './harness/page_tour.mjs';
import { serveFolder } from './harness/server.mjs';
import { HOST, makeProject, temporaryFolder } from './harness/site.mjs';

const SLOW_PAGE_MS = 8000; // longer than the script waits for a page

let browser;
const servers = [];

async function serve(folder) {
  const server = await serveFolder(folder);
  servers.push(server);
  return server;
}

// The site served by the host's own server, as `tunedock demo --serve` serves it.
async function serveWithHost(site) {
  const child = spawn(HOST, ['serve', site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  let printed = '';
  while (!/http:\/\/127\.0\.0\.1:\d+\//.test(printed)) {
    const [chunk] = await once(child.stdout, 'data');
    printed += chunk;
  }
  const server = {
    url: /http:\/\/127\.0\.0\.1:\d+\//.exec(printed)[0],
    close: async () => {
      child.kill('SIGINT');
      if (child.exitCode === null) await once(child, 'exit');
    },
  };
  servers.push(server);
  return server;
}

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await Promise.all(servers.map((server) => server.close()));
});

// The engine shape of engines.mjs over a Playwright page.
async function openChromium(options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  // The browser's own note of an error answer is not an error of the page.
  page.on('console', (message) => {
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource:'))
      errors.push(message.text());
  });
  return {
    name: 'chromium',
    errors,
    page,
    context,
    goto: (address) => page.goto(address),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    click: (selector) => page.click(selector),
    close: () => context.close(),
  };
}

test('a hundred navigations among the demo pages, a third of them Back or Forward, never pause the music', async (t) => {
  const { site, titles } = publishTourSite();
  const server = await serve(site);
  const engine = await openChromium();
  try {
    const { maxDrift } = await tourSite(engine, server.url, { navigations: 100, titles });
    t.diagnostic(`the largest drift from the wall clock: ${Math.round(maxDrift * 1000)} ms`);
  } finally {
    await engine.close();
  }
});

// The demo, and beside its pages the ones that a visitor must reach with a
// real navigation: a copy of a page that opts out, a slow page, a page whose
// player has another playlist.
function publishCaseSite() {
  const site = publishDemoSite();
  const about = readFileSync(join(site, 'about.html'), 'utf8');
  writeFileSync(
    join(site, 'opted-out.html'),
    about.replace('<html lang="en">', '<html lang="en" data-tunedock-reload>'),
  );
  writeFileSync(join(site, 'slow.html'), about);
  const work = temporaryFolder();
  const other = makeProject(
    work,
    makeTracks([{ name: 'other', seconds: 3, title: 'Another Song', artist: 'Elsewhere', genre: 'Folk' }]),
  );
  execFileSync(HOST, ['publish', other, site, '--page', 'other.html', '--title', 'Another playlist', '--quiet']);
  return site;
}

const startedUp = (id) => document.querySelector(`${id} #songTitle`).textContent !== 'Loading...';

const markWindow = () => {
  window.caseMark = true;
  window.caseSwaps = 0;
  window.addEventListener('tunedock:pageswap', () => (window.caseSwaps += 1));
  return true;
};

// What the visitor's tab shows: its address, and whether it is still the
// document that was marked (and how many swaps it saw).
const tabState = () => ({ address: location.href, marked: window.caseMark === true, swaps: window.caseSwaps ?? 0 });

// A link added to the page shown, for addresses the demo does not link.
const addLink = ({ href, attribute }) => {
  const link = document.createElement('a');
  link.href = href;
  link.id = 'case-link';
  link.textContent = 'The case';
  if (attribute) link.setAttribute(attribute, '');
  document.querySelector('main').prepend(link);
  return true;
};

const addPostForm = (action) => {
  const form = document.createElement('form');
  form.method = 'post';
  form.action = action;
  form.innerHTML = '<button id="case-link" type="submit">Send</button>';
  document.querySelector('main').prepend(form);
  return true;
};

// Each case: the page it starts on, the link (found, or added), and what the
// browser does with it: a full load of that address (`lands`), or a new tab,
// a download or a fragment of the same document, the page left as it was.
const CASES = [
  { name: 'a link to another site', start: 'links.html', link: 'a[href^="https://"]', lands: 'https://example.org/' },
  { name: 'a download', start: 'links.html', link: 'a[download]', download: '01-morning-glue.mp3' },
  { name: 'a link that opens a new tab', start: 'links.html', link: 'a[target="_blank"]', newTab: 'about.html' },
  {
    name: 'a click with the control key',
    start: 'index.html',
    link: 'header a[href="links.html"]',
    modifiers: ['Control'],
    newTab: 'links.html',
  },
  {
    name: 'a middle click',
    start: 'index.html',
    link: 'header a[href="links.html"]',
    button: 'middle',
    newTab: 'links.html',
  },
  {
    name: 'a fragment of the page shown',
    start: 'about.html',
    link: 'nav[aria-label="Tracks"] a[href="#slow-tide"]',
    fragment: 'slow-tide',
  },
  { name: 'a page that is not there (404)', start: 'index.html', add: { href: 'missing.html' }, lands: 'missing.html' },
  { name: 'a page that answers too slowly', start: 'index.html', add: { href: 'slow.html' }, lands: 'slow.html' },
  {
    name: 'a link that opts out',
    start: 'index.html',
    add: { href: 'about.html', attribute: 'data-tunedock-reload' },
    lands: 'about.html',
  },
  { name: 'a page that opts out', start: 'index.html', add: { href: 'opted-out.html' }, lands: 'opted-out.html' },
  { name: 'a page with another playlist', start: 'index.html', add: { href: 'other.html' }, lands: 'other.html' },
  { name: 'a picture, not a page', start: 'index.html', add: { href: 'picture' }, lands: 'picture' },
  { name: 'a form sent with POST', start: 'index.html', form: 'about.html', lands: 'about.html' },
];

// Chromium has the Navigation API; without it, the script follows links
// with history.pushState and popstate, as in engines that lack it.
const ROUTERS = [
  { name: 'the Navigation API', init: null, historyState: false },
  {
    name: 'history.pushState and popstate',
    init: () => Object.defineProperty(window, 'NavigationPrecommitController', { value: undefined }),
    historyState: true,
  },
];

describe('links the browser follows itself', () => {
  let server;
  let picture;

  before(async () => {
    const site = publishCaseSite();
    picture = `images/${readdirSync(join(site, 'images'))[0]}`;
    server = await serveWithHost(site);
  });

  async function open(router, start) {
    const engine = await openChromium();
    if (router.init) await engine.context.addInitScript(router.init);
    await engine.context.route('https://example.org/**', (route) =>
      route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>Elsewhere</title><h1>Elsewhere</h1>' }),
    );
    // The document itself comes at once; only the script's fetch waits.
    await engine.context.route('**/slow.html', async (route) => {
      if (route.request().resourceType() === 'fetch') await new Promise((resolve) => setTimeout(resolve, SLOW_PAGE_MS));
      await route.continue().catch(() => {}); // the script gave up on it meanwhile
    });
    await engine.goto(server.url + start);
    await engine.page.waitForFunction(startedUp, ID);
    await engine.evaluate(markWindow);
    return engine;
  }

  for (const router of ROUTERS) {
    test(`through ${router.name}: a link to another page of the site swaps it in`, async () => {
      const engine = await open(router, 'index.html');
      try {
        assert.equal(
          await engine.evaluate(() => typeof history.state?.tunedockEntry === 'string'),
          router.historyState,
        );
        await engine.click('header a[href="about.html"]');
        await engine.page.waitForFunction(() => window.caseSwaps === 1);
        assert.deepEqual(await engine.evaluate(tabState), {
          address: server.url + 'about.html',
          marked: true,
          swaps: 1,
        });
        assert.deepEqual(engine.errors, []);
      } finally {
        await engine.close();
      }
    });

    for (const c of CASES) {
      test(`through ${router.name}: ${c.name} is the browser's`, async () => {
        const engine = await open(router, c.start);
        const { page, context } = engine;
        const startAddress = server.url + c.start;
        const untouched = { address: startAddress, marked: true, swaps: 0 };
        try {
          let link = c.link;
          if (c.add) await engine.evaluate(addLink, { ...c.add, href: c.add.href.replace('picture', picture) });
          if (c.form) await engine.evaluate(addPostForm, c.form);
          if (c.add || c.form) link = '#case-link';
          const click = () => page.click(link, { modifiers: c.modifiers, button: c.button });
          if (c.lands) {
            const address = new URL(c.lands.replace('picture', picture), server.url).href;
            await click();
            await page.waitForURL(address, { timeout: 10000 });
            await page.waitForLoadState('domcontentloaded');
            assert.deepEqual(await engine.evaluate(tabState), { address, marked: false, swaps: 0 });
          } else if (c.download) {
            const [download] = await Promise.all([page.waitForEvent('download'), click()]);
            assert.equal(download.suggestedFilename(), c.download);
            assert.deepEqual(await engine.evaluate(tabState), untouched);
          } else if (c.newTab) {
            const [tab] = await Promise.all([context.waitForEvent('page'), click()]);
            await tab.waitForURL(server.url + c.newTab);
            assert.deepEqual(await engine.evaluate(tabState), untouched);
          } else {
            await click();
            await page.waitForFunction((hash) => location.hash === `#${hash}`, c.fragment);
            const top = await engine.evaluate(
              (id) => document.getElementById(id).getBoundingClientRect().top,
              c.fragment,
            );
            assert.ok(top >= 0 && top < 150, `the fragment is in view (${top})`);
            assert.deepEqual(await engine.evaluate(tabState), {
              ...untouched,
              address: `${startAddress}#${c.fragment}`,
            });
          }
          assert.deepEqual(engine.errors, []);
        } finally {
          await engine.close();
        }
      });
    }
  }
});

test("the new page's styles, scripts and start-up arrive as on a load, each time", async () => {
  const site = publishDemoSite();
  const work = temporaryFolder();
  writeFileSync(join(site, 'js', 'extra.js'), 'window.extraRuns = (window.extraRuns || 0) + 1;\n');
  const { content } = pageParts(join(site, 'links.html'));
  const scripted =
    content.replace('<h1>Links</h1>', '<h1>Scripted</h1>') +
    '<script>window.inlineRuns = (window.inlineRuns || 0) + 1;' +
    "document.addEventListener('DOMContentLoaded', () => (window.readyRuns = (window.readyRuns || 0) + 1));" +
    "document.querySelector('main').dataset.ran = 'yes';</script>\r\n" +
    '<script src="js/extra.js"></script>\r\n';
  writeFileSync(join(work, 'scripted.content'), scripted);
  const project = join(site + '-project', 'player.tunedock');
  execFileSync(HOST, [
    ...['publish', project, site, '--page', 'scripted.html', '--title', 'Scripted'],
    ...['--content', join(work, 'scripted.content'), '--breakpoints', '768,480', '--quiet'],
  ]);
  const page = join(site, 'scripted.html');
  const style = '<style>body { outline: 3px solid rgb(1, 2, 3); }</style>\r\n';
  writeFileSync(page, readFileSync(page, 'utf8').replace('</head>', `${style}</head>`));
  const server = await serve(site);

  const engine = await openChromium();
  try {
    await engine.goto(server.url + 'links.html');
    await engine.page.waitForFunction(startedUp, ID);
    await engine.evaluate(markWindow);
    await engine.evaluate(() => (window.firstTunedock = window.tunedock) && true);
    const runs = () => ({
      marked: window.caseMark === true,
      sameScript: window.tunedock === window.firstTunedock,
      inline: window.inlineRuns,
      extra: window.extraRuns,
      ready: window.readyRuns,
      ran: document.querySelector('main').dataset.ran,
      outline: getComputedStyle(document.body).outlineColor,
      players: document.querySelectorAll('#tunedock1').length,
    });
    const visit = async (link, swaps) => {
      await engine.evaluate((href) => {
        const a = document.createElement('a');
        a.href = href;
        a.id = 'visit';
        a.textContent = href;
        document.querySelector('main').prepend(a);
        return true;
      }, link);
      await engine.click('#visit');
      await engine.page.waitForFunction((n) => window.caseSwaps === n, swaps);
      return engine.evaluate(runs);
    };
    // The player's script, which every page has, never runs again.
    const outlined = { marked: true, sameScript: true, ran: 'yes', outline: 'rgb(1, 2, 3)', players: 1 };
    assert.deepEqual(await visit('scripted.html', 1), { ...outlined, inline: 1, extra: 1, ready: 1 });
    const plain = await visit('index.html', 2);
    assert.notEqual(plain.outline, 'rgb(1, 2, 3)', "the page's style went with it");
    // Each visit runs the page's scripts again, as a load of it would.
    assert.deepEqual(await visit('scripted.html', 3), { ...outlined, inline: 2, extra: 2, ready: 2 });
    assert.deepEqual(engine.errors, []);
  } finally {
    await engine.close();
  }
});

test('the swap cross-fades, and with reduced motion it does not', async () => {
  const server = await serve(publishDemoSite());
  for (const { reducedMotion, transitions } of [
    { reducedMotion: 'no-preference', transitions: 1 },
    { reducedMotion: 'reduce', transitions: 0 },
  ]) {
    const engine = await openChromium({ reducedMotion });
    try {
      await engine.goto(server.url + 'index.html');
      await engine.page.waitForFunction(startedUp, ID);
      await engine.evaluate(markWindow);
      await engine.evaluate(() => {
        const start = document.startViewTransition.bind(document);
        window.transitions = 0;
        document.startViewTransition = (update) => ((window.transitions += 1), start(update));
        return true;
      });
      await engine.click('header a[href="links.html"]');
      await engine.page.waitForFunction(() => window.caseSwaps === 1);
      assert.equal(await engine.evaluate(() => window.transitions), transitions, reducedMotion);
      assert.deepEqual(engine.errors, []);
    } finally {
      await engine.close();
    }
  }
});

test('with the switch off, every link of the demo is a full load', async () => {
  const site = publishDemoSite();
  for (const file of ['index.html', 'about.html', 'links.html']) {
    const page = join(site, file);
    // What the module writes for a player whose switch is off.
    writeFileSync(page, readFileSync(page, 'utf8').replace(`<div id="${ID.slice(1)}"`, '$& data-persist="0"'));
  }
  const server = await serve(site);
  const engine = await openChromium();
  try {
    await engine.goto(server.url + 'index.html');
    for (const next of ['about.html', 'links.html', 'index.html', 'about.html']) {
      await engine.page.waitForFunction(startedUp, ID);
      await engine.evaluate(markWindow);
      await engine.click(`header a[href="${next}"]`);
      await engine.page.waitForURL(server.url + next);
      await engine.page.waitForLoadState('domcontentloaded');
      assert.deepEqual(await engine.evaluate(tabState), { address: server.url + next, marked: false, swaps: 0 });
    }
    assert.deepEqual(engine.errors, []);
  } finally {
    await engine.close();
  }
});
