// Headless Chromium with a phone's screen and touch, on a freshly served build.
// Debian's chromium is driven through playwright-core; no browser is downloaded.
import { createRequire } from 'node:module';
import { serve } from '../../tools/web/serve.mjs';

// Found through NODE_PATH: tools/web/e2e.sh installs it outside the clone.
const { chromium } = createRequire(import.meta.url)('playwright-core');
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2 };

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

// A phone-sized page showing the game, once its first frame is drawn.
export async function openGame(session, context = null) {
  context = context || await session.browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const started = Date.now();
  await page.goto(session.url);
  await gameStarted(page, problems);
  return { context, page, problems, loadMs: Date.now() - started, touch: await Touch.on(page) };
}

// Until the page has started the game (or failed to, which throws).
export async function gameStarted(page, problems = [], timeout = 60000) {
  await page.waitForFunction(() => document.documentElement.dataset.cradle, null, { timeout });
  const state = await page.evaluate(() => document.documentElement.dataset.cradle);
  if (state !== 'running') throw new Error(`the game did not start: ${problems.join('; ')}`);
}

// Until the service worker keeps the whole build and serves the page.
export async function installed(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
}

export const dump = (page) => page.evaluate(() => cradle_dump());
export const where = (page, x, y) => page.evaluate(([x, y]) => cradle_where(x, y), [x, y]);

// Game time, not wall time: waits until the game has run `seconds` more.
export async function waitGame(page, seconds) {
  const start = (await dump(page)).time;
  await page.waitForFunction((until) => cradle_dump().time >= until, start + seconds,
    { timeout: 30000 + seconds * 4000, polling: 50 });
}

// Real touch events through the DevTools protocol, in design points of the 768x1024 frame.
class Touch {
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
    await this.send('touchStart', [[x1, y1]]);
    await this.frames();
    for (let i = 1; i <= moves; ++i) {
      const f = i / moves;
      await this.send('touchMove', [[x1 + (x2 - x1) * f, y1 + (y2 - y1) * f]]);
      await this.frames(1);
    }
    await this.send('touchEnd', []);
    await this.frames();
  }
}
