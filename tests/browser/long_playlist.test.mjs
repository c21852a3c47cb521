// A player with 10,000 tracks: the playlist keeps only the rows in view as
// elements, yet scrolls, searches, moves by keyboard and plays through all
// of them.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchBrowser, openPage } from './harness/browser.mjs';
import { publishLongSite } from './harness/long_site.mjs';
import { serveFolder } from './harness/server.mjs';

const COUNT = 10000;
const ID = '#big';

let browser;
let server;

before(async () => {
  browser = await launchBrowser();
  server = await serveFolder(publishLongSite('big', COUNT));
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// What the list shows once the script has drawn the next frame.
const listState = (page) =>
  page.evaluate(
    (id) =>
      new Promise((resolve) => {
        requestAnimationFrame(() => {
          const list = document.querySelector(`${id} #trackList`);
          const box = list.getBoundingClientRect();
          const inView = [...list.querySelectorAll('[role="listitem"]')].filter((item) => {
            const rect = item.getBoundingClientRect();
            return rect.height > 0 && rect.bottom > box.top && rect.top < box.bottom;
          });
          const focused = document.activeElement.closest('[role="listitem"]');
          const current = inView
            .map((item) => item.firstChild)
            .find((row) => row.getAttribute('aria-current') === 'true');
          resolve({
            rows: list.querySelectorAll('.track-row').length,
            laidOut:
              list.querySelectorAll('.track-row').length > 0 &&
              [...list.querySelectorAll('.track-row')].some((row) => row.getClientRects().length > 0),
            scrollHeight: list.scrollHeight,
            shown: inView.map((item) => [
              Number(item.getAttribute('aria-posinset')),
              Number(item.getAttribute('aria-setsize')),
              item.querySelector('.mini-title').textContent,
            ]),
            focused: focused && [
              Number(focused.getAttribute('aria-posinset')),
              focused.querySelector('.mini-title').textContent,
            ],
            current: current ? current.querySelector('.mini-title').textContent : null,
            empty: !document.querySelector(`${id} #emptyNote`).hidden,
          });
        });
      }),
    ID,
  );

const scrollList = (page, to) =>
  page.$eval(
    `${ID} #trackList`,
    (list, top) => {
      list.scrollTop = top === 'end' ? list.scrollHeight : top;
    },
    to,
  );

test('10,000 tracks: closed without layout, then scrolled, searched, moved through and played', async () => {
  const { page, messages } = await openPage(browser, server.url);
  await page.waitForFunction((id) => document.querySelector(`${id} #songTitle`).textContent === 'Song number 0', ID);

  const closed = await listState(page);
  assert.equal(closed.laidOut, false, 'no row is laid out while the panel is closed');

  await page.click(`${ID} #playlistToggle`);
  const opened = await listState(page);
  assert.ok(opened.rows > 0 && opened.rows < 60, `${opened.rows} row elements`);
  assert.ok(opened.scrollHeight > COUNT * 30, 'the scrollbar spans the whole list');
  assert.deepEqual(opened.shown[0], [1, COUNT, 'Song number 0']);
  assert.equal(opened.current, 'Song number 0');

  await scrollList(page, 'end');
  const end = await listState(page);
  assert.deepEqual(end.shown.at(-1), [COUNT, COUNT, `Song number ${COUNT - 1}`]);
  assert.ok(end.rows < 60, 'rows are recycled, not added');

  // A far row plays; its mark survives being scrolled away and back.
  await page.click(`${ID} .track-row[data-index="${COUNT - 2}"]`);
  await page.waitForFunction((id) => {
    const shell = document.querySelector(id);
    return (
      shell.classList.contains('is-playing') && shell.querySelector('#songTitle').textContent === 'Song number 9998'
    );
  }, ID);
  await scrollList(page, 0);
  assert.equal((await listState(page)).current, null, 'the playing row is out of view');
  await scrollList(page, 'end');
  const back = await listState(page);
  assert.equal(back.current, 'Song number 9998');
  assert.deepEqual(back.focused, [COUNT - 1, 'Song number 9998'], 'the clicked row keeps focus');

  // Keys move through every row, also those without elements.
  for (const [key, expected] of [
    ['Home', [1, 'Song number 0']],
    ['ArrowDown', [2, 'Song number 1']],
    ['End', [COUNT, 'Song number 9999']],
    ['ArrowUp', [COUNT - 1, 'Song number 9998']],
  ]) {
    await page.keyboard.press(key);
    assert.deepEqual((await listState(page)).focused, expected, key);
  }

  // Searches filter the whole list and start at the top of their result.
  const expected = Array.from({ length: COUNT }, (_, i) => `song number ${i} artist ${i % 97}`).filter((text) =>
    text.includes('999'),
  ).length;
  await page.fill(`${ID} #searchInput`, '999');
  const found = await listState(page);
  assert.deepEqual(found.shown[0], [1, expected, 'Song number 999']);
  await page.fill(`${ID} #searchInput`, 'no such song');
  const none = await listState(page);
  assert.equal(none.rows, 0);
  assert.equal(none.empty, true, '"No matching tracks" shows');
  await page.fill(`${ID} #searchInput`, '');
  const cleared = await listState(page);
  assert.deepEqual(cleared.shown[0], [1, COUNT, 'Song number 0']);
  assert.equal(cleared.empty, false);

  // Opened again, the list shows the playing row.
  await page.click(`${ID} #playlistToggle`);
  await page.click(`${ID} #playlistToggle`);
  const reopened = await listState(page);
  assert.equal(reopened.current, 'Song number 9998');

  assert.deepEqual(
    messages.filter((m) => m.type === 'pageerror' || m.type === 'error'),
    [],
  );
  await page.close();
});
