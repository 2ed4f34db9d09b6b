// The page around the game: the back key from the keyboard and from the browser's back
// button, the mouse as the finger, rotation, and starting again without a network.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, openGame, installed, dump, where, waitGame, PHONE } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.CRADLE_SITE || path.join(root, 'build/web/site');

let session;
before(async () => {
  session = await openBrowser(site);
});
after(async () => {
  await session?.close();
});

test('Escape and the browser back button each send the back key once', async () => {
  const { page, context } = await openGame(session);
  await waitGame(page, 3);
  const calls = async () => (await dump(page)).host_calls.length;
  assert.equal(await calls(), 0);
  await page.keyboard.press('Escape');
  await waitGame(page, 0.1);
  assert.equal(await calls(), 1);
  assert.equal(new URL(page.url()).pathname, '/', 'Escape never leaves the page');
  // The back button on the title hands the back to the host, which leaves the page
  // (lock.test.mjs has the rest of it).
  await Promise.all([page.waitForURL('about:blank', { timeout: 10000 }), page.goBack()]);
  await context.close();
});

test('the loading bar ends full and the mouse works as the finger', async () => {
  const { page, context } = await openGame(session);
  assert.equal(await page.$eval('#progress', (bar) => bar.style.width), '100%');
  await waitGame(page, 3);
  const [x, y] = await where(page, 393, 160);
  await page.mouse.click(x, y); // Play
  await waitGame(page, 1.5);
  assert.equal((await dump(page)).scene, 'Level_Screen');
  await context.close();
});

test('turning the phone resizes the canvas and fits the frame again', async () => {
  const { page, context } = await openGame(session);
  const portrait = await dump(page);
  assert.deepEqual(await where(page, 0, 1024), [0, 162], 'the full width shows, centred');
  await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  await waitGame(page, 0.2);
  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(canvas, [PHONE.height * PHONE.deviceScaleFactor, PHONE.width * PHONE.deviceScaleFactor]);
  const landscape = await dump(page);
  assert.deepEqual(landscape.visible_size, portrait.visible_size, 'the frame keeps its shape');
  const [left, top] = await where(page, 0, 1024);
  const [right, bottom] = await where(page, 768, 0);
  assert.equal(top, 0, 'the full height shows');
  assert.equal(bottom, PHONE.width);
  assert.ok(Math.abs(left - (PHONE.height - right)) <= 1, `centred: ${left} and ${right}`);
  await context.close();
});

test('once loaded, the game starts again without a network', async () => {
  const { page, context } = await openGame(session);
  await installed(page); // the service worker takes charge once it keeps every file
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.cradle === 'running', null,
    { timeout: 60000 });
  assert.equal((await dump(page)).scene, 'HelloWorld');
  await context.close();
});

test('replay commands run on the running game, and a bad line is named', async () => {
  const { page, context } = await openGame(session);
  assert.equal(await page.evaluate(() => cradle_run('wait 3\ntap 393 160\nwait 1.5')), '');
  assert.equal((await dump(page)).scene, 'Level_Screen');
  assert.match(await page.evaluate(() => cradle_run('wait 1\njump 3 4')), /line 2/);
  await context.close();
});

test('without WebGL the software picture fills the canvas and takes touches', async () => {
  const plain = await openBrowser(site, ['--disable-webgl']);
  try {
    const { page, touch } = await openGame(plain);
    // More pixels than CSS pixels (the software picture's bound: tests/web/sharp.test.mjs),
    // every one of them drawn (the corners too).
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const g = c.getContext('2d');
      return [c.width, c.height, g.getImageData(0, 0, 1, 1).data[3],
        g.getImageData(c.width - 1, c.height - 1, 1, 1).data[3]];
    });
    assert.deepEqual(canvas, [526, 1139, 255, 255]);
    await waitGame(page, 3);
    await touch.tap(393, 160); // Play
    await waitGame(page, 1.5);
    assert.equal((await dump(page)).scene, 'Level_Screen');
  } finally {
    await plain.close();
  }
});

test('a browser that prefers French gets the French page and pictures, and only those', async () => {
  const { page, context, requested } = await openGame(session, PHONE, { locale: 'fr-FR' });
  assert.equal(await page.title(), 'Berceau');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'fr');
  const manifest = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
  assert.match(manifest, /i18n\/manifest\.fr\.webmanifest$/);
  assert.equal((await (await fetch(manifest)).json()).name, 'Berceau');
  assert.equal((await dump(page)).language, 'fr');
  const packs = requested.filter((p) => p.endsWith('.data') && !p.startsWith('/scene-')).sort();
  assert.deepEqual(packs, ['/cradle-fr.data', '/cradle.data']);
  const size = (name) => fs.statSync(path.join(site, name)).size;
  console.log(`French pictures: ${size('cradle-fr.data')} bytes beside the common ${size('cradle.data')}`);
  await context.close();
});

test('the page picks its language as the desktop does, and speaks Arabic right to left', async () => {
  const { page, context } = await openGame(session, PHONE, { locale: 'ar-EG' });
  assert.equal(await page.evaluate(() => document.documentElement.dir), 'rtl');
  assert.equal((await dump(page)).language, 'ar');
  const picks = await page.evaluate(() => [
    ['pt-PT'], ['zh-TW'], ['zh-CN'], ['zh-Hant', 'ja-JP'], ['qaa', 'de-AT'], ['qaa'], [],
  ].map((wished) => cradlePickLanguage(wished, CRADLE_LANGUAGES)));
  assert.deepEqual(picks, ['pt-BR', 'zh-Hant', 'zh-Hans', 'zh-Hant', 'de', 'en', 'en']);
  await context.close();
});
