// The whole game played on the page without WebGL, with the CPU slowed 4x through the
// DevTools protocol (a stand-in for a cheap phone): prints the frame figures and the heap.
//   NODE_PATH=<playwright-core's node_modules> node tools/web/throttled-frames.mjs [RATE]
// after tools/web.sh --build (the modules are those tools/web/run-tests.sh installs).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, openGame } from '../../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const rate = Number(process.argv[2] || 4);
const session = await openBrowser(path.join(root, 'build/web/site'),
  ['--disable-webgl', '--disable-3d-apis']);
try {
  const { page, context } = await openGame(session);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  const script = fs.readFileSync(path.join(root, 'tests/replays/all_levels.txt'), 'utf8')
    .split('\n').filter((l) => !/^\s*(shot|dump)\b/.test(l)).join('\n');
  const error = await page.evaluate((s) => cradle_run(s), script);
  if (error) throw new Error(error);
  const stats = await page.evaluate(() => cradle_stats());
  const canvas = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    return `${c.width}x${c.height}`;
  });
  console.log(JSON.stringify({ cpu_slowdown: rate, canvas, ...stats }));
  await context.close();
} finally {
  await session.close();
}
