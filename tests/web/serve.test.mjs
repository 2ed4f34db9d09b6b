// The local server against hostile requests: each path of the table gets its status and the
// server keeps answering; what it serves is compressed and revalidated.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { MAX_PATH_CHARS, MAX_SEGMENT_BYTES, serve } from '../../tools/web/serve.mjs';

let dir, server, port;
const LONG_NAME = 'n'.repeat(MAX_SEGMENT_BYTES);
const DEEP = Array(6).fill(LONG_NAME).join('/');

before(async () => {
  // site/ beside site-private/, whose name begins with the site's: a prefix check lets it out.
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cradle-serve-'));
  fs.mkdirSync(path.join(dir, 'site/sub'), { recursive: true });
  fs.mkdirSync(path.join(dir, 'site-private'));
  fs.writeFileSync(path.join(dir, 'site/index.html'), '<p>home</p>'.repeat(100));
  fs.writeFileSync(path.join(dir, 'site/sub/index.html'), 'sub');
  fs.writeFileSync(path.join(dir, 'site/page.js'), 'var x = 1;\n'.repeat(200));
  fs.writeFileSync(path.join(dir, 'site/icon.png'), 'png');
  fs.writeFileSync(path.join(dir, 'site-private/x.txt'), 'secret');
  fs.symlinkSync('../site-private', path.join(dir, 'site/out'));
  fs.symlinkSync('loop', path.join(dir, 'site/loop'));
  // A file the server cannot send (past what node reads at once), deep under long names, and
  // sparse: it costs no disk.
  fs.mkdirSync(path.join(dir, 'site', DEEP), { recursive: true });
  fs.writeFileSync(path.join(dir, 'site', DEEP, 'huge.data'), '');
  fs.truncateSync(path.join(dir, 'site', DEEP, 'huge.data'), 3 * 2 ** 30);
  ({ server } = await serve(path.join(dir, 'site')));
  port = server.address().port;
});

after(() => {
  server.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

// One request exactly as written (no client-side clean-up): its status line and body.
function raw(requestLine, headers = '') {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    let data = '';
    socket.on('data', (chunk) => { data += chunk.toString('latin1'); });
    socket.on('end', () => {
      const status = Number((/^HTTP\/1\.1 (\d{3})/.exec(data) || [])[1]);
      resolve({ status, body: data.split('\r\n\r\n').slice(1).join('\r\n\r\n'), head: data.split('\r\n\r\n')[0] });
    });
    socket.on('error', reject);
    socket.end(`${requestLine} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n${headers}\r\n`);
  });
}

const HOSTILE = [
  ['GET /', 200],
  ['GET /index.html', 200],
  ['GET /sub/', 200],
  ['GET /sub', 200],
  ['GET /page.js?v=1', 200],
  ['GET /missing.js', 404],
  ['GET /%E0%A4%A', 400], // a truncated UTF-8 escape
  ['GET /%', 400],
  ['GET /index.html%00.png', 400],
  ['GET /..%2fsite-private/x.txt', 403],
  ['GET /../site-private/x.txt', 403],
  ['GET /%2e%2e/site-private/x.txt', 403],
  ['GET /sub/..%2f..%2fsite-private/x.txt', 403],
  ['GET /%2e%2e%2f%2e%2e%2f%2e%2e%2fetc/passwd', 403],
  ['GET /out/x.txt', 403], // a link in the site that points out of it
  ['GET //etc/passwd', 404], // stays inside: the site's own etc/
  ['GET /sub/../index.html', 200],
  ['GET /..\\..\\site-private\\x.txt', 404], // a backslash is a name's character here
  ['GET http://evil/x', 400],
  ['POST /index.html', 405],
  ['PUT /index.html', 405],
  ['DELETE /index.html', 405],
  ['OPTIONS /', 405],
  ['GET /\u0000', 400], // not even a valid request line
];

test('every hostile path gets its status and the server keeps running', async () => {
  for (const [line, status] of HOSTILE) {
    const reply = await raw(line);
    assert.equal(reply.status, status, line);
    assert.ok(!reply.body.includes('secret'), `${line} leaked the sibling folder`);
    assert.equal((await raw('GET /sub/')).status, 200, `the server stopped after ${line}`);
  }
});

test('HEAD answers as GET without the body', async () => {
  const reply = await raw('HEAD /page.js');
  assert.equal(reply.status, 200);
  assert.equal(reply.body, '');
  assert.match(reply.head, /content-length: 2200/i);
});

test('compressible files go out gzipped with an ETag that revalidates to 304', async () => {
  const url = `http://127.0.0.1:${port}/page.js`;
  const first = await fetch(url, { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(first.headers.get('content-encoding'), 'gzip');
  assert.equal(await first.text(), 'var x = 1;\n'.repeat(200)); // fetch gunzips
  const etag = first.headers.get('etag');
  assert.ok(etag);
  const again = await fetch(url, { headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': etag } });
  assert.equal(again.status, 304);
  // Without gzip: the plain bytes, under another tag.
  const plain = await raw('GET /page.js');
  assert.doesNotMatch(plain.head, /content-encoding/i);
  assert.doesNotMatch(plain.head, new RegExp(etag.replace(/"/g, '')));
  const gz = await raw('GET /page.js', 'Accept-Encoding: gzip\r\n');
  assert.equal(zlib.gunzipSync(Buffer.from(gz.body, 'latin1')).toString(), 'var x = 1;\n'.repeat(200));
  // Pictures are compressed already and go as they are.
  assert.doesNotMatch((await raw('GET /icon.png', 'Accept-Encoding: gzip\r\n')).head, /content-encoding/i);
});

test('a changed file gets a new ETag', async () => {
  const file = path.join(dir, 'site/sub/index.html');
  const before = (await raw('GET /sub/')).head.match(/etag: (.*)/i)[1];
  fs.writeFileSync(file, 'changed');
  fs.utimesSync(file, new Date(), new Date(Date.now() + 5000));
  const reply = await raw('GET /sub/');
  assert.equal(reply.body, 'changed');
  assert.notEqual(reply.head.match(/etag: (.*)/i)[1], before);
});

// Paths far longer than any file's: each gets its status, never 500, and nothing is logged.
const LONG = [
  [`GET /${'a'.repeat(300)}`, 404], // one name past what a file system holds
  [`GET /${'%C3%A9'.repeat(128)}`, 404], // 128 characters, 256 bytes once decoded
  [`GET /${'%C3%A9'.repeat(127)}`, 404], // 254 bytes: a name that could be, and is not, there
  [`GET /${'a/'.repeat(MAX_PATH_CHARS / 2 - 1)}x`, 404], // just within the length
  [`GET /${'a/'.repeat(MAX_PATH_CHARS / 2)}x`, 414],
  [`GET /${'x'.repeat(8 << 10)}`, 414], // 8 KB
  [`GET /${'a/'.repeat(4 << 10)}`, 414],
  [`GET /${LONG_NAME}/../index.html`, 200], // long names that lead back in are still names
  ['GET /index.html/x', 404], // a file taken for a folder
  ['GET /loop', 404], // a link to itself
  ['GET /loop/x', 404],
];

// What the server writes to its log while `run` runs.
async function logged(run) {
  const lines = [];
  const original = console.error;
  console.error = (...args) => lines.push(args.join(' '));
  try {
    await run();
  } finally {
    console.error = original;
  }
  return lines;
}

test('a path or a name too long for any file gets 414 or 404, never 500', async () => {
  const lines = await logged(async () => {
    for (const [line, status] of LONG) {
      const reply = await raw(line);
      assert.equal(reply.status, status, `${line.slice(0, 80)}... (${line.length})`);
      assert.equal((await raw('GET /sub/')).status, 200, 'the server stopped');
    }
  });
  assert.deepEqual(lines, []);
});

test("a fault of the server's is logged once a request, its path cut short", async () => {
  const asked = `/${DEEP}/huge.data`;
  assert.ok(asked.length < MAX_PATH_CHARS);
  const lines = await logged(async () => assert.equal((await raw(`GET ${asked}`)).status, 500));
  assert.equal(lines.length, 1, lines.join('\n'));
  assert.ok(lines[0].length < 300, lines[0]);
  assert.match(lines[0], new RegExp(`^serve: /n+\\.\\.\\. \\(${asked.length} characters\\): `));
  assert.equal((await raw('GET /sub/')).status, 200, 'the server stopped');
});
