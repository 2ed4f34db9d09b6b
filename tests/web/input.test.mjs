// What a child does to a page that a test of the game alone never does: turning the phone in
// the middle of a level, leaving the page with a finger down, letting the mouse go outside
// the page, and pressing back as fast as the button goes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, openLevel1, dump, where, placeOnScreen, waitGame, switchTab, PHONE } from './browser.mjs';

const shared = browserForTests();

const PANEL_BAND = [150, 85]; // level 1's hair band on the panel
const HEAD = [366, 735];

// The hair band dragged onto the head finishes its task: touches reach the game as they should.
async function bandFinishes(page, touch) {
  await touch.drag(...PANEL_BAND, ...HEAD);
  await waitGame(page, 0.5);
  return (await dump(page)).layer.fields.hair_band_done === 1;
}

test('turning the phone in a level refits the canvas and the touch mapping at once', async () => {
  const { page, context, touch } = await openLevel1(shared.session);
  for (const [width, height] of [[PHONE.height, PHONE.width], [PHONE.width, PHONE.height]]) {
    await page.setViewportSize({ width, height });
    await touch.frames(2);
    const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(canvas, [width * PHONE.deviceScaleFactor, height * PHONE.deviceScaleFactor]);
    // The frame's middle is the page's middle, whatever the shape.
    const [x, y] = await where(page, 384, 512);
    assert.ok(Math.abs(x - width / 2) < 1 && Math.abs(y - height / 2) < 1, `${x},${y} at ${width}x${height}`);
  }
  assert.ok(await bandFinishes(page, touch), 'touches land where the picture is');
  await context.close();
});

test('hiding and showing the page with a finger down lets the next finger play', async () => {
  const { page, context, touch } = await openLevel1(shared.session);
  const band = await placeOnScreen(page, ...PANEL_BAND);
  const head = await where(page, ...HEAD);
  const lost = { x: band[0], y: band[1], id: 0 };
  const send = (type, points) => touch.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await send('touchStart', [lost]);
  await touch.frames();
  // The end of this finger never arrives: to the browser it stays down, and the next finger
  // is another one.
  await switchTab(page, true);
  await switchTab(page, false);
  await waitGame(page, 0.2);
  assert.equal((await dump(page)).layer.fields.selected_tool, 0, 'the tool went home');
  await send('touchStart', [lost, { x: band[0], y: band[1], id: 1 }]);
  await touch.frames();
  for (let i = 1; i <= 20; ++i) {
    const f = i / 20;
    await send('touchMove', [lost, { x: band[0] + (head[0] - band[0]) * f, y: band[1] + (head[1] - band[1]) * f, id: 1 }]);
    await touch.frames(1);
  }
  await send('touchEnd', [lost]);
  await waitGame(page, 0.5);
  assert.equal((await dump(page)).layer.fields.hair_band_done, 1, 'the next finger plays');
  await context.close();
});

test('a mouse button let go outside the page puts the tool back and the next click works', async () => {
  const { page, context, touch } = await openLevel1(shared.session);
  const [bx, by] = await placeOnScreen(page, ...PANEL_BAND);
  const [hx, hy] = await where(page, 366, 500);
  await page.mouse.move(bx, by);
  await page.mouse.down();
  await touch.frames();
  await page.mouse.move(hx, hy, { steps: 5 });
  await touch.frames();
  assert.notEqual((await dump(page)).layer.fields.selected_tool, 0, 'the band is in the hand');
  await page.mouse.move(-40, -40, { steps: 5 }); // out of the page
  await page.mouse.up();
  await waitGame(page, 0.2);
  assert.equal((await dump(page)).layer.fields.selected_tool, 0, 'the tool went home');
  assert.ok(await bandFinishes(page, touch), 'the next touch is not swallowed');
  await context.close();
});

test('back pressed thirty times with no gap is one press, and the page stays', async () => {
  const { page, context } = await openLevel1(shared.session);
  // A press every 50 ms, each once the page has taken the one before: a child's burst, and
  // longer than the fade to the level select, after which a second press would count.
  for (let i = 0; i < 30; ++i) {
    await page.evaluate(() => new Promise((taken) => {
      addEventListener('popstate', () => setTimeout(taken, 50), { once: true });
      history.back();
    }));
  }
  await page.waitForTimeout(500);
  await waitGame(page, 1.5);
  assert.equal(new URL(page.url()).pathname, '/', 'the page stays');
  // One back key: from the level to the level select, not on to the title and out.
  assert.equal((await dump(page)).scene, 'Level_Screen');
  await page.keyboard.press('Escape');
  await waitGame(page, 1.5);
  assert.equal((await dump(page)).scene, 'HelloWorld', 'a press after the burst counts');
  await context.close();
});
