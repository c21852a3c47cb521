// The published player in a real browser: clicks, typing and media events
// against the module's own markup, stylesheet, head text and script.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchBrowser, openPage } from './harness/browser.mjs';
import { makeTracks } from './harness/media.mjs';
import { serveFolder } from './harness/server.mjs';
import { publishSite } from './harness/site.mjs';

const TRACKS = [
  { name: 'alpha', seconds: 6, frequency: 440, title: 'Alpha Song', artist: 'First Artist', genre: 'Rock' },
  { name: 'beta', seconds: 1.5, frequency: 550, title: 'Beta Tune', artist: 'Second Band', genre: 'Jazz' },
  { name: 'gamma', seconds: 1.5, frequency: 660, title: 'Gamma Piece', artist: 'Third Group', genre: 'Soul' },
];

const ID = 'player1';
const $ = (selector) => `#${ID} ${selector}`;

let browser;
let server;

before(async () => {
  browser = await launchBrowser();
  server = await serveFolder(publishSite([{ id: ID, tracks: makeTracks(TRACKS) }]));
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function open() {
  const opened = await openPage(browser, server.url);
  await opened.page.waitForFunction(
    (sel) => document.querySelector(sel)?.textContent !== 'Loading...',
    $('#songTitle'),
  );
  return opened;
}

const text = (page, selector) => page.textContent(selector);
const audioState = (page) =>
  page.$eval($('#audio'), (a) => ({
    paused: a.paused,
    time: a.currentTime,
    src: a.src,
    volume: a.volume,
    muted: a.muted,
  }));
const isPlaying = (page) => page.$eval(`#${ID}`, (shell) => shell.classList.contains('is-playing'));

async function waitUntilPlaying(page, title) {
  await page.waitForFunction(
    ([shellSel, titleSel, wanted]) => {
      const shell = document.querySelector(shellSel);
      const audio = shell.querySelector('#audio');
      return (
        shell.classList.contains('is-playing') &&
        !audio.paused &&
        audio.currentTime > 0 &&
        (!wanted || shell.querySelector(titleSel).textContent === wanted)
      );
    },
    [`#${ID}`, '#songTitle', title],
  );
}

describe('start-up', () => {
  test('shows the first track, draws the playlist and plays nothing', async () => {
    const { page, messages } = await open();
    assert.equal(await text(page, $('#songTitle')), 'Alpha Song');
    assert.equal(await text(page, $('#songArtist')), 'First Artist \u2022 Rock');
    const audio = await audioState(page);
    assert.ok(audio.src.endsWith('/media/alpha.wav'), audio.src);
    assert.equal(audio.paused, true);
    assert.ok(Math.abs(audio.volume - 0.8) < 1e-6);
    assert.equal(await isPlaying(page), false);
    assert.equal(await page.$eval($('#playlistPanel'), (p) => p.classList.contains('is-hidden')), true);
    assert.equal(await text(page, $('#playlistToggle .label-text')), 'Show playlist');
    await page.waitForFunction((sel) => document.querySelector(sel).textContent === '0:06', $('#duration'));
    // The list makes its rows only while the panel is open.
    assert.equal(await page.$$eval($('#trackList .track-row'), (list) => list.length), 0);
    await page.click($('#playlistToggle'));
    const rows = await page.$$eval($('#trackList .track-row'), (list) =>
      list.map((row) => ({
        active: row.classList.contains('is-active'),
        type: row.type,
        title: row.querySelector('.mini-title').textContent,
        meta: row.querySelector('.mini-meta').textContent,
        chip: row.querySelector('.chip').textContent,
        alt: row.querySelector('img').alt,
        cover: row.querySelector('img').getAttribute('src'),
      })),
    );
    assert.deepEqual(
      rows.map((r) => [r.active, r.title, r.meta, r.chip, r.alt]),
      [
        [true, 'Alpha Song', 'First Artist', 'Rock', ''],
        [false, 'Beta Tune', 'Second Band', 'Jazz', ''],
        [false, 'Gamma Piece', 'Third Group', 'Soul', ''],
      ],
    );
    assert.equal(rows[0].type, 'button');
    assert.equal(rows[0].cover, 'images/alpha.svg');
    assert.deepEqual(
      messages.filter((m) => m.type === 'error' || m.type === 'pageerror'),
      [],
    );
    await page.close();
  });
});

describe('transport', () => {
  test('play and pause switch the playing look', async () => {
    const { page } = await open();
    await page.click($('#playBtn'));
    await waitUntilPlaying(page, 'Alpha Song');
    await page.click($('#playBtn'));
    assert.equal((await audioState(page)).paused, true);
    assert.equal(await isPlaying(page), false);
    await page.close();
  });

  test('next and previous wrap around the playlist', async () => {
    const { page } = await open();
    const titles = [];
    for (let i = 0; i < 3; i += 1) {
      await page.click($('#nextBtn'));
      titles.push(await text(page, $('#songTitle')));
    }
    assert.deepEqual(titles, ['Beta Tune', 'Gamma Piece', 'Alpha Song']);
    await page.click($('#prevBtn'));
    await waitUntilPlaying(page, 'Gamma Piece');
    await page.click($('#playlistToggle'));
    assert.equal(await page.$eval($('#trackList .is-active .mini-title'), (t) => t.textContent), 'Gamma Piece');
    await page.close();
  });

  test('previous after four seconds rewinds the same track', async () => {
    const { page } = await open();
    await page.click($('#playBtn'));
    await waitUntilPlaying(page, 'Alpha Song');
    await page.$eval($('#audio'), (a) => {
      a.currentTime = 4.5;
    });
    await page.waitForFunction((sel) => document.querySelector(sel).currentTime > 4, $('#audio'));
    await page.click($('#prevBtn'));
    const audio = await audioState(page);
    assert.equal(await text(page, $('#songTitle')), 'Alpha Song');
    assert.ok(audio.time < 1, `rewound to ${audio.time}`);
    assert.equal(audio.paused, false, 'the playing state is unchanged');
    await page.close();
  });

  test('the end of the last track moves on to the first and plays it', async () => {
    const { page } = await open();
    await page.click($('#playlistToggle'));
    await page.click($('#trackList [role="listitem"]:nth-child(3) .track-row'));
    await waitUntilPlaying(page, 'Gamma Piece');
    await page.waitForFunction((sel) => document.querySelector(sel).textContent === 'Alpha Song', $('#songTitle'), {
      timeout: 10000,
    });
    await waitUntilPlaying(page, 'Alpha Song');
    await page.close();
  });

  test('loop restarts the ended track', async () => {
    const { page } = await open();
    await page.click($('#loopBtn'));
    assert.equal(await page.$eval($('#loopBtn'), (b) => b.classList.contains('is-on')), true);
    await page.$eval($('#audio'), (a) => {
      window.endedCount = 0;
      a.addEventListener('ended', () => {
        window.endedCount += 1;
      });
    });
    await page.click($('#nextBtn'));
    await waitUntilPlaying(page, 'Beta Tune');
    await page.waitForFunction(() => window.endedCount >= 1, null, { timeout: 10000 });
    await waitUntilPlaying(page, 'Beta Tune');
    await page.close();
  });

  test('shuffle never repeats the current track', async () => {
    const { page } = await open();
    await page.click($('#shuffleBtn'));
    assert.equal(await page.$eval($('#shuffleBtn'), (b) => b.classList.contains('is-on')), true);
    let previous = await text(page, $('#songTitle'));
    for (let i = 0; i < 20; i += 1) {
      await page.click($('#nextBtn'));
      const current = await text(page, $('#songTitle'));
      assert.notEqual(current, previous, `draw ${i} repeated ${current}`);
      previous = current;
    }
    await page.click($('#shuffleBtn'));
    assert.equal(await page.$eval($('#shuffleBtn'), (b) => b.classList.contains('is-on')), false);
    await page.close();
  });
});

describe('time line', () => {
  test('dragging the seek slider moves the time text only, the position on release', async () => {
    const { page } = await open();
    await page.waitForFunction((sel) => Number(document.querySelector(sel).max) === 6, $('#seek'));
    const box = await page.locator($('#seek')).boundingBox();
    const y = box.y + box.height / 2;
    await page.mouse.move(box.x + 2, y);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width * 0.5, y, { steps: 5 });
    const during = await page.$eval($('#audio'), (a) => a.currentTime);
    assert.equal(during, 0, 'no jump while dragging');
    assert.match(await text(page, $('#currentTime')), /^0:0[23]$/);
    // A time update during the drag leaves the slider where the user holds it.
    const held = await page.$eval($('#seek'), (s) => s.value);
    await page.$eval($('#audio'), (a) => a.dispatchEvent(new Event('timeupdate')));
    assert.equal(await page.$eval($('#seek'), (s) => s.value), held);
    await page.mouse.up();
    await page.waitForFunction((sel) => document.querySelector(sel).currentTime > 2, $('#audio'));
    await page.close();
  });

  test('while the length is not known the seek slider and its keys move nothing, and a click never ends the track', async () => {
    const page = await browser.newPage();
    // A length of 0, as WebKit tells at first, until it knows better and says nothing.
    await page.addInitScript(() => {
      const real = Object.getOwnPropertyDescriptor(HTMLMediaElement.prototype, 'duration');
      Object.defineProperty(HTMLMediaElement.prototype, 'duration', {
        configurable: true,
        get() {
          return window.lengthKnown ? real.get.call(this) : 0;
        },
      });
    });
    await page.goto(server.url);
    await page.waitForFunction((sel) => document.querySelector(sel).readyState >= 1, $('#audio'));
    await page.$eval($('#audio'), (a) => {
      window.ended = 0;
      a.addEventListener('ended', () => (window.ended += 1));
    });
    assert.equal(await text(page, $('#duration')), '0:00');
    await page.click($('#seek'));
    await page.focus($('#seek'));
    for (const key of ['ArrowRight', 'PageUp', 'End']) await page.keyboard.press(key);
    assert.deepEqual(await page.$eval($('#audio'), (a) => [a.currentTime, window.ended]), [0, 0]);
    assert.equal(await text(page, $('#songTitle')), 'Alpha Song');
    await page.evaluate(() => (window.lengthKnown = true));
    await page.waitForFunction((sel) => document.querySelector(sel).textContent === '0:06', $('#duration'));
    await page.click($('#seek'));
    await page.waitForFunction((sel) => Math.abs(document.querySelector(sel).currentTime - 3) < 0.5, $('#audio'));
    await page.close();
  });
});

describe('volume', () => {
  test('volume 0 shows the mute icon without muting; the icon restores 0.8', async () => {
    const { page } = await open();
    await page.focus($('#volume'));
    await page.keyboard.press('Home');
    let audio = await audioState(page);
    assert.equal(audio.volume, 0);
    assert.equal(audio.muted, false);
    const muted = () => page.$eval($('#volumeIcon'), (i) => i.classList.contains('is-muted'));
    assert.equal(await muted(), true);

    await page.click($('#volumeIcon'));
    audio = await audioState(page);
    assert.ok(Math.abs(audio.volume - 0.8) < 1e-6);
    assert.equal(audio.muted, false);
    assert.equal(await page.$eval($('#volume'), (v) => v.value), '0.8');
    assert.equal(await muted(), false);

    await page.click($('#volumeIcon'));
    audio = await audioState(page);
    assert.equal(audio.muted, true);
    assert.equal(audio.volume, 0);
    assert.equal(await page.$eval($('#volume'), (v) => v.value), '0');
    assert.equal(await muted(), true);
    await page.close();
  });
});

describe('playlist panel', () => {
  test('the toggle shows and hides the panel and swaps its label', async () => {
    const { page } = await open();
    const hidden = () => page.$eval($('#playlistPanel'), (p) => p.classList.contains('is-hidden'));
    await page.click($('#playlistToggle'));
    assert.equal(await hidden(), false);
    assert.equal(await text(page, $('#playlistToggle .label-text')), 'Hide playlist');
    await page.click($('#playlistToggle'));
    assert.equal(await hidden(), true);
    assert.equal(await text(page, $('#playlistToggle .label-text')), 'Show playlist');
    await page.close();
  });

  test('search matches across title, artist and genre, ignoring case and outer spaces', async () => {
    const { page } = await open();
    await page.click($('#playlistToggle'));
    // Read at the next frame: keystrokes within one frame are shown together.
    const titles = () =>
      page.$eval(
        $('#trackList'),
        (list) =>
          new Promise((resolve) =>
            requestAnimationFrame(() =>
              resolve(Array.from(list.querySelectorAll('.mini-title'), (t) => t.textContent)),
            ),
          ),
      );
    const cases = [
      ['  SONG first  ', ['Alpha Song']],
      ['jazz', ['Beta Tune']],
      ['o', ['Alpha Song', 'Beta Tune', 'Gamma Piece']],
      ['zzz', []],
      ['', ['Alpha Song', 'Beta Tune', 'Gamma Piece']],
    ];
    for (const [query, expected] of cases) {
      await page.fill($('#searchInput'), query);
      assert.deepEqual(await titles(), expected, `query ${JSON.stringify(query)}`);
    }
    await page.fill($('#searchInput'), 'gamma');
    await page.click($('#trackList .track-row'));
    await waitUntilPlaying(page, 'Gamma Piece');
    assert.deepEqual(await titles(), ['Gamma Piece'], 'the filter stays while the active row follows');
    await page.close();
  });
});

describe('edge cases', () => {
  test('an empty playlist keeps "Loading..." and play only warns', async () => {
    const emptyServer = await serveFolder(publishSite([{ id: 'empty', tracks: [] }]));
    const { page, messages } = await openPage(browser, emptyServer.url);
    await page.waitForFunction(() => document.querySelector('#empty #trackList') !== null);
    assert.equal(await page.textContent('#empty #songTitle'), 'Loading...');
    assert.equal(await page.$$eval('#empty .track-row', (rows) => rows.length), 0);
    await page.click('#empty #playBtn');
    await new Promise((resolve) => setTimeout(resolve, 500));
    const warnings = messages.filter(
      (m) => m.type === 'warning' && m.text.startsWith('Playback was blocked or failed:'),
    );
    assert.equal(warnings.length, 1, JSON.stringify(messages));
    assert.equal(await page.$eval('#empty', (s) => s.classList.contains('is-playing')), false);
    await page.close();
    await emptyServer.close();
  });

  test('two players on one page stay apart', async () => {
    const tracks = makeTracks(TRACKS);
    // Both bars sit on the bottom edge; the page lifts one so both can be clicked.
    const twoServer = await serveFolder(
      publishSite(
        [
          { id: 'left', tracks },
          { id: 'right', tracks: [...tracks].reverse() },
        ],
        { extraHead: '<style>#left { bottom: 240px; }</style>\n' },
      ),
    );
    const { page } = await openPage(browser, twoServer.url);
    await page.waitForFunction(() => document.querySelector('#right #songTitle').textContent === 'Gamma Piece');
    assert.equal(await page.textContent('#left #songTitle'), 'Alpha Song');
    await page.click('#left #nextBtn');
    assert.equal(await page.textContent('#left #songTitle'), 'Beta Tune');
    assert.equal(await page.textContent('#right #songTitle'), 'Gamma Piece');
    await page.click('#right #shuffleBtn');
    assert.equal(await page.$eval('#left #shuffleBtn', (b) => b.classList.contains('is-on')), false);
    await page.click('#right #playBtn');
    await page.waitForFunction(() => document.querySelector('#right').classList.contains('is-playing'));
    assert.equal(await page.$eval('#left', (s) => s.classList.contains('is-playing')), true, 'left plays on');
    await page.click('#left #playBtn');
    assert.equal(await page.$eval('#left', (s) => s.classList.contains('is-playing')), false);
    assert.equal(await page.$eval('#right', (s) => s.classList.contains('is-playing')), true);
    await page.close();
    await twoServer.close();
  });
});
