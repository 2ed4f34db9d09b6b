// Headless Chromium with a phone's screen and touch, on a freshly served build.
// Debian's chromium is driven through playwright-core; no browser is downloaded.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';
import { before, after } from 'node:test';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.CRADLE_SITE || path.join(root, 'build/web/site');

// Found through NODE_PATH: tools/web/e2e.sh installs it outside the clone.
const { chromium } = createRequire(import.meta.url)('playwright-core');
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2 };
export const TABLET = { width: 820, height: 1180, deviceScaleFactor: 2 };
export const LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 2 };

const FLAGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// `serveOptions` go to the server (tools/web/serve.mjs); `counts` and `setRoot` come back.
export async function openBrowser(site, extraFlags = [], serveOptions = {}) {
  const { server, url, counts, setRoot } = await serve(site, 0, serveOptions);
  const browser = await chromium.launch({
    executablePath: process.env.CRADLE_CHROMIUM || '/usr/bin/chromium',
    args: [...FLAGS, ...extraFlags], // a fresh --user-data-dir is playwright's own for each launch
  });
  return {
    url,
    browser,
    server,
    counts,
    setRoot,
    async close() {
      await browser.close();
      server.close();
      server.closeAllConnections(); // a stalled test's requests stay open otherwise
    },
  };
}

// One browser on the built site for a whole test file: `.session` once the file starts.
export function browserForTests() {
  const shared = {};
  before(async () => {
    shared.session = await openBrowser(SITE);
  });
  after(async () => {
    await shared.session?.close();
  });
  return shared;
}

// A phone-sized page (or one of `screen`'s size) showing the game, once its first frame is
// drawn and every scene's files are in (unless `scenes` is false); `options` go to the
// browser context (a locale, say).
export async function openGame(session, screen = PHONE, options = {}, { scenes = true } = {}) {
  const context = await session.browser.newContext({
    viewport: { width: screen.width, height: screen.height },
    deviceScaleFactor: screen.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    ...options,
  });
  const page = await context.newPage();
  const requested = [];
  page.on('request', (r) => requested.push(new URL(r.url()).pathname));
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const started = Date.now();
  await page.goto(session.url);
  await gameStarted(page, problems, 60000, { scenes });
  return { context, page, problems, requested, loadMs: Date.now() - started, touch: await Touch.on(page) };
}

// Until the page has started the game (or failed to, which throws), and has every scene's
// files unless `scenes` is false.
export async function gameStarted(page, problems = [], timeout = 60000, { scenes = true } = {}) {
  await page.waitForFunction(() => document.documentElement.dataset.cradle, null, { timeout });
  const state = await page.evaluate(() => document.documentElement.dataset.cradle);
  if (state !== 'running') throw new Error(`the game did not start: ${problems.join('; ')}`);
  if (scenes) await scenesIn(page, timeout);
}

// Until the page has every scene's files (host/web/site/scenes.js), fetched after the title
// shows: the level select, the levels and the music.
export async function scenesIn(page, timeout = 60000) {
  await page.waitForFunction(() => ['keeping', 'kept', 'in'].includes(document.documentElement.dataset.cradleScenes),
    null, { timeout });
}

// Until the service worker keeps the whole build and serves the page: the title's files
// before the start, the other scenes' once the page has fetched them all.
export async function installed(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  await page.waitForFunction(() => document.documentElement.dataset.cradleScenes === 'kept', null,
    { timeout: 60000 });
}

export const dump = (page) => page.evaluate(() => cradle_dump());
export const where = (page, x, y) => page.evaluate(([x, y]) => cradle_where(x, y), [x, y]);

// Game time, not wall time: waits until the game has run `seconds` more.
export async function waitGame(page, seconds) {
  const start = (await dump(page)).time;
  await page.waitForFunction((until) => cradle_dump().time >= until, start + seconds,
    { timeout: 30000 + seconds * 4000, polling: 50 });
}

// Level 1 of a new page, entered by touch as a child would: Play, then its button.
export async function openLevel1(session, screen = PHONE) {
  const game = await openGame(session, screen);
  await waitGame(game.page, 3);
  await game.touch.tap(393, 160); // Play
  await waitGame(game.page, 1.5);
  await game.touch.tap(383, 684); // level 1
  await waitGame(game.page, 1.5);
  assert.equal((await dump(game.page)).scene, 'Level_Screen_1');
  return game;
}

// Headless Chromium keeps every tab visible whatever is in front, so the page is told what
// a browser tells it when the user switches tabs: `hidden` and a visibilitychange event.
export function switchTab(page, away) {
  return page.evaluate((away) => {
    for (const [name, value] of [['hidden', away], ['visibilityState', away ? 'hidden' : 'visible']]) {
      Object.defineProperty(document, name, { configurable: true, get: () => value });
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, away);
}

// Real touch events through the DevTools protocol, in design points of the 768x1024 frame.
export class Touch {
  static async on(page) {
    const t = new Touch();
    t.page = page;
    t.cdp = await page.context().newCDPSession(page);
    return t;
  }
  async send(type, points) {
    const touchPoints = [];
    for (const [x, y] of points) {
      const [cx, cy] = await where(this.page, x, y);
      touchPoints.push({ x: cx, y: cy, id: touchPoints.length });
    }
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  // Waits for the page's next frames so that each event lands in a frame of its own.
  frames(n = 2) {
    return this.page.evaluate((n) => new Promise((done) => {
      const step = () => (n-- > 0 ? requestAnimationFrame(step) : done());
      step();
    }), n);
  }
  async tap(x, y) {
    await this.send('touchStart', [[x, y]]);
    await this.frames();
    await this.send('touchEnd', []);
    await this.frames();
  }
  async drag(x1, y1, x2, y2, moves = 20) {
    await this.path([[x1, y1], [x2, y2]], moves);
  }
  // One finger down at the first point, moved through the others (`moves` steps each leg),
  // lifted at the last; `atEach(i)` runs when the finger reaches point i.
  async path(points, moves = 20, atEach = async () => {}) {
    await this.send('touchStart', [points[0]]);
    await this.frames();
    for (let leg = 1; leg < points.length; ++leg) {
      const [x1, y1] = points[leg - 1], [x2, y2] = points[leg];
      for (let i = 1; i <= moves; ++i) {
        const f = i / moves;
        await this.send('touchMove', [[x1 + (x2 - x1) * f, y1 + (y2 - y1) * f]]);
        await this.frames(1);
      }
      await atEach(leg);
    }
    await this.send('touchEnd', []);
    await this.frames();
  }
}

