// The game on a phone, a tablet and a phone turned sideways, played with touch: the frame
// keeps its shape and sits in the middle, the scenery reaches every edge of the screen, a
// finger that slides off the frame while dragging keeps its tool, one that comes down beyond
// the frame on no target meets nothing, on a tall phone the tool strip sits at the screen's
// bottom and plays there, and the frame keeps clear of a notch.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import zlib from 'node:zlib';
import { browserForTests, openLevel1, openGame, dump, findNode as find, where, waitGame, PHONE, TABLET, LANDSCAPE } from './browser.mjs';

const shared = browserForTests();

// The frame's corners on the page, in CSS pixels.
async function frameOnPage(page) {
  const [left, top] = await where(page, 0, 1024);
  const [right, bottom] = await where(page, 768, 0);
  return { left, top, right, bottom, width: right - left, height: bottom - top };
}

// The colour of one CSS pixel of the page as shown: a 1x1 screenshot, whose single row
// (after its filter byte) is the pixel whatever the filter.
async function pixelAt(page, x, y) {
  const png = await page.screenshot({ clip: { x, y, width: 1, height: 1 }, scale: 'css' });
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const row = zlib.inflateSync(Buffer.concat(chunks));
  return [row[1], row[2], row[3]];
}

// Upright, the bleed is above and below the frame; turned, to its sides, where the panel's
// second page waits (its first icon at 918, 85) and once could be picked from.
const screens = [
  { name: 'phone', screen: PHONE, beyond: [150, -60], pick: [150, -60] },
  { name: 'tablet', screen: TABLET, beyond: [150, -25], pick: [150, -25] },
  { name: 'landscape', screen: LANDSCAPE, beyond: [-60, 85], pick: [918, 85] },
];

for (const { name, screen, beyond, pick } of screens) {
  test(`${name}: the frame is undistorted in the middle and the scenery fills the screen`, async () => {
    const { page, context } = await openLevel1(shared.session, screen);
    const f = await frameOnPage(page);
    assert.ok(Math.abs(f.width / f.height - 0.75) < 1 / f.height, `3:4, not ${f.width}x${f.height}`);
    assert.ok(Math.abs(f.width - screen.width) <= 0.5 || Math.abs(f.height - screen.height) <= 0.5,
      'as large as fits');
    assert.ok(Math.abs(f.left - (screen.width - f.right)) <= 1, 'centred across');
    assert.ok(Math.abs(f.top - (screen.height - f.bottom)) <= 1, 'centred up and down');
    const state = await dump(page);
    assert.deepEqual(state.visible_size, [768, 1024]);
    assert.deepEqual(state.scale, [1, 1]);
    for (const [x, y] of [[0, 0], [screen.width - 1, 0], [0, screen.height - 1],
      [screen.width - 1, screen.height - 1]]) {
      const colour = await pixelAt(page, x, y);
      assert.notDeepEqual(colour, [0, 0, 0], `the corner (${x}, ${y}) is drawn`);
    }
    await context.close();
  });

  test(`${name}: a drag that slides off the frame keeps its tool, a touch beyond meets nothing`,
    async () => {
      const { page, context, touch } = await openLevel1(shared.session, screen);
      for (const [x, y] of [beyond, pick]) {
        const [px, py] = await where(page, x, y);
        assert.ok(px >= 0 && px < screen.width && py >= 0 && py < screen.height, 'on the screen');
      }

      // Down beyond the frame and onto the baby: nothing is picked, no screen sees the touch.
      const lines = (await dump(page)).log.length;
      await touch.path([pick, [374, 590]], 10);
      await waitGame(page, 0.2);
      let state = await dump(page);
      assert.equal(state.layer.fields.selected_tool, 0);
      assert.equal(state.log.length, lines, 'no touch line');

      // The hair band from the panel, out beyond the frame's edge, and back onto the head.
      await touch.path([[150, 85], beyond, [366, 735]], 10, async (leg) => {
        if (leg !== 1) return;
        const held = await dump(page);
        assert.equal(held.layer.fields.selected_tool, 1, 'still in the hand beyond the frame');
      });
      await waitGame(page, 0.5);
      state = await dump(page);
      assert.equal(state.layer.fields.hair_band_done, 1);
      assert.equal(state.layer.fields.task_done_1, 1);
      await context.close();
    });
}

test('phone: the tool strip sits at the screen\'s bottom and its tools and arrows answer there',
  async () => {
    const { page, context, touch } = await openLevel1(shared.session, PHONE);
    let state = await dump(page);
    const strip = find(state.nodes, 'panel_strip');
    // 162 CSS pixels below the frame, 319 points at 390/768 a point.
    assert.ok(Math.abs(strip.y - 85 - (-162 * 768) / 390) < 0.01, `the strip at ${strip.y}`);
    const [, bottom] = await where(page, 384, strip.y - 85);
    assert.ok(Math.abs(bottom - PHONE.height) <= 0.5, `its bar ends at the screen's bottom: ${bottom}`);
    const band = find(state.nodes, 'hair_icon');
    const next = find(state.nodes, 'next_button');
    assert.ok(band.y < 0 && next.y < 0, 'the icons and arrows went down with it');

    // Real touches where the icons now are (below the frame): the band goes onto the head.
    await touch.drag(band.x, band.y, 366, 735);
    await waitGame(page, 0.5);
    state = await dump(page);
    assert.equal(state.layer.fields.hair_band_done, 1);
    await waitGame(page, 2);
    await touch.tap(635, 790); // the card's close
    await waitGame(page, 0.5);
    await touch.tap(next.x, next.y);
    await waitGame(page, 1.1);
    state = await dump(page);
    assert.equal(state.layer.fields.panel_page, 2, 'the arrow turned the page');
    const bottle = find(state.nodes, 'bottle_icon');
    assert.ok(Math.abs(bottle.x - 605) < 0.01 && Math.abs(bottle.y - band.y) < 0.01, 'page 2 in the strip');
    await context.close();
  });

test('the frame keeps clear of a notch and a rounded corner', async () => {
  const { page, context } = await openGame(shared.session, PHONE);
  const plain = await frameOnPage(page);
  // As a phone with a notch reports its safe area through env(safe-area-inset-*).
  await page.evaluate(() => {
    const probe = document.getElementById('safe-area');
    probe.style.paddingTop = '60px';
    probe.style.paddingBottom = '20px';
    window.dispatchEvent(new Event('resize'));
  });
  await waitGame(page, 0.2);
  const safe = await frameOnPage(page);
  assert.equal(safe.width, plain.width, 'the width still fits');
  assert.ok(Math.abs(safe.top - (60 + (PHONE.height - 80 - safe.height) / 2)) <= 1,
    `centred in the safe area, at ${safe.top}`);
  await context.close();
});
