// How busy the page's main thread is while the game is at rest: the title, and level 1 with
// nothing touched, on a phone's screen (390x844, pixel ratio 2), with WebGL and without.
// Reads the DevTools protocol's TaskDuration (the main thread's busy seconds) over SECONDS
// (default 10) of each; prints one JSON line per case, busy as a share of the wall time.
//   NODE_PATH=<playwright-core's node_modules> node tools/web/at-rest.mjs [SECONDS]
// after tools/web.sh --build (the modules are those tools/web/run-tests.sh installs).
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, openGame, openLevel1, waitGame, PHONE } from '../../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const seconds = Number(process.argv[2] || 10);
const site = process.env.CRADLE_SITE || path.join(root, 'build/web/site');

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

async function busyShare(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  const before = await taskSeconds(cdp);
  const started = Date.now();
  await new Promise((done) => setTimeout(done, seconds * 1000));
  const busy = (await taskSeconds(cdp)) - before;
  return busy / ((Date.now() - started) / 1000);
}

for (const [name, flags] of [['webgl', []], ['software', ['--disable-webgl', '--disable-3d-apis']]]) {
  const session = await openBrowser(site, flags);
  try {
    const title = await openGame(session, PHONE);
    await waitGame(title.page, 3); // the sign, the toys and the button have come in
    const renderer = await title.page.evaluate(() => document.querySelector('canvas').width);
    const onTitle = await busyShare(title.page);
    await title.context.close();
    const level = await openLevel1(session, PHONE);
    await waitGame(level.page, 2);
    const inLevel = await busyShare(level.page);
    await level.context.close();
    console.log(JSON.stringify({
      path: name, screen: `${PHONE.width}x${PHONE.height}@${PHONE.deviceScaleFactor}`,
      canvas_width: renderer, seconds,
      title_busy_percent: +(100 * onTitle).toFixed(1), level1_busy_percent: +(100 * inLevel).toFixed(1),
    }));
  } finally {
    await session.close();
  }
}
