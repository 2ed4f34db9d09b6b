// The child lock in the browser: a grown-up's hold on the title's lock turns it on, it is
// kept in the page's storage across a reload (a damaged value means unlocked, said once), and
// the next touch asks for full screen. The browser's back: one history entry of the page's
// own; on the title it leaves the page with the lock off and stays with it on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openGame, gameStarted, dump, waitGame } from './browser.mjs';

const shared = browserForTests();
const LOCK = [672, 936];

// The three-second hold, as a grown-up's finger does it.
async function holdLock(game) {
  await game.touch.send('touchStart', [LOCK]);
  await waitGame(game.page, 3.2);
  await game.touch.send('touchEnd', []);
  await game.touch.frames();
}

async function reload(page) {
  await page.reload();
  await gameStarted(page);
  await waitGame(page, 3);
}

test('the lock is kept across a reload, and the same hold takes it off', async () => {
  const game = await openGame(shared.session);
  const { page, context } = game;
  await waitGame(page, 3);
  assert.equal((await dump(page)).child_lock, false);
  await holdLock(game);
  assert.equal((await dump(page)).child_lock, true);
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('cradle.settings')));
  assert.equal(kept.child_lock, 'on');
  await reload(page);
  const state = await dump(page);
  assert.equal(state.child_lock, true);
  assert.equal(state.full_screen_held, true, 'a kept lock holds the full screen from the start');
  await holdLock(game);
  assert.equal((await dump(page)).child_lock, false);
  await reload(page);
  assert.equal((await dump(page)).child_lock, false);
  await context.close();
});

test('a damaged kept value means unlocked, said once', async () => {
  const { page, context, touch } = await openGame(shared.session);
  await page.evaluate(() => localStorage.setItem('cradle.settings', '{"child_lock": "o'));
  await reload(page);
  // Into the level select and back: every screen asks for the lock again.
  await touch.tap(393, 160);
  await waitGame(page, 1.5);
  await page.keyboard.press('Escape');
  await waitGame(page, 1.5);
  const state = await dump(page);
  assert.equal(state.scene, 'HelloWorld');
  assert.equal(state.child_lock, false);
  assert.equal(state.log.filter((line) => line.includes('is damaged')).length, 1, state.log.join('\n'));
  await context.close();
});

test('locked, the next touch fills the screen', async () => {
  const game = await openGame(shared.session);
  await waitGame(game.page, 3);
  await holdLock(game);
  await game.touch.tap(384, 600);
  await game.page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 10000 });
  await holdLock(game);
  await game.page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 10000 });
  await game.context.close();
});

test('back on the title leaves the page with the lock off and stays with it on', async () => {
  const game = await openGame(shared.session);
  const { page, context } = game;
  // Before the game: the new tab's blank page, then the game's page and its one entry.
  const length = await page.evaluate(() => history.length);
  assert.equal(length, 3, 'one entry of the page\'s own');
  await waitGame(page, 3);
  await holdLock(game);
  await page.goBack();
  await waitGame(page, 1);
  assert.equal(new URL(page.url()).pathname, '/', 'locked, the page stays');
  assert.equal((await dump(page)).scene, 'HelloWorld');
  assert.equal(await page.evaluate(() => history.length), length, 'and its entry is put back');
  await reload(page);
  assert.equal(await page.evaluate(() => history.length), length, 'a reload adds none');
  await holdLock(game);
  assert.equal((await dump(page)).child_lock, false);
  await Promise.all([page.waitForURL('about:blank', { timeout: 10000 }), page.goBack()]);
  assert.equal(page.url(), 'about:blank', 'unlocked, back on the title leaves the page');
  await context.close();
});
