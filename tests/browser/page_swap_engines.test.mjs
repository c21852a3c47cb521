// Music that keeps playing from page to page in Firefox ESR (through the
// Navigation API) and WebKitGTK (through history.pushState and popstate):
// twenty navigations among the demo's pages each, the same checks as in
// Chromium. They play into a null sink of their own, so their clocks keep
// real time.
import { after, before, test } from 'node:test';

import { launchFirefox, launchWebKit } from './harness/engines.mjs';
import { publishTourSite, tourSite } from './harness/page_tour.mjs';
import { serveFolder } from './harness/server.mjs';
import { startSoundDevice } from './harness/sound_device.mjs';

const ENGINES = [
  {
    name: 'Firefox ESR',
    launch: (sink) => launchFirefox({ sound: 'pulse', env: sink.env }),
  },
  { name: 'WebKitGTK', launch: (sink) => launchWebKit({ env: sink.env }) },
];

let sink;
let server;
let titles;

before(async () => {
  sink = await startSoundDevice();
  const tour = publishTourSite();
  titles = tour.titles;
  server = await serveFolder(tour.site);
});

after(async () => {
  await server?.close();
  await sink?.stop();
});

for (const { name, launch } of ENGINES) {
  test(`${name}: twenty navigations among the demo pages, a third of them Back or Forward, never pause the music`, async (t) => {
    const engine = await launch(sink);
    try {
      const { maxDrift } = await tourSite(engine, server.url, { navigations: 20, titles });
      t.diagnostic(`the largest drift from the wall clock: ${Math.round(maxDrift * 1000)} ms`);
    } finally {
      await engine.close();
    }
  });
}
