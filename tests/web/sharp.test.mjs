// The canvas at the device's pixels, with WebGL and without: at pixel ratios 2 and 3 its
// drawing buffer is the screen's pixels (the software picture within its bound), a turn of
// the phone or a zoom refits it, a tap at a place on the screen reaches what is drawn there,
// and the page's software picture is the desktop's headless one at the same size, pixel for
// pixel.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, gameStarted, dump, where, waitGame, SITE } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const desktop = process.env.CRADLE_DESKTOP || path.join(root, 'build/default/host/desktop/cradle');
const screens = process.env.CRADLE_WEB_SCREENS || path.join(root, 'build/web/screens');
fs.mkdirSync(screens, { recursive: true });

// The software picture's bound on the canvas's pixels (host/web/web_host.cpp).
const SOFTWARE_PIXELS = 600_000;
const PAGE = { width: 390, height: 844 };

const sessions = {};
// One browser per path, opened when first needed: WebGL (SwiftShader), and none.
async function browserFor(path) {
  sessions[path] ??= openBrowser(SITE, path === 'software' ? ['--disable-webgl', '--disable-3d-apis'] : []);
  return sessions[path];
}
after(async () => {
  for (const session of Object.values(sessions)) await (await session).close();
});

async function openAt(pathName, ratio, screen = PAGE, bound = 0) {
  const session = await browserFor(pathName);
  const context = await session.browser.newContext({
    viewport: screen, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
  });
  // As a string: Infinity does not pass to the page as a number.
  if (bound) await context.addInitScript((b) => { window.cradleSoftwarePixels = b; }, String(bound));
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(session.url);
  await gameStarted(page);
  const renderer = lines.find((l) => l.includes('drawing with'))?.replace(/^.*?drawing/, 'drawing');
  assert.equal(renderer, pathName === 'software' ? 'drawing with software' : 'drawing with opengles2');
  return { page, context, cdp: await context.newCDPSession(page) };
}

const canvasSize = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
});

// What the buffer must be: the device's pixels, or for the software picture the largest of the
// same shape within its bound.
function wanted(pathName, screen, ratio) {
  let width = Math.round(screen.width * ratio), height = Math.round(screen.height * ratio);
  if (pathName === 'software' && width * height > SOFTWARE_PIXELS) {
    const shrink = Math.sqrt(SOFTWARE_PIXELS / (width * height));
    width = Math.floor(width * shrink);
    height = Math.floor(height * shrink);
  }
  return { width, height };
}

// Where a point of the 768x1024 design frame (y up) lies on a page of `screen`'s CSS size with
// no notch: the frame as large as fits, in the middle. Worked out here, apart from the game.
function onScreen(screen, [x, y]) {
  const scale = Math.min(screen.width / 768, screen.height / 1024);
  const left = (screen.width - 768 * scale) / 2, top = (screen.height - 1024 * scale) / 2;
  return [left + x * scale, top + (1024 - y) * scale];
}

async function tapAt(cdp, [x, y]) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 0 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

for (const pathName of ['webgl', 'software']) {
  for (const ratio of [2, 3]) {
    test(`${pathName}, pixel ratio ${ratio}: the canvas has the screen's pixels and a tap lands`, async () => {
      const { page, context, cdp } = await openAt(pathName, ratio);
      const want = wanted(pathName, PAGE, ratio);
      const canvas = await canvasSize(page);
      assert.deepEqual(canvas, { ...want, cssWidth: PAGE.width, cssHeight: PAGE.height });
      if (pathName === 'webgl') {
        assert.deepEqual(want, { width: PAGE.width * ratio, height: PAGE.height * ratio });
      } else {
        assert.ok(want.width * want.height <= SOFTWARE_PIXELS && want.width > PAGE.width * 1.3,
          `within the bound, sharper than CSS pixels: ${want.width}x${want.height}`);
      }
      // The view fits the buffer: the frame as wide as the page, in buffer pixels.
      assert.ok(Math.abs((await dump(page)).view_scale - want.width / 768) < 1e-4);

      // The game's own idea of where Play is, and a touch there by the screen's geometry alone.
      const play = onScreen(PAGE, [393, 160]);
      const [wx, wy] = await where(page, 393, 160);
      assert.ok(Math.abs(wx - play[0]) < 1 && Math.abs(wy - play[1]) < 1, `Play at ${wx}, ${wy}`);
      await waitGame(page, 3); // the Play button has come in
      await tapAt(cdp, play);
      await waitGame(page, 1.5);
      assert.equal((await dump(page)).scene, 'Level_Screen');
      await context.close();
    });
  }
}

test('turning the phone and zooming refit the buffer to the new pixels', async () => {
  const { page, context, cdp } = await openAt('webgl', 2);
  await cdp.send('Emulation.setDeviceMetricsOverride',
    { width: PAGE.height, height: PAGE.width, deviceScaleFactor: 2, mobile: true });
  const width = (w) => page.waitForFunction((w) => document.getElementById('canvas').width === w, w,
    { polling: 100, timeout: 10000 }).catch(async () => {
    assert.fail(`the canvas stays ${JSON.stringify(await canvasSize(page))}, not ${w} wide`);
  });
  await width(1688);
  assert.deepEqual(await canvasSize(page), { width: 1688, height: 780, cssWidth: 844, cssHeight: 390 });
  // Another pixel ratio at the same CSS size (a zoom). Emulated, it comes with no event of its
  // own: the page is told as a browser tells it, by a resize.
  await cdp.send('Emulation.setDeviceMetricsOverride',
    { width: PAGE.height, height: PAGE.width, deviceScaleFactor: 3, mobile: true });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await width(2532);
  assert.deepEqual(await canvasSize(page), { width: 2532, height: 1170, cssWidth: 844, cssHeight: 390 });
  const turned = { width: PAGE.height, height: PAGE.width };
  assert.ok(Math.abs((await dump(page)).view_scale - 1170 / 1024) < 1e-4, 'the frame fills the height');
  const play = onScreen(turned, [393, 160]);
  await waitGame(page, 3);
  await tapAt(cdp, play);
  await waitGame(page, 1.5);
  assert.equal((await dump(page)).scene, 'Level_Screen');
  await context.close();
});

// Level 1 as it opens, and the level-select screen 1.5 s after Play: pictures the time spent on
// the title does not change, played headless and on the page's own running game.
const TO_LEVEL_SELECT = 'wait 3\ntap 393 160\nwait 1.5';
const TO_LEVEL_1 = `${TO_LEVEL_SELECT}\ntap 383 684\nwait 1.5`;

// A picture's RGBA rows, base64, as the page reads them: what these tests compare.
function readPixels(source, width, height) {
  const g = new OffscreenCanvas(width, height).getContext('2d');
  g.drawImage(source, 0, 0);
  const rgba = g.getImageData(0, 0, width, height).data;
  let text = '';
  for (let i = 0; i < rgba.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
  }
  return { width, height, rgba: btoa(text) };
}

// The page plays the script on its running game and reads its canvas back in the same task,
// before the page draws another frame.
async function pagePicture(page, script) {
  return page.evaluate(([s, read]) => {
    const error = cradle_run(s);
    if (error) throw new Error(error);
    const c = document.getElementById('canvas');
    return eval(`(${read})`)(c, c.width, c.height);
  }, [script, readPixels.toString()]);
}

// A PNG (base64, or a file of the page's build) decoded by the page as it decodes the game's
// own pictures.
async function pngPicture(page, png) {
  return page.evaluate(async ([theirs, read]) => {
    const bytes = typeof theirs === 'string' ? Uint8Array.from(atob(theirs), (ch) => ch.charCodeAt(0))
      : FS.readFile(theirs.file);
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    return eval(`(${read})`)(bitmap, bitmap.width, bitmap.height);
  }, [png, readPixels.toString()]);
}

// The desktop program's headless shot of the same script at the buffer's size (with settings
// of its own: no child lock kept from an earlier run).
async function desktopPicture(page, width, height, script) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'cradle-sharp-'));
  fs.writeFileSync(path.join(work, 'script.txt'), `${script}\nshot shot.png\n`);
  execFileSync(desktop, ['--headless', '--quiet', '--size', `${width}x${height}`, '--replay',
    'script.txt'], { cwd: work, env: { ...process.env, XDG_CONFIG_HOME: work } });
  const png = fs.readFileSync(path.join(work, 'shot.png')).toString('base64');
  fs.rmSync(work, { recursive: true, force: true });
  return pngPicture(page, png);
}

// The same shot, headless in the page's own build (cradle_replay: a fresh game beside the
// running one).
async function headlessInPage(page, width, height, script) {
  const error = await page.evaluate(([s, w, h]) => cradle_replay(`${s}\nshot sharp.png`, w, h).error,
    [script, width, height]);
  assert.equal(error, undefined);
  return pngPicture(page, { file: '/sharp.png' });
}

// Pixels whose colour differs, and the largest difference of a channel (alpha is ignored: the
// canvas is opaque).
function compare(a, b) {
  const x = Buffer.from(a.rgba, 'base64'), y = Buffer.from(b.rgba, 'base64');
  let differing = 0, largest = 0, total = 0;
  for (let i = 0; i < x.length; i += 4) {
    let worst = 0;
    for (let k = 0; k < 3; ++k) worst = Math.max(worst, Math.abs(x[i + k] - y[i + k]));
    if (worst) ++differing;
    largest = Math.max(largest, worst);
    total += worst;
  }
  return { differing, largest, mean: total / (x.length / 4) };
}

test('software, ratio 2: the page shows the desktop\'s frame pixel for pixel', async () => {
  // At the device's pixels (the bound lifted), and within the page's own bound.
  for (const [bound, size] of [[Infinity, [780, 1688]], [0, null]]) {
    const { page, context } = await openAt('software', 2, PAGE, bound);
    const shown = await pagePicture(page, TO_LEVEL_1);
    if (size) assert.deepEqual([shown.width, shown.height], size);
    const headless = await desktopPicture(page, shown.width, shown.height, TO_LEVEL_1);
    assert.deepEqual([headless.width, headless.height], [shown.width, shown.height]);
    const diff = compare(shown, headless);
    assert.equal(diff.differing, 0, `${shown.width}x${shown.height}: ${diff.differing} pixels ` +
      `differ, by up to ${diff.largest}`);
    await context.close();
  }
});

// The level-select screen's drifting stars land a few pixels apart in the desktop program and
// in the WebAssembly build (their motion's arithmetic differs between the two): its picture
// is checked against the page's own headless build.
test('software, ratio 2: the level-select screen is the headless one, stars and all', async () => {
  const { page, context } = await openAt('software', 2, PAGE, Infinity);
  const shown = await pagePicture(page, TO_LEVEL_SELECT);
  const headless = await headlessInPage(page, shown.width, shown.height, TO_LEVEL_SELECT);
  const diff = compare(shown, headless);
  assert.equal(diff.differing, 0, `${diff.differing} pixels differ, by up to ${diff.largest}`);
  await context.close();
});

test('webgl, ratio 2: the page\'s 780x1688 frame is the desktop\'s but for filtering', async () => {
  const { page, context } = await openAt('webgl', 2);
  const shown = await pagePicture(page, TO_LEVEL_1);
  assert.deepEqual([shown.width, shown.height], [780, 1688]);
  const headless = await desktopPicture(page, shown.width, shown.height, TO_LEVEL_1);
  const diff = compare(shown, headless);
  console.log(`figures: webgl against the software frame at 780x1688: ${diff.differing} pixels ` +
    `differ (${(100 * diff.differing / (780 * 1688)).toFixed(1)}%), mean ${diff.mean.toFixed(2)}, ` +
    `largest ${diff.largest}`);
  // WebGL samples pictures linearly where the software picture takes the nearest texel: the
  // difference lies at edges, the picture is the same.
  assert.ok(diff.mean < 2, `mean difference ${diff.mean}`);
  await context.close();
});

// One picture for the reader: the title's name at pixel ratio 3, twice enlarged, as the
// screen shows them: before (CSS pixels), without WebGL now (and without its bound), with WebGL.
test('the title at pixel ratio 3: as sharp as the screen with WebGL, sharper without', async () => {
  const crops = [];
  for (const [pathName, bound, label] of [['software', PAGE.width * PAGE.height, 'before: CSS pixels'],
    ['software', 0, 'no WebGL: within the bound'], ['software', Infinity, 'no WebGL, unbounded'],
    ['webgl', 0, 'WebGL: device pixels']]) {
    const { page, context } = await openAt(pathName, 3, PAGE, bound);
    await waitGame(page, 3);
    const png = await page.screenshot({ scale: 'device', clip: { x: 118, y: 286, width: 160, height: 44 } });
    const { width } = await canvasSize(page);
    crops.push({ label: `${label}, ${width} wide`, png: png.toString('base64') });
    await context.close();
  }
  const session = await browserFor('webgl');
  const page = await session.browser.newPage({ viewport: { width: 960, height: 1264 } });
  await page.setContent(`<body style="margin:0;background:#fff;display:flex;flex-direction:column;gap:12px;
    font:600 28px sans-serif">${crops.map((c) => `<figure style="margin:0"><img width="960"
    height="264" style="image-rendering:pixelated" src="data:image/png;base64,${c.png}">
    <figcaption>${c.label}</figcaption></figure>`).join('')}</body>`);
  await page.screenshot({ path: path.join(screens, 'web_sharp_title_ratio3.png') });
  await page.close();
});
