// The built site: the wasm's source map (the wasm names it, and it names every source by its
// path in the project or the compiler's sysroot with the source embedded, never a folder of the
// machine that built it; each function it names begins in the file that defines it), and
// package loaders that the same sources make the same.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { sections, segments } from '../../tools/web/wasm-map.mjs';
import { settlePackageIds } from '../../tools/web/stamp-build.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.CRADLE_SITE || path.join(root, 'build/web/site');
const wasm = fs.readFileSync(path.join(site, 'cradle.wasm'));
const map = JSON.parse(fs.readFileSync(path.join(site, 'cradle.wasm.map'), 'utf8'));

test('the wasm names its map once, last, beside it', () => {
  const custom = sections(wasm).filter((s) => s.id === 0);
  assert.deepEqual(custom.map((s) => s.name), ['sourceMappingURL']);
  const last = sections(wasm).at(-1);
  assert.equal(last.name, 'sourceMappingURL');
  assert.match(wasm.subarray(last.start, last.end).toString('latin1'), /cradle\.wasm\.map$/);
});

test('every source is named inside the project or the sysroot and is embedded', () => {
  assert.equal(map.sourcesContent.length, map.sources.length);
  for (const [i, source] of map.sources.entries()) {
    assert.ok(!source.startsWith('/') && !source.split('/').includes('..'), source);
    assert.ok(source.startsWith('sysroot/') || fs.existsSync(path.join(root, source)), source);
    assert.equal(typeof map.sourcesContent[i], 'string', `${source} is not embedded`);
  }
  const text = JSON.stringify(map);
  for (const dir of [root, process.env.HOME].filter(Boolean)) assert.ok(!text.includes(dir), `the map names ${dir}`);
});

test('a function of the game begins in its own file', () => {
  const found = segments(map.mappings).find((s) => map.names[s[4]] === 'cradle::HelloWorld::onTouchBegan(engine::Touch const&)');
  assert.ok(found, 'the title screen\'s touch handler is not in the map');
  assert.equal(map.sources[found[1]], 'game/screens/hello_world.cpp');
  const lines = map.sourcesContent[found[1]].split('\n');
  const defined = lines.findIndex((l) => l.includes('HelloWorld::onTouchBegan('));
  assert.ok(found[2] >= defined && found[2] < defined + 5, `line ${found[2] + 1}, defined on ${defined + 1}`);
});

test('two links of the same package give the same loader, another package another', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cradle-ids-'));
  try {
    const loader = (uuid) => `loadPackage({"files":[],"package_uuid":"${uuid}"})`;
    const settled = (uuid, data) => {
      fs.writeFileSync(path.join(dir, 'cradle-de.data'), data);
      fs.writeFileSync(path.join(dir, 'cradle-de.js'), loader(uuid));
      settlePackageIds(dir);
      return fs.readFileSync(path.join(dir, 'cradle-de.js'), 'utf8');
    };
    const first = settled('2fa65bb5-8c6a-4982-96f2-3adce713d414', 'pictures');
    assert.equal(settled('6eb9c1c5-3096-420d-b9aa-c51f2984b68f', 'pictures'), first);
    assert.notEqual(settled('6eb9c1c5-3096-420d-b9aa-c51f2984b68f', 'other pictures'), first);
    assert.match(first, /"package_uuid":"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"/);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
