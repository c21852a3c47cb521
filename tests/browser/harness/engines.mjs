// Firefox ESR through WebDriver BiDi (puppeteer-core) and WebKitGTK through
// its WebDriver (selenium-webdriver) under a private Xvfb display, both from
// Debian's packages, behind one small driver shape the engine suites share:
// goto, evaluate(fn, arg), click, type, press, resize, screenshot, errors, close.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';
import { once } from 'node:events';

// Polls a condition in the page of any engine of this driver: fn takes one
// argument and answers true when done; every `every` ms until `timeout`.
export async function until(engine, fn, arg, what, { timeout = 20000, every = 100 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await engine.evaluate(fn, arg)) return;
    if (Date.now() > end) throw new Error(`${engine.name}: timed out waiting until ${what}`);
    await new Promise((resolve) => setTimeout(resolve, every));
  }
}

async function freePort() {
  const server = createServer();
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

async function waitFor(condition, what, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      if (await condition()) return;
    } catch {
      // not ready yet
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Page errors are collected from the page itself, so every engine reports them alike.
const ERROR_PROBE = `window.__errors = window.__errors || [];
window.addEventListener('error', (e) => window.__errors.push(String(e.message)));
window.addEventListener('unhandledrejection', (e) => window.__errors.push(String(e.reason)));`;

function silentAlsaConfig() {
  const path = join(mkdtempSync(join(tmpdir(), 'tunedock-alsa-')), 'asound.conf');
  writeFileSync(path, 'pcm.!default { type null }\n');
  return path;
}

// Chromium through playwright-core in the same shape, for suites that
// compare the engines or hear them; env: its environment.
export async function launchChromium({ env, audible = false, args = [] } = {}) {
  const { launchBrowser } = await import('./browser.mjs');
  const browser = await launchBrowser(args, { audible, env: { ...process.env, ...env } });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  return {
    name: 'chromium',
    errors,
    goto: (url) => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    click: (selector) => page.click(selector),
    type: (selector, text) => page.type(selector, text),
    press: (key) => page.keyboard.press(key),
    resize: (width, height) => page.setViewportSize({ width, height }),
    screenshot: (path) => page.screenshot({ path }),
    enterFrame: () => Promise.reject(new Error('Chromium takes any width; no frame is needed')),
    close: () => browser.close(),
  };
}

// Where Firefox's sound goes: ALSA's null device plays in silence on a test
// machine; 'pulse' plays to the PulseAudio server that env names, and with
// no server there it has no sound output at all.
const FIREFOX_SOUND = {
  silent: () => ({ env: { ALSA_CONFIG_PATH: silentAlsaConfig() }, backend: 'alsa' }),
  pulse: () => ({ env: {}, backend: 'pulse' }),
  none: () => ({ env: { PULSE_SERVER: 'unix:/nonexistent/tunedock-no-sound-server' }, backend: 'pulse' }),
};

// sound: a key of FIREFOX_SOUND; env: more of the browser's environment.
export async function launchFirefox({ sound = 'silent', env = {} } = {}) {
  const { default: puppeteer } = await import('puppeteer-core');
  const output = FIREFOX_SOUND[sound]();
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.TUNEDOCK_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    env: { ...process.env, ...env, ...output.env },
    extraPrefsFirefox: {
      'media.autoplay.default': 0,
      'media.autoplay.blocking_policy': 0,
      'media.cubeb.backend': output.backend,
      'app.update.enabled': false,
      'browser.shell.checkDefaultBrowser': false,
    },
  });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  return {
    name: 'firefox',
    errors,
    async goto(url) {
      await page.goto(url, { waitUntil: 'load' });
    },
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    click: (selector) => page.click(selector),
    type: (selector, text) => page.type(selector, text),
    press: (key) => page.keyboard.press(key),
    resize: (width, height) => page.setViewport({ width, height }),
    screenshot: (path) => page.screenshot({ path }),
    close: () => browser.close(),
  };
}

// env: more of the browser's environment (PULSE_SERVER to be heard).
// The private display has no window manager to give MiniBrowser's window
// the keyboard's focus, and without it no element of the page matches
// :focus or draws a focus ring: xdotool gives it the focus directly.
async function focusBrowserWindow(display) {
  const env = { ...process.env, DISPLAY: `:${display}` };
  let windows = [];
  await waitFor(() => {
    windows = execFileSync('xdotool', ['search', '--onlyvisible', '--class', 'MiniBrowser'], { env, encoding: 'utf8' })
      .trim()
      .split('\n')
      .filter(Boolean);
    return windows.length > 0;
  }, "MiniBrowser's window");
  for (const window of windows) execFileSync('xdotool', ['windowfocus', '--sync', window], { env });
}

export async function launchWebKit({ env: extraEnv = {} } = {}) {
  const { Builder, By, Key } = await import('selenium-webdriver');
  const WEBDRIVER_KEYS = { Escape: Key.ESCAPE, Enter: Key.ENTER, Tab: Key.TAB, ' ': Key.SPACE };
  // A display of our own: the first free number from 90 up.
  let display = 90;
  while (existsSync(`/tmp/.X11-unix/X${display}`) || existsSync(`/tmp/.X${display}-lock`)) display += 1;
  const xvfb = spawn('Xvfb', [`:${display}`, '-screen', '0', '2600x1500x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  const port = await freePort();
  const env = { ...process.env, ...extraEnv, DISPLAY: `:${display}`, WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
  const driverProcess = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  const stop = async () => {
    for (const child of [driverProcess, xvfb]) {
      if (child.exitCode === null && child.signalCode === null) {
        child.kill('SIGTERM');
        await once(child, 'exit');
      }
    }
  };
  let driver;
  try {
    await waitFor(() => existsSync(`/tmp/.X11-unix/X${display}`), 'the Xvfb display');
    await waitFor(async () => (await fetch(`http://127.0.0.1:${port}/status`)).ok, 'WebKitWebDriver');
    driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': {
          binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
          args: ['--automation'],
        },
      })
      .build();
    await focusBrowserWindow(display);
  } catch (error) {
    await stop();
    throw error;
  }
  const errors = [];
  const collectErrors = async () => {
    const found = await driver.executeScript('return window.__errors || [];');
    errors.splice(0, errors.length, ...found);
  };
  return {
    name: 'webkit',
    errors,
    async goto(url) {
      await driver.get(url);
      await driver.executeScript(ERROR_PROBE);
    },
    async evaluate(fn, arg) {
      const value = await driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
         Promise.resolve((${fn})(arguments[0])).then(done, (e) => done({ __error: String(e) }));`,
        arg === undefined ? null : arg,
      );
      await collectErrors();
      if (value && value.__error) throw new Error(value.__error);
      return value;
    },
    click: async (selector) => (await driver.findElement(By.css(selector))).click(),
    type: async (selector, text) => (await driver.findElement(By.css(selector))).sendKeys(text),
    // A key by its DOM name, to whatever has the focus.
    press: (key) =>
      driver
        .actions()
        .sendKeys(WEBDRIVER_KEYS[key] ?? key)
        .perform(),
    // Later calls act inside the frame (a viewport narrower than the window can be).
    async enterFrame(selector) {
      await driver.switchTo().frame(await driver.findElement(By.css(selector)));
      await driver.executeScript(ERROR_PROBE);
    },
    leaveFrame: () => driver.switchTo().defaultContent(),
    async resize(width, height) {
      // The window's outer size: grow it until the page's viewport has the wanted size.
      await driver.manage().window().setRect({ width, height });
      const inner = await driver.executeScript('return [window.innerWidth, window.innerHeight];');
      await driver
        .manage()
        .window()
        .setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] });
    },
    async screenshot(path) {
      writeFileSync(path, Buffer.from(await driver.takeScreenshot(), 'base64'));
    },
    async close() {
      try {
        await driver.quit();
      } finally {
        await stop();
      }
    },
  };
}
