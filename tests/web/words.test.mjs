// The page speaks the game's language: chosen from navigator.languages in order as the
// desktop chooses, with its title, description, canvas name, loading line and failed start
// in that language and right to left where it is written so.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, gameStarted, dump, PHONE } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.CRADLE_SITE || path.join(root, 'build/web/site');
const screens = process.env.CRADLE_WEB_SCREENS || path.join(root, 'build/web/screens');

let session;
before(async () => {
  session = await openBrowser(site);
});
after(async () => {
  await session?.close();
});

// A phone whose browser prefers `languages`, in that order.
async function phoneWanting(languages) {
  const context = await session.browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.deviceScaleFactor, isMobile: true, hasTouch: true,
  });
  await context.addInitScript((list) => {
    Object.defineProperty(navigator, 'languages', { get: () => list });
    Object.defineProperty(navigator, 'language', { get: () => list[0] || 'en-US' });
  }, languages);
  return context;
}

test('the first of navigator.languages that the game speaks is the one it speaks', async () => {
  const cases = [
    [['de-DE', 'fr'], 'de'],
    [['qaa', 'fr-CA', 'de'], 'fr'],
    [['pt-PT'], 'pt-BR'],
    [['zh-TW'], 'zh-Hant'],
    [['zh-HK', 'zh-CN'], 'zh-Hant'],
    [['zh-Hans-CN'], 'zh-Hans'],
    [['ar-EG', 'en'], 'ar'],
    [['qaa'], 'en'],
  ];
  for (const [languages, expected] of cases) {
    const context = await phoneWanting(languages);
    const page = await context.newPage();
    await page.goto(session.url);
    await gameStarted(page);
    const spoken = await page.evaluate(() => [document.documentElement.lang, cradle_dump().language]);
    assert.deepEqual(spoken, [expected, expected], languages.join(','));
    await context.close();
  }
});

test('the page around the game is in its language', async () => {
  const context = await phoneWanting(['fr-FR']);
  const page = await context.newPage();
  await page.goto(session.url);
  await gameStarted(page);
  const words = await page.evaluate(() => CRADLE_LANGUAGES.fr);
  assert.equal(await page.title(), words.title);
  assert.equal(await page.$eval('meta[name=description]', (m) => m.content), words.description);
  assert.equal(await page.$eval('#canvas', (c) => c.getAttribute('aria-label')), words.canvas_name);
  assert.match(words.canvas_name, /^Berceau/);
  const line = await page.evaluate(() => cradleLoadingLine(0.42));
  // French writes a narrow space before the sign.
  assert.match(line, new RegExp(`^${words.loading} 42[\u00a0\u202f]%$`));
  await context.close();
});

for (const code of ['de', 'ar']) {
  test(`a start that fails says so in ${code}`, async () => {
    const context = await phoneWanting([code]);
    await context.route('**/cradle.data', (route) => route.abort());
    const page = await context.newPage();
    await page.goto(session.url);
    await page.waitForFunction(() => document.documentElement.dataset.cradle === 'failed', null,
      { timeout: 40000 });
    const words = await page.evaluate((c) => CRADLE_LANGUAGES[c], code);
    const shown = await page.evaluate(() => [document.getElementById('failed-title').textContent,
      document.getElementById('failed-reason').textContent, document.getElementById('retry').textContent,
      document.documentElement.dir]);
    assert.deepEqual(shown, [words.failed_title, words.failed_arrival, words.retry, words.dir]);
    assert.equal(words.dir, code === 'ar' ? 'rtl' : 'ltr');
    fs.mkdirSync(screens, { recursive: true });
    await page.screenshot({ path: path.join(screens, `web_failed_${code}.png`) });
    await context.close();
  });
}
