// Level 1 played without dragging on a phone-sized page: by real taps, and by keys alone, each
// to its popup, following the replays the desktop tests play (tests/replays/level1_*.txt).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { browserForTests, openGame, gameStarted, dump, waitGame } from './browser.mjs';

const shared = browserForTests();
const replays = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../replays');
const KEYS = { tab: 'Tab', enter: 'Enter', space: 'Space', up: 'ArrowUp', down: 'ArrowDown',
  left: 'ArrowLeft', right: 'ArrowRight' };

// Plays a replay's waits, taps and keys on the page; its shots and dumps are the desktop's.
async function playReplay(game, name) {
  for (const line of readFileSync(path.join(replays, name), 'utf8').split('\n')) {
    const [op, ...args] = line.trim().split(/\s+/);
    if (op === 'wait') await waitGame(game.page, Number(args[0]));
    else if (op === 'tap') await game.touch.tap(Number(args[0]), Number(args[1]));
    else if (op === 'key') {
      await game.page.keyboard.press(KEYS[args[0]]);
      await game.touch.frames(1);
    } else assert.ok(['', 'shot', 'dump'].includes(op) || op.startsWith('#'), line);
  }
}

async function expectThePopup(page) {
  const end = await dump(page);
  assert.equal(end.scene, 'Level_Screen_1');
  for (let task = 1; task <= 6; ++task) assert.equal(end.layer.fields[`task_done_${task}`], 1, `task ${task}`);
  assert.ok(JSON.stringify(end.nodes).includes('"lc_menu"'), 'the popup shows');
}

test('level 1 is played to its popup by taps alone on a phone', async () => {
  const game = await openGame(shared.session);
  await playReplay(game, 'level1_taps.txt');
  await expectThePopup(game.page);
  assert.deepEqual(game.problems, []);
  await game.context.close();
});

test('level 1 is played to its popup by keys alone, the canvas taking them from the start', async () => {
  const game = await openGame(shared.session);
  const canvas = await game.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {
      focused: document.activeElement === c,
      description: document.getElementById(c.getAttribute('aria-describedby')).textContent,
    };
  });
  assert.ok(canvas.focused, 'the canvas has the keys');
  assert.match(canvas.description, /Tap a tool, then tap the baby/);
  assert.match(canvas.description, /Tab/);
  await playReplay(game, 'level1_keys.txt');
  await expectThePopup(game.page);
  // Tab stayed with the game: the page never moved its focus away.
  assert.ok(await game.page.evaluate(() => document.activeElement.id === 'canvas'));
  await game.context.close();
});

test('the page address ?scan plays by one switch: Space alone taps Play, then level 1', async () => {
  const game = await openGame(shared.session);
  await game.page.goto(game.page.url() + '?scan');
  await gameStarted(game.page);
  await waitGame(game.page, 3);
  await game.page.keyboard.press('Space'); // the highlight is on Play from the start
  await waitGame(game.page, 0.9); // the fade, and less than the 1.5 s the highlight stays

  assert.equal((await dump(game.page)).scene, 'Level_Screen');
  await game.page.keyboard.press('Space'); // level 1 is first
  await waitGame(game.page, 1.5);
  const level = await dump(game.page);
  assert.equal(level.scene, 'Level_Screen_1');
  // Shown from the start and moving on by itself.
  assert.ok(['hair_icon', 'spoon_1'].includes(level.layer.fields.highlight), level.layer.fields.highlight);
  assert.ok(level.layer.fields.scan_in > 0);
  await game.context.close();
});
