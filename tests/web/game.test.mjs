// Cradle in a phone-shaped headless Chromium, played with touch: start-up, menus, a care
// task, the page going to the background, and a replay that must end as on the desktop.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, openGame, dump, waitGame, switchTab, PHONE } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.CRADLE_SITE || path.join(root, 'build/web/site');
const desktop = process.env.CRADLE_DESKTOP || path.join(root, 'build/default/host/desktop/cradle');
// Screenshots land here; CRADLE_WEB_SCREENS=docs/screens refreshes the committed ones.
const screens = process.env.CRADLE_WEB_SCREENS || path.join(root, 'build/web/screens');
fs.mkdirSync(screens, { recursive: true });

let session;
before(async () => {
  session = await openBrowser(site);
});
after(async () => {
  await session?.close();
});

const audioOps = (state) => state.audio.events.map((e) => e.op);

test('the page loads and shows the title', async () => {
  const { page, context, problems, loadMs } = await openGame(session);
  const state = await dump(page);
  assert.equal(state.scene, 'HelloWorld');
  assert.equal(state.music_flag, 1);
  // The canvas fills the page at the device's pixel ratio.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight];
  });
  assert.deepEqual(canvas, [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor,
    PHONE.width, PHONE.height]);
  assert.equal(await page.isVisible('#loading'), false);
  await waitGame(page, 3); // the Play button has slid in
  await page.screenshot({ path: path.join(screens, 'web_title.png') });
  const before = await page.evaluate(() => cradle_stats());
  await page.waitForTimeout(2000);
  const stats = await page.evaluate(() => cradle_stats());
  console.log(`figures: page load to first frame ${Math.round(stats.first_frame_at_ms)} ms ` +
    `(test saw ${loadMs} ms), frame work ${stats.mean_frame_ms.toFixed(2)} ms mean, ` +
    `${stats.max_frame_ms.toFixed(1)} ms worst over ${stats.frames} frames, ` +
    `${(stats.frames - before.frames) / 2} frames a second`);
  assert.deepEqual(problems, []);
  await context.close();
});

test('Play and a level button by touch open level 1, and its hair band finishes a task', async () => {
  const { page, context, touch } = await openGame(session);
  await waitGame(page, 3); // the title takes touches once it has come in
  await touch.tap(393, 160); // Play
  await waitGame(page, 1.5);
  assert.equal((await dump(page)).scene, 'Level_Screen');
  await touch.tap(383, 684); // level 1
  await waitGame(page, 1.5);
  let state = await dump(page);
  assert.equal(state.scene, 'Level_Screen_1');
  assert.notEqual(state.layer.fields.task_done_1, 1);
  await page.screenshot({ path: path.join(screens, 'web_level1.png') });

  await touch.drag(150, 85, 366, 735); // the hair band from the panel onto the head
  await waitGame(page, 0.5);
  state = await dump(page);
  assert.equal(state.layer.fields.hair_band_done, 1);
  assert.equal(state.layer.fields.task_done_1, 1);
  await context.close();
});

test('a second finger is ignored while the first is down', async () => {
  const { page, context, touch } = await openGame(session);
  await waitGame(page, 3);
  await touch.send('touchStart', [[100, 900]]); // off every button
  await touch.frames();
  await touch.send('touchStart', [[100, 900], [393, 160]]); // a second finger on Play
  await touch.frames();
  await touch.send('touchEnd', [[100, 900]]);
  await touch.frames();
  await touch.send('touchEnd', []);
  await waitGame(page, 1.5);
  assert.equal((await dump(page)).scene, 'HelloWorld');
  await context.close();
});

test('another tab pauses the music and coming back resumes it', async () => {
  const { page, context, touch } = await openGame(session);
  await touch.tap(100, 900); // the first touch lets the browser start the sound
  const sound = () => page.evaluate(() => Module.SDL2.audioContext.state);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
  await switchTab(page, true);
  let state = await dump(page);
  assert.equal(state.audio.music.state, 'paused');
  assert.equal(audioOps(state).at(-2), 'pause_music');
  const frame = state.frame;
  await page.waitForTimeout(300);
  assert.equal((await dump(page)).frame, frame, 'a hidden page runs no frames');

  await switchTab(page, false);
  state = await dump(page);
  assert.equal(state.audio.music.state, 'playing');
  assert.ok(audioOps(state).includes('resume_music'));
  await waitGame(page, 0.2);
  assert.equal(await sound(), 'running');
  await context.close();
});

test('the level-1 replay ends in the page with the desktop dump and pictures', async () => {
  const script = fs.readFileSync(path.join(root, 'tests/replays/level1_playthrough.txt'), 'utf8');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'cradle-web-'));
  execFileSync(desktop, ['--headless', '--quiet', '--replay',
    path.join(root, 'tests/replays/level1_playthrough.txt')], { cwd: work });
  const want = JSON.parse(fs.readFileSync(path.join(work, 'level1_complete.json'), 'utf8'));

  const { page, context } = await openGame(session);
  const got = await page.evaluate((s) => cradle_replay(s, 600, 800), script);
  assert.equal(got.error, undefined);
  assert.deepEqual(got, want);

  // The pictures the replay took, pixel for pixel (PNG files may pack differently).
  for (const shot of ['level1_feeding.png', 'level1_complete.png']) {
    const desktopPng = fs.readFileSync(path.join(work, shot)).toString('base64');
    const diff = await page.evaluate(async ([name, theirs]) => {
      const load = async (bytes) => {
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const c = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = c.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return g.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const a = await load(FS.readFile('/' + name));
      const b = await load(Uint8Array.from(atob(theirs), (ch) => ch.charCodeAt(0)));
      if (a.width !== b.width || a.height !== b.height) return `size ${a.width}x${a.height}`;
      let differing = 0;
      for (let i = 0; i < a.data.length; ++i) if (a.data[i] !== b.data[i]) ++differing;
      return differing;
    }, [shot, desktopPng]);
    assert.equal(diff, 0, `${shot}: ${diff} channel values differ`);
  }
  await context.close();
});
