// What a sharp canvas costs the software picture (no WebGL) on a slow phone: a 390x844 page at
// pixel ratios 1 to 3, the CPU slowed 4x through the DevTools protocol, with the canvas at the
// device's pixels or within a bound on its pixels. For each it prints the canvas's size, the
// game frames of level 1's playthrough (tests/replays/level1_playthrough.txt, played at once
// on the page: median, 99th percentile, worst, the share over 16.7 ms) and the title left
// to run live for 5 s (frames the page showed a second, and its frame work).
//   NODE_PATH=<playwright-core's node_modules> node tools/web/sharp-frames.mjs [RATE [SITE]]
// after tools/web.sh --build (the modules are those tools/web/run-tests.sh installs).
// CRADLE_SHARP_CASES="ratio:bound ratio:bound ..." picks the cases (bound 0: the page's own,
// Infinity: none).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, gameStarted } from '../../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const rate = Number(process.argv[2] || 4);
const site = process.argv[3] || path.join(root, 'build/web/site');
const cases = (process.env.CRADLE_SHARP_CASES ||
  '1:Infinity 2:Infinity 3:Infinity 3:0').split(/\s+/).filter(Boolean).map((c) => {
  const [ratio, bound] = c.split(':');
  return { ratio: Number(ratio), bound: Number(bound) };
});
const script = fs.readFileSync(path.join(root, 'tests/replays/level1_playthrough.txt'), 'utf8')
  .split('\n').filter((l) => !/^\s*(shot|dump)\b/.test(l)).join('\n');

const session = await openBrowser(site, ['--disable-webgl', '--disable-3d-apis']);
try {
  for (const { ratio, bound } of cases) {
    const ctx = await session.browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
    });
    // In before the page's own scripts run.
    if (bound) await ctx.addInitScript((b) => { window.cradleSoftwarePixels = b; }, String(bound));
    const p = await ctx.newPage();
    await p.goto(session.url);
    await gameStarted(p, [], 120000);
    const cdp = await ctx.newCDPSession(p);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    // The title, live: its shower and bubbles move every frame.
    const live = await p.evaluate(() => new Promise((done) => {
      const before = cradle_stats();
      const start = performance.now();
      setTimeout(() => {
        const after = cradle_stats();
        const seconds = (performance.now() - start) / 1000;
        done({ fps: (after.frames - before.frames) / seconds,
          mean_ms: (after.mean_frame_ms * (after.frames - 1) - before.mean_frame_ms * (before.frames - 1)) /
            (after.frames - before.frames) });
      }, 5000);
    }));
    const error = await p.evaluate((s) => cradle_run(s), script);
    if (error) throw new Error(error);
    const stats = await p.evaluate(() => cradle_stats());
    const canvas = await p.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height];
    });
    console.log(JSON.stringify({
      cpu_slowdown: rate, ratio, bound: bound ? String(bound) : 'page', canvas: canvas.join('x'),
      megapixels: +(canvas[0] * canvas[1] / 1e6).toFixed(2),
      title_live_fps: +live.fps.toFixed(1), title_live_frame_ms: +live.mean_ms.toFixed(2),
      median_ms: +stats.median_game_frame_ms.toFixed(2), p99_ms: +stats.p99_game_frame_ms.toFixed(2),
      worst_ms: +stats.max_game_frame_ms.toFixed(1),
      over_16_7_ms: stats.game_frames_over_16_7_ms, frames: stats.game_frames,
      heap_mb: +(stats.heap_bytes / 1048576).toFixed(0),
    }));
    await ctx.close();
  }
} finally {
  await session.close();
}
