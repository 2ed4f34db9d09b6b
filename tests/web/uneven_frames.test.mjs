// Level 2 in a phone's page whose main thread is busy: every page frame is held up by a
// seeded random stretch of work, so the game steps long and uneven frames as a loaded phone
// does. The dirty diaper must still end in the bin, parked off-screen, when its drop is over.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openGame, dump, findNode as find, waitGame } from './browser.mjs';

const browser = browserForTests();

// Busy work of 0 to 70 ms in every animation frame, from a seeded generator, with the gaps
// between frames kept so the test can say how uneven they were.
function busyMainThread(page, seed) {
  return page.evaluate((seed) => {
    let state = seed >>> 0;
    const random = () => {
      state = (state * 1664525 + 1013904223) >>> 0;
      return state / 2 ** 32;
    };
    window.frameGaps = [];
    let last = performance.now();
    const spin = (now) => {
      window.frameGaps.push(now - last);
      last = now;
      const until = performance.now() + random() * 70;
      while (performance.now() < until) { /* a busy page */ }
      if (!window.stopBusy) requestAnimationFrame(spin);
    };
    requestAnimationFrame(spin);
  }, seed);
}

for (const seed of [7, 2026]) {
  test(`with a busy main thread (seed ${seed}) the dirty diaper drops into the bin and stays gone`, async () => {
    const { page, context, touch, problems } = await openGame(browser.session);
    await busyMainThread(page, seed);
    await waitGame(page, 3);
    await touch.tap(393, 160); // Play
    await waitGame(page, 1.5);
    await touch.tap(184, 489); // level 2
    await waitGame(page, 1.5);
    assert.equal((await dump(page)).scene, 'Level_Screen_2');

    await touch.drag(150, 85, 391, 372); // the clean diaper onto the dirty one
    let state = await dump(page);
    assert.equal(state.layer.listeners_paused, true, 'the drop has begun');
    await waitGame(page, 3.5);
    state = await dump(page);
    assert.equal(state.layer.fields.diaper_done, 1);
    const scale = state.scale[0];
    for (const name of ['dirty_diaper', 'trash_back', 'trash_front']) {
      const node = find(state.nodes, name);
      assert.ok(node.x > 4000 * scale && node.y > 4000 * scale,
        `${name} is at (${node.x}, ${node.y}), not parked off-screen`);
    }

    const gaps = await page.evaluate(() => {
      window.stopBusy = true;
      return window.frameGaps.slice(1);
    });
    const longest = Math.max(...gaps);
    const shortest = Math.min(...gaps);
    console.log(`figures: ${gaps.length} busy page frames, ${shortest.toFixed(1)} ms to ` +
      `${longest.toFixed(1)} ms apart`);
    // Uneven, measured against each other: on a loaded machine even the shortest gap can pass
    // two display frames.
    assert.ok(longest > 50 && longest > 2 * shortest, 'the page frames were uneven');
    assert.deepEqual(problems, []);
    await context.close();
  });
}
