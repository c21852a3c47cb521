// The visitor's player in Debian's Firefox ESR, through WebDriver BiDi; and
// Firefox without a sound server, whose element fails at its audio sink.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { engineSuite } from './harness/engine_suite.mjs';
import { launchFirefox } from './harness/engines.mjs';
import { makeTracks } from './harness/media.mjs';
import { serveFolder } from './harness/server.mjs';
import { publishSite } from './harness/site.mjs';

engineSuite(launchFirefox);

let mute;
let server;

before(async () => {
  mute = await launchFirefox({ sound: 'none' });
  const tracks = makeTracks([
    { name: 'one', seconds: 4, frequency: 440, title: 'First Light', artist: 'Early Band', genre: 'Pop' },
    { name: 'two', seconds: 4, frequency: 550, title: 'Second Wind', artist: 'Middle Group', genre: 'Jazz' },
  ]);
  server = await serveFolder(publishSite([{ id: 'mute', tracks }]));
});

after(async () => {
  await mute?.close();
  await server?.close();
});

// In the page: every text the notice takes, in order.
const watchNotice = () => {
  const notice = document.querySelector('#mute #notice');
  window.said = [];
  new MutationObserver(() => {
    if (!notice.hidden && notice.textContent) window.said.push(notice.textContent);
  }).observe(notice, { childList: true, characterData: true, subtree: true, attributes: true });
  return true;
};

test('without a sound output: "No sound output" said once, the player paused on its track, no track failed', async () => {
  await mute.goto(server.url);
  await mute.evaluate(watchNotice);
  await mute.click('#mute #playBtn');
  const stopped = () => {
    const shell = document.querySelector('#mute');
    return window.said.length > 0 && shell.querySelector('#audio').paused && !shell.classList.contains('is-playing');
  };
  for (let polls = 0; !(await mute.evaluate(stopped)); polls += 1) {
    assert.ok(polls < 100, 'the player stops');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  // Long enough for a track to end or a failure to move on, were it so.
  await new Promise((resolve) => setTimeout(resolve, 5000));
  await mute.click('#mute #moreBtn').catch(() => {});
  await mute.click('#mute #playlistToggle');
  const state = await mute.evaluate(() => {
    const shell = document.querySelector('#mute');
    return {
      said: [...new Set(window.said)],
      times: window.said.length,
      title: shell.querySelector('#songTitle').textContent,
      playing: shell.classList.contains('is-playing'),
      label: shell.querySelector('#playBtn').getAttribute('aria-label'),
      failed: shell.querySelectorAll('.track-row.is-failed').length,
    };
  });
  assert.deepEqual(state, {
    said: ['No sound output'],
    times: 1,
    title: 'First Light',
    playing: false,
    label: 'Play',
    failed: 0,
  });
  assert.deepEqual(mute.errors, []);
});
