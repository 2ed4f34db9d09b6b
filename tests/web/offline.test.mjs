// The offline copy: the first visit fetches each file once, a start on a network that never
// answers plays from the copy, a new build takes over whole at the next start, a damaged kept
// file is fetched again, and a start that fails says so and retries from scratch.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, openGame, gameStarted, installed, dump, PHONE } from './browser.mjs';
import { buildList, stamp } from '../../tools/web/stamp-build.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.CRADLE_SITE || path.join(root, 'build/web/site');
const template = path.join(root, 'host/web/site/sw.js');
// Screenshots land here; CRADLE_WEB_SCREENS=docs/screens refreshes the committed ones.
const screens = process.env.CRADLE_WEB_SCREENS || path.join(root, 'build/web/screens');
fs.mkdirSync(screens, { recursive: true });
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'cradle-offline-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

// A copy of the built site marked as build `name` in its page, the page's script and the
// game's (which loads last), stamped anew.
function variant(name, change = () => {}) {
  const dir = path.join(scratch, name);
  fs.cpSync(site, dir, { recursive: true });
  const index = path.join(dir, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8')
    .replace('<head>', `<head>\n<meta name="cradle-build" content="${name}">`));
  fs.appendFileSync(path.join(dir, 'page.js'), `\nwindow.cradleBuild = '${name}';\n`);
  fs.appendFileSync(path.join(dir, 'cradle.js'), `\nwindow.cradleGame = '${name}';\n`);
  change(dir);
  stamp(dir, template);
  return dir;
}

const newPhone = (session) => session.browser.newContext({
  viewport: { width: PHONE.width, height: PHONE.height },
  deviceScaleFactor: PHONE.deviceScaleFactor, isMobile: true, hasTouch: true,
});

// The build the page runs, by its page and by its scripts.
const running = (page) => page.evaluate(() => [
  document.querySelector('meta[name=cradle-build]')?.content, window.cradleBuild, window.cradleGame]);

// The names of the kept caches, and each kept file's SHA-256 by its path.
const kept = (page) => page.evaluate(async () => {
  const hex = (b) => [...new Uint8Array(b)].map((x) => x.toString(16).padStart(2, '0')).join('');
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = {};
    for (const request of await cache.keys()) {
      const body = await (await cache.match(request)).arrayBuffer();
      out[name][new URL(request.url).pathname] = hex(await crypto.subtle.digest('SHA-256', body));
    }
  }
  return out;
});

async function restart(page) {
  await page.reload({ waitUntil: 'commit' });
  await gameStarted(page);
}

test('the first visit fetches each file once', async () => {
  const session = await openBrowser(site);
  try {
    const { page } = await openGame(session);
    await installed(page);
    await page.waitForTimeout(1000); // anything late (icons, the manifest) is counted too
    const counts = Object.fromEntries(session.counts);
    for (const file of ['/', '/page.js', '/loader.js', '/cradle.js', '/cradle.wasm', '/cradle.data', '/sw.js']) {
      assert.equal(counts[file], 1, `${file} fetched ${counts[file]} times`);
    }
    for (const [file, n] of Object.entries(counts)) assert.equal(n, 1, `${file} fetched ${n} times`);
  } finally {
    await session.close();
  }
});

test('on a network that accepts and never answers, the kept build starts', async () => {
  let stall = false;
  const session = await openBrowser(site, [], { stalled: () => stall });
  try {
    const { page } = await openGame(session);
    await installed(page);
    stall = true;
    const before = session.counts.get('/sw.js');
    await page.reload({ waitUntil: 'commit' });
    await gameStarted(page, [], 20000);
    assert.equal((await dump(page)).scene, 'HelloWorld');
    assert.ok(session.counts.get('/sw.js') >= before, 'the update check went out and hangs');
  } finally {
    await session.close();
  }
});

// The files an English page's copy keeps: the whole build but other languages' own pictures
// and manifests, which are kept only once a page of theirs asks for them.
function keptForEnglish(build) {
  return Object.keys(build.files).filter((name) => !build.files[name].language ||
    name === 'i18n/manifest.en.webmanifest');
}

test('a new build is fetched in the background and takes over whole at the next start', async () => {
  const a = variant('A');
  const b = variant('B');
  const session = await openBrowser(a);
  try {
    const { page } = await openGame(session);
    await installed(page);
    assert.deepEqual(await running(page), ['A', 'A', 'A']);
    session.setRoot(b);
    // This start still plays A, all of it, while B comes in beside it.
    await restart(page);
    assert.deepEqual(await running(page), ['A', 'A', 'A']);
    // The browser may hold the update check back for a minute after an install.
    const waiting = () => page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting);
    for (let tries = 0; !(await waiting()); ++tries) {
      assert.ok(tries < 180, 'no new build came in');
      await page.waitForTimeout(500);
    }
    // The next start is B's, all of it, and only B is kept once its scenes are in.
    await restart(page);
    assert.deepEqual(await running(page), ['B', 'B', 'B']);
    await installed(page);
    const build = buildList(b);
    const caches = await kept(page);
    assert.deepEqual(Object.keys(caches), [`cradle-${build.version}`]);
    const files = caches[`cradle-${build.version}`];
    assert.equal(Object.keys(files).length, keptForEnglish(build).length);
    for (const [file, sha] of Object.entries(files)) {
      const name = file === '/' ? 'index.html' : file.slice(1);
      assert.equal(sha, build.files[name].sha256, `${name} is not B's`);
    }
  } finally {
    await session.close();
  }
});

test('a query string names no other file, and nothing outside the build is kept', async () => {
  const session = await openBrowser(site);
  try {
    const { page } = await openGame(session);
    await installed(page);
    const before = await kept(page);
    // The wasm's source map, as the developer tools ask for it, comes from the server alone.
    assert.ok(fs.existsSync(path.join(site, 'cradle.wasm.map')));
    assert.deepEqual(Object.keys(buildList(site).files).filter((n) => n.endsWith('.map')), []);
    const answers = await page.evaluate(async () => [
      (await (await fetch('page.js?v=2')).text()) === (await (await fetch('page.js')).text()),
      (await fetch('not-in-the-build.txt')).status,
      (await fetch('cradle.data?x#y')).ok,
      (await (await fetch('cradle.wasm.map')).json()).version]);
    assert.deepEqual(answers, [true, 404, true, 3]);
    assert.deepEqual(await kept(page), before);
    const build = buildList(site);
    assert.equal(Object.keys(Object.values(before)[0]).length, keptForEnglish(build).length);
  } finally {
    await session.close();
  }
});

test('a damaged kept file is fetched again at the next start', async () => {
  const session = await openBrowser(site);
  try {
    const { page } = await openGame(session);
    await installed(page);
    const good = (await kept(page));
    const [name] = Object.keys(good);
    await page.evaluate(async (name) => {
      const cache = await caches.open(name);
      const key = (await cache.keys()).find((r) => r.url.endsWith('/cradle.data'));
      const body = new Uint8Array(await (await cache.match(key)).arrayBuffer());
      body.fill(0, 1000, 200000); // pictures' bytes turned to zeros
      await cache.put(key, new Response(body));
    }, name);
    await restart(page);
    const repaired = await kept(page);
    assert.deepEqual(repaired, good);
    const log = (await dump(page)).log.join('\n');
    assert.doesNotMatch(log, /placeholder|cannot/i);
  } finally {
    await session.close();
  }
});

test('a start that fails shows what happened and trying again clears the copy', async () => {
  // A build whose data file is missing: no copy can be made and the game cannot load.
  const broken = variant('broken', (dir) => fs.renameSync(path.join(dir, 'cradle.data'), path.join(dir, 'held')));
  const session = await openBrowser(broken);
  try {
    const context = await newPhone(session);
    const page = await context.newPage();
    await page.goto(session.url);
    await page.waitForFunction(() => document.documentElement.dataset.cradle === 'failed', null,
      { timeout: 40000 });
    assert.ok(await page.isVisible('#failed'));
    assert.ok(await page.isVisible('#retry'));
    assert.ok(!(await page.isVisible('#loading')));
    await page.screenshot({ path: path.join(screens, 'web_failed.png') });
    // The file is back: one press starts the game from a clean slate.
    fs.renameSync(path.join(broken, 'held'), path.join(broken, 'cradle.data'));
    await page.click('#retry');
    await page.waitForFunction(() => document.documentElement.dataset.cradle === 'running', null,
      { timeout: 60000 });
    assert.equal((await dump(page)).scene, 'HelloWorld');
  } finally {
    await session.close();
  }
});

// What the browser itself checks before it offers to install: the manifest, its icons and a
// service worker that answers offline (Lighthouse's installability audit asks the same).
test('the browser finds the app installable, with every icon the manifest names', async () => {
  const session = await openBrowser(site);
  try {
    const { page } = await openGame(session);
    await installed(page);
    const cdp = await page.context().newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // The test's browser context is off the record, which alone keeps any app from installing.
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    const icons = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
    for (const want of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(icons.includes(want), want);
    for (const icon of manifest.icons) assert.ok(fs.existsSync(path.join(site, icon.src)), icon.src);
  } finally {
    await session.close();
  }
});
