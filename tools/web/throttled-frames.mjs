// The whole game played on the page, with the CPU slowed 4x through the DevTools protocol (a
// stand-in for a cheap phone) on a phone's screen at pixel ratio 2: prints the worst frame of
// each scene change, the median and 99th percentile of every game frame, and the heap.
//   NODE_PATH=<playwright-core's node_modules> node tools/web/throttled-frames.mjs
//       [--rate N] [--webgl] [--site DIR]
// after tools/web.sh --build (the modules are those tools/web/run-tests.sh installs). Without
// --webgl the browser has no WebGL and the game draws with SDL's software renderer; --site
// measures another build (main's, say). A game frame's work is its update, draw and showing
// it on the canvas; the replay is played command by command, so that each frame is known by
// the scene it belongs to: a scene change is the command that starts it and the one after
// (the fade, and any frames it held for pictures). Every frame over 100 ms is listed with the
// scene it ended in and the command it came in.
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { fileURLToPath } from 'node:url';
import { openBrowser, openGame, dump } from '../../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { values } = parseArgs({
  options: {
    rate: { type: 'string', default: '4' },
    webgl: { type: 'boolean', default: false },
    site: { type: 'string', default: path.join(root, 'build/web/site') },
  },
});
const rate = Number(values.rate);
// Headless Chromium without a GPU draws WebGL with its software GL (SwiftShader).
const flags = values.webgl ? ['--enable-unsafe-swiftshader'] : ['--disable-webgl', '--disable-3d-apis'];
const session = await openBrowser(path.resolve(values.site), flags);

const percentile = (sorted, share) => sorted.length ? sorted[Math.floor(sorted.length * share / 100)] : 0;
const round = (ms) => Math.round(ms * 10) / 10;

try {
  const { page, context } = await openGame(session);
  const work = (from) => page.evaluate((from) => JSON.parse(Module.ccall('cradle_frame_work',
    'string', ['number', 'number'], [Module.cradleHost, from])), from);
  const run = async (command) => {
    const error = await page.evaluate((s) => cradle_run(s), command);
    if (error) throw new Error(`${command}: ${error}`);
  };
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  // The title's own start, before the replay: the frames the page has drawn so far.
  const frames = await work(0);
  const changes = [{ to: (await dump(page)).scene, from: '(start)', worst: Math.max(...frames) }];
  const commands = fs.readFileSync(path.join(root, 'tests/replays/all_levels.txt'), 'utf8')
    .split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'))
    .filter((l) => !/^(shot|dump)\b/.test(l));
  let scene = changes[0].to;
  let open = null; // the scene change being measured: its first frame, and commands left
  const long = []; // frames over 100 ms: where the game froze, and doing what
  for (const command of commands) {
    const first = frames.length;
    await run(command);
    frames.push(...await work(first));
    const now = (await dump(page)).scene;
    for (const ms of frames.slice(first).filter((ms) => ms > 100)) {
      long.push(`${now} (${command}): ${round(ms)} ms`);
    }
    if (now !== scene) {
      open = { from: scene, to: now, first, left: 2 };
      scene = now;
    }
    if (open && --open.left === 0) {
      changes.push({ from: open.from, to: open.to, worst: Math.max(...frames.slice(open.first)) });
      open = null;
    }
  }
  const sorted = [...frames].sort((a, b) => a - b);
  const stats = await page.evaluate(() => cradle_stats());
  const canvas = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    return `${c.width}x${c.height}`;
  });
  console.log(JSON.stringify({
    cpu_slowdown: rate,
    webgl: await page.evaluate(() => {
      const c = document.querySelector('canvas');
      return !!(c.getContext('webgl') || c.getContext('webgl2'));
    }),
    canvas,
    game_frames: frames.length,
    median_ms: round(percentile(sorted, 50)),
    p99_ms: round(percentile(sorted, 99)),
    worst_ms: round(sorted.at(-1)),
    over_33_ms: frames.filter((ms) => ms > 33).length,
    scene_changes: changes.map((c) => `${c.from} -> ${c.to}: ${round(c.worst)} ms`),
    over_100_ms: long,
    heap_bytes: stats.heap_bytes,
  }, null, 1));
  await context.close();
} finally {
  await session.close();
}
