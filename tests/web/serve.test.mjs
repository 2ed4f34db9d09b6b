// The local server against hostile requests: each path of the table gets its status and the
// server keeps answering; what it serves is compressed and revalidated.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from '../../tools/web/serve.mjs';

let dir, server, port;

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
