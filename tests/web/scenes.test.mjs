// The scenes' files after the title's: the title shows while a level's package is still held
// back by the server, a level tapped before its package is in waits on the dark frame with
// the loading ring and opens once it arrives, and once everything is kept every level plays
// with the network cut.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBrowser, openGame, gameStarted, installed, dump, waitGame, Touch, SITE } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const screens = process.env.CRADLE_WEB_SCREENS || path.join(root, 'build/web/screens');
fs.mkdirSync(screens, { recursive: true });

// Design points of the title's Play and of each level's button (game/app/levels.cpp).
const PLAY = [393, 160];
const LEVEL_BUTTONS = [[383, 684], [184, 489], [378, 489], [572, 489], [243, 280], [510, 280]];

const arrived = (page) => page.evaluate(() => (document.documentElement.dataset.cradleArrived || '').split(' '));

async function noMissingFiles(page) {
  const log = (await dump(page)).log.join('\n');
  assert.doesNotMatch(log, /placeholder|cannot|could not/i);
}

test('the title shows before a level\'s files, and the level waits for them on a dark frame with a ring', async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const session = await openBrowser(SITE, [], { held: (p) => (p === '/scene-level1.data' ? held : null) });
  try {
    const { page, touch } = await openGame(session, undefined, {}, { scenes: false });
    assert.equal((await dump(page)).scene, 'HelloWorld');
    // The level select and what every level shares come before level 1's own, which waits.
    await page.waitForFunction(() => / levels/.test(document.documentElement.dataset.cradleArrived || ''),
      null, { timeout: 30000 });
    assert.ok(!(await arrived(page)).includes('level1'));
    assert.ok(session.counts.get('/scene-level1.data') >= 1, 'level 1\'s files were asked for');
    await waitGame(page, 3);
    await touch.tap(...PLAY);
    await waitGame(page, 1.5);
    assert.equal((await dump(page)).scene, 'Level_Screen');
    await touch.tap(...LEVEL_BUTTONS[0]);
    await waitGame(page, 1.5);
    const waiting = await dump(page);
    assert.equal(waiting.scene, 'LoadingScreen');
    await page.screenshot({ path: path.join(screens, 'web_loading_ring.png') });
    // Still waiting a while later: the ring turns, the level does not come without its files.
    await waitGame(page, 2);
    assert.equal((await dump(page)).scene, 'LoadingScreen');
    release();
    await page.waitForFunction(() => cradle_dump().scene === 'Level_Screen_1', null, { timeout: 30000 });
    await waitGame(page, 1);
    await noMissingFiles(page);
  } finally {
    release();
    await session.close();
  }
});

test('once the whole game is kept, every level plays with the network cut', async () => {
  const session = await openBrowser(SITE);
  try {
    const { context, page } = await openGame(session);
    await installed(page);
    await context.setOffline(true);
    for (let level = 1; level <= LEVEL_BUTTONS.length; ++level) {
      await page.reload({ waitUntil: 'commit' });
      await gameStarted(page);
      const touch = await Touch.on(page);
      await waitGame(page, 3);
      await touch.tap(...PLAY);
      await waitGame(page, 1.5);
      await touch.tap(...LEVEL_BUTTONS[level - 1]);
      await waitGame(page, 1.5);
      assert.equal((await dump(page)).scene, `Level_Screen_${level}`);
      await noMissingFiles(page);
    }
  } finally {
    await session.close();
  }
});
