// A first visit on a slow phone network, measured: a fresh browser profile loads a built site
// through tools/web/throttle-proxy.mjs (1.6 Mbit/s, 150 ms round trips unless told) and this
// prints the time to the title's first frame, the bytes that came down before it, and the time
// until the whole game is kept offline (with the bytes by then).
//   NODE_PATH=<playwright-core's node_modules> node tools/web/first-visit.mjs [SITE] [--runs N]
//     [--kbit 1600] [--rtt 150]
// Times are from the start of the navigation. "Kept" is the page's word that the service
// worker holds every file of the build (host/web/site/scenes.js); a build without scenes.js
// keeps everything before its first frame, so there it is the service worker in charge.
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';
import { numberOption, throttleProxy } from './throttle-proxy.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => numberOption(args, name, fallback);
const runs = option('--runs', 3);
const kbit = option('--kbit', 1600);
const rtt = option('--rtt', 150);
const site = args[0] || path.join(root, 'build/web/site');
const { chromium } = createRequire(import.meta.url)('playwright-core');

async function visit(browser, url, proxy) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const marks = {};
  await page.exposeBinding('cradleMark', (_, name) => {
    marks[name] = { bytes: proxy.bytes.down };
  });
  // The moments the page says it runs and has kept everything, as they happen.
  await page.addInitScript(() => {
    const seen = {};
    new MutationObserver(() => {
      const html = document.documentElement;
      const mark = (name) => {
        if (seen[name]) return;
        seen[name] = performance.now();
        window.cradleMark(name);
      };
      if (html.dataset.cradle === 'running') mark('first');
      if (html.dataset.cradleScenes === 'kept') mark('kept');
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-cradle', 'data-cradle-scenes'] });
    window.cradleSeen = seen;
  });
  const before = proxy.bytes.down;
  await page.goto(url);
  await page.waitForFunction(() => window.cradleSeen && window.cradleSeen.first, null, { timeout: 120000 });
  const split = await page.evaluate(() => typeof Module.cradleFetchScene === 'function');
  if (split) {
    await page.waitForFunction(() => window.cradleSeen.kept, null, { timeout: 300000 });
  } else {
    await page.evaluate(() => navigator.serviceWorker.ready);
    marks.kept = marks.first;
  }
  const seen = await page.evaluate(() => window.cradleSeen);
  if (!split) seen.kept = seen.first;
  await context.close();
  return {
    firstMs: seen.first, firstBytes: marks.first.bytes - before,
    keptMs: seen.kept, keptBytes: marks.kept.bytes - before,
  };
}

const { server, url } = await serve(site, 0);
const proxy = await throttleProxy({ targetPort: Number(new URL(url).port), kbit, rtt });
const browser = await chromium.launch({
  executablePath: process.env.CRADLE_CHROMIUM || '/usr/bin/chromium',
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const results = [];
try {
  for (let i = 0; i < runs; ++i) {
    const r = await visit(browser, `http://127.0.0.1:${proxy.port}/`, proxy);
    results.push(r);
    console.log(`run ${i + 1}: first frame ${(r.firstMs / 1000).toFixed(2)} s after ${(r.firstBytes / 1e6).toFixed(3)} MB; ` +
      `whole game kept ${(r.keptMs / 1000).toFixed(2)} s after ${(r.keptBytes / 1e6).toFixed(3)} MB`);
  }
} finally {
  await browser.close();
  proxy.close();
  server.close();
  server.closeAllConnections();
}
const median = (key) => results.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
console.log(`median of ${runs} at ${kbit} kbit/s, ${rtt} ms: first frame ${(median('firstMs') / 1000).toFixed(2)} s, ` +
  `${(median('firstBytes') / 1e6).toFixed(3)} MB before it; whole game kept ${(median('keptMs') / 1000).toFixed(2)} s, ` +
  `${(median('keptBytes') / 1e6).toFixed(3)} MB`);
