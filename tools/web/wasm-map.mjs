// Writes the source map of the shipped cradle.wasm, so that the browser's developer tools (and
// Lighthouse) know its sources. emscripten's own map (-gsource-map) would also keep the function
// names and the unminified script in what players download; this one maps the optimised wasm
// as it is shipped: each function's first instruction to the line where that function begins,
// found by its name (the link's symbol map) in a twin link at -O0 that carries emscripten's map
// of every instruction. Sources are named by their path in the project, the compiler's headers
// as sysroot/..., and embedded, so the map needs nothing else; any other path (a library built
// elsewhere) is left out rather than shipped.
// The wasm gets a sourceMappingURL section naming the map beside it (replaced, not added twice).
//   node wasm-map.mjs WASM SYMBOLS TWIN_WASM TWIN_MAP PROJECT_DIR
import fs from 'node:fs';
import path from 'node:path';

function readLeb(buf, at) {
  let value = 0;
  let shift = 0;
  for (;;) {
    const byte = buf[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
    if (!(byte & 0x80)) return [value, at];
  }
}

function leb(n) {
  const out = [];
  do {
    let byte = n % 128;
    n = Math.floor(n / 128);
    if (n) byte |= 0x80;
    out.push(byte);
  } while (n);
  return Buffer.from(out);
}

function readName(buf, at) {
  const [length, start] = readLeb(buf, at);
  return [buf.toString('utf8', start, start + length), start + length];
}

// The module's sections: { id, name (custom sections), start and end of the payload }.
export function sections(buf) {
  if (buf.readUInt32BE(0) !== 0x0061736d) throw new Error('not a wasm module');
  const out = [];
  for (let at = 8; at < buf.length;) {
    const id = buf[at];
    const [size, start] = readLeb(buf, at + 1);
    const section = { id, begin: at, start, end: start + size };
    if (id === 0) section.name = readName(buf, start)[0];
    out.push(section);
    at = start + size;
  }
  return out;
}

function importedFunctions(buf, all) {
  const imports = all.find((s) => s.id === 2);
  if (!imports) return 0;
  let [count, at] = readLeb(buf, imports.start);
  let functions = 0;
  const limits = (p) => { const flags = buf[p]; p = readLeb(buf, p + 1)[1]; return flags & 1 ? readLeb(buf, p)[1] : p; };
  while (count--) {
    at = readName(buf, readName(buf, at)[1])[1];
    const kind = buf[at++];
    if (kind === 0) { functions += 1; at = readLeb(buf, at)[1]; }
    else if (kind === 1) at = limits(at + 1);
    else if (kind === 2) at = limits(at);
    else if (kind === 3) at += 2;
    else throw new Error(`import of unknown kind ${kind}`);
  }
  return functions;
}

// Every defined function by its index: where its first instruction is and where it ends.
export function functionBodies(buf) {
  const all = sections(buf);
  const code = all.find((s) => s.id === 10);
  const first = importedFunctions(buf, all);
  const out = [];
  let [count, at] = readLeb(buf, code.start);
  for (let i = 0; i < count; i++) {
    const [size, body] = readLeb(buf, at);
    let [groups, p] = readLeb(buf, body);
    while (groups--) p = readLeb(buf, p)[1] + 1; // a count of locals and their type
    out.push({ index: first + i, first: p, end: body + size });
    at = body + size;
  }
  return out;
}

// Function names of the "name" section, by index.
function nameSection(buf) {
  const names = new Map();
  const section = sections(buf).find((s) => s.id === 0 && s.name === 'name');
  if (!section) throw new Error('the twin wasm has no name section');
  for (let at = readName(buf, section.start)[1]; at < section.end;) {
    const id = buf[at];
    const [size, start] = readLeb(buf, at + 1);
    if (id === 1) {
      let [count, p] = readLeb(buf, start);
      while (count--) {
        let index;
        let name;
        [index, p] = readLeb(buf, p);
        [name, p] = readName(buf, p);
        names.set(index, name);
      }
    }
    at = start + size;
  }
  return names;
}

// binaryen writes some characters of a name as \xx in its symbol map.
const plain = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));

const B64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';

function vlq(n) {
  let v = n < 0 ? (-n << 1) | 1 : n << 1;
  let out = '';
  do {
    let digit = v & 31;
    v >>>= 5;
    if (v) digit |= 32;
    out += B64[digit];
  } while (v);
  return out;
}

// A wasm map's segments, each [offset, source, line, column, name] (0-based, as the format
// counts; the name as the last one that had one).
export function segments(mappings) {
  const out = [];
  const state = [0, 0, 0, 0, 0];
  for (const segment of mappings.split(',')) {
    if (!segment) continue;
    const fields = [];
    let value = 0;
    let shift = 0;
    for (const ch of segment) {
      const digit = B64.indexOf(ch);
      value += (digit & 31) << shift;
      shift += 5;
      if (!(digit & 32)) {
        fields.push(value & 1 ? -(value >>> 1) : value >>> 1);
        value = 0;
        shift = 0;
      }
    }
    fields.forEach((d, i) => { state[i] += d; });
    if (fields.length >= 4) out.push([...state]);
  }
  return out;
}

// Where each function of the twin begins, by name: { source path, line, column }.
function twinStarts(twinWasm, twinMapFile) {
  const map = JSON.parse(fs.readFileSync(twinMapFile, 'utf8'));
  const names = nameSection(twinWasm);
  const found = segments(map.mappings);
  const dir = path.dirname(path.resolve(twinMapFile));
  const starts = new Map();
  const library = map.sources.map((s) => s.includes('/sysroot/'));
  let s = 0;
  for (const body of functionBodies(twinWasm)) {
    while (s < found.length && found[s][0] < body.first) s++;
    let e = s;
    while (e < found.length && found[e][0] < body.end) e++;
    const name = names.get(body.index);
    if (e === s || name === undefined) continue;
    // The objects are optimised, so a function may begin with a library call inlined into it:
    // the first line of code of our own tells where it is.
    const own = found.slice(s, e).find((f) => !library[f[1]]) || found[s];
    const [, source, line, column] = own;
    starts.set(plain(name), { file: path.resolve(dir, map.sources[source]), line, column });
  }
  return starts;
}

// The name a source goes by in the map, or null to leave it out: paths that name no file here
// (the C library's, relative to where it was built) too.
function sourceName(file, project) {
  if (!fs.existsSync(file)) return null;
  const posix = file.split(path.sep).join('/');
  const sysroot = posix.lastIndexOf('/sysroot/');
  if (sysroot >= 0) return posix.slice(sysroot + 1);
  const rel = path.relative(project, file);
  if (rel && !rel.startsWith('..') && !path.isAbsolute(rel)) return rel.split(path.sep).join('/');
  return null;
}

export function buildMap(wasm, symbolsText, twinWasm, twinMapFile, project) {
  const starts = twinStarts(twinWasm, twinMapFile);
  const symbols = new Map();
  for (const line of symbolsText.split('\n')) {
    const colon = line.indexOf(':');
    if (colon > 0) symbols.set(Number(line.slice(0, colon)), plain(line.slice(colon + 1)));
  }
  const sources = [];
  const sourcesContent = [];
  const sourceIndex = new Map();
  const names = [];
  const mappings = [];
  const last = [0, 0, 0, 0, 0];
  for (const body of functionBodies(wasm)) {
    const name = symbols.get(body.index);
    if (name === undefined) continue;
    // binaryen names the parts it splits off a function after it: byn-split-outlined-A$name.
    const start = starts.get(name) || starts.get(name.slice(name.lastIndexOf('$') + 1));
    const source = start && sourceName(start.file, project);
    if (!source) continue;
    if (!sourceIndex.has(source)) {
      sourceIndex.set(source, sources.length);
      sources.push(source);
      sourcesContent.push(fs.readFileSync(start.file, 'utf8'));
    }
    names.push(name);
    const fields = [body.first, sourceIndex.get(source), start.line, start.column, names.length - 1];
    mappings.push(fields.map((v, i) => vlq(v - last[i])).join(''));
    fields.forEach((v, i) => { last[i] = v; });
  }
  return { version: 3, file: 'cradle.wasm', sources, sourcesContent, names, mappings: mappings.join(',') };
}

// The module with its sourceMappingURL section set to `url` (any earlier one taken out).
export function withMapUrl(wasm, url) {
  const kept = sections(wasm).filter((s) => !(s.id === 0 && s.name === 'sourceMappingURL'));
  const parts = [wasm.subarray(0, 8), ...kept.map((s) => wasm.subarray(s.begin, s.end))];
  const name = Buffer.from('sourceMappingURL');
  const value = Buffer.from(url);
  const payload = Buffer.concat([leb(name.length), name, leb(value.length), value]);
  return Buffer.concat([...parts, Buffer.from([0]), leb(payload.length), payload]);
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [wasmFile, symbolsFile, twinWasmFile, twinMapFile, project] = process.argv.slice(2);
  if (!project) {
    console.error('usage: node wasm-map.mjs WASM SYMBOLS TWIN_WASM TWIN_MAP PROJECT_DIR');
    process.exit(2);
  }
  const wasm = fs.readFileSync(wasmFile);
  const map = buildMap(wasm, fs.readFileSync(symbolsFile, 'utf8'), fs.readFileSync(twinWasmFile),
                       twinMapFile, path.resolve(project));
  fs.writeFileSync(`${wasmFile}.map`, JSON.stringify(map));
  fs.writeFileSync(wasmFile, withMapUrl(wasm, `${path.basename(wasmFile)}.map`));
}
