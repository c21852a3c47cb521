// Debian's Chromium driven by playwright-core; never a browser of its own.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

function findChromium() {
  if (process.env.TUNEDOCK_CHROMIUM) return process.env.TUNEDOCK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error("no Chromium on PATH; install Debian's chromium or set TUNEDOCK_CHROMIUM");
}

// audible: Playwright mutes Chromium unless told, so the sound reaches the
// speakers (the PulseAudio server that env names) only with this on.
export async function launchBrowser(extraArgs = [], { audible = false, env = process.env } = {}) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    env,
    ignoreDefaultArgs: audible ? ['--mute-audio'] : [],
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...extraArgs,
    ],
  });
}

// A page that records console warnings and errors and uncaught exceptions.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  const messages = [];
  page.on('console', (message) => messages.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => messages.push({ type: 'pageerror', text: String(error) }));
  await page.goto(url);
  return { page, messages };
}
