// Serves a built site (on 127.0.0.1 unless given another address) with the types browsers
// insist on (application/wasm for streaming compilation), gzip (the build's NAME.gz copies,
// else compressed once and kept) and ETags, so a browser revalidates instead of downloading
// again. Only GET and HEAD; a path that does not decode is 400, one that leads outside the
// site 403, one too long to be a file 414 (the whole path) or 404 (one name), and none of
// them stops it. `node serve.mjs DIR [PORT [HOST]]` prints the address; tests import serve().
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.map': 'application/json',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.data', '.svg', '.webmanifest', '.json', '.map']);

// The longest path asked for, as sent, and the longest name of one of its segments once
// decoded (the file systems' own limit, in bytes): past them no file can answer.
export const MAX_PATH_CHARS = 2048;
export const MAX_SEGMENT_BYTES = 255;
// What the file system says of a name that names no file it could serve.
const NO_SUCH_FILE = new Set(['ENAMETOOLONG', 'ENOTDIR', 'ELOOP', 'ENOENT']);
// How much of a path a log line shows.
const LOGGED_PATH_CHARS = 200;

// A path for the log: whole when short, else its start and its length.
export function loggedPath(rawPath) {
  if (rawPath.length <= LOGGED_PATH_CHARS) return rawPath;
  return `${rawPath.slice(0, LOGGED_PATH_CHARS)}... (${rawPath.length} characters)`;
}

// The file a URL path names inside `base`, compared by whole path segments; or an HTTP status
// when there is none: 400 for a path that does not decode, 403 for one that leaves the site,
// 414 for a path past MAX_PATH_CHARS and 404 for a name past MAX_SEGMENT_BYTES.
export function resolvePath(base, rawPath) {
  if (rawPath.length > MAX_PATH_CHARS) return { status: 414 };
  let decoded;
  try {
    decoded = decodeURIComponent(rawPath);
  } catch {
    return { status: 400 };
  }
  if (decoded.includes('\0') || !decoded.startsWith('/')) return { status: 400 };
  if (decoded.split('/').some((name) => Buffer.byteLength(name) > MAX_SEGMENT_BYTES)) {
    return { status: 404 };
  }
  const file = path.resolve(base, `.${decoded}`);
  const rel = path.relative(base, file);
  if (rel === '..' || rel.startsWith(`..${path.sep}`) || path.isAbsolute(rel)) return { status: 403 };
  return { file, directory: decoded.endsWith('/') };
}

// Bodies kept by file, size and time: the raw bytes' ETag and the gzip copy made on demand.
class Bodies {
  constructor() { this.kept = new Map(); }
  get(file, stat) {
    const key = `${file}:${stat.size}:${stat.mtimeMs}`;
    let entry = this.kept.get(file);
    if (!entry || entry.key !== key) {
      const raw = fs.readFileSync(file);
      entry = { key, raw, etag: `"${crypto.createHash('sha256').update(raw).digest('base64url').slice(0, 27)}"` };
      this.kept.set(file, entry);
    }
    return entry;
  }
  gzip(file, entry) {
    if (!entry.gz) {
      // The build's own copy when it is at least as new as the file, else made here.
      const pre = `${file}.gz`;
      const stat = fs.statSync(pre, { throwIfNoEntry: false });
      const fresh = stat && stat.mtimeMs >= fs.statSync(file).mtimeMs;
      entry.gz = fresh ? fs.readFileSync(pre) : zlib.gzipSync(entry.raw, { level: 6 });
    }
    return entry.gz;
  }
}

// Options for tests: `counts` (requests by path), `stalled()`: while it is true every
// request is accepted and never answered, as on a network that hangs, and `held(path)`: a
// promise to answer that path only once it settles (one file late), or nothing.
export function serve(root, port = 0, { stalled = () => false, held = () => null, host = '127.0.0.1' } = {}) {
  const site = { base: fs.realpathSync(path.resolve(root)) };
  const bodies = new Bodies();
  const counts = new Map();
  const server = http.createServer((req, res) => {
    const rawPath = (req.url || '/').split(/[?#]/)[0];
    // Counted only within the limit: a stream of long paths must not grow the table.
    if (rawPath.length <= MAX_PATH_CHARS) counts.set(rawPath, (counts.get(rawPath) || 0) + 1);
    if (stalled()) return; // the connection stays open and silent
    const hold = held(rawPath);
    if (hold) {
      hold.then(() => answer(req, res, rawPath));
      return;
    }
    answer(req, res, rawPath);
  });
  function answer(req, res, rawPath) {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const target = resolvePath(site.base, rawPath);
    if (target.status) {
      res.writeHead(target.status).end();
      return;
    }
    try {
      send(req, res, site.base, target, bodies);
    } catch (e) {
      // A name no file can have is the client's; anything else is the server's, logged with
      // the path once and cut short (a file system's error names it again in its message).
      const missing = NO_SUCH_FILE.has(e.code);
      if (!missing) console.error(`serve: ${loggedPath(rawPath)}: ${e.code || loggedPath(String(e.message))}`);
      if (!res.headersSent) res.writeHead(missing ? 404 : 500);
      res.end();
    }
  }
  // A request line node cannot parse is the client's fault; the server goes on.
  server.on('clientError', (err, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      resolve({
        server,
        url: `http://${host.includes(':') ? `[${host}]` : host}:${server.address().port}/`,
        counts,
        // Serves another build from now on (tests of updates).
        setRoot(dir) { site.base = fs.realpathSync(path.resolve(dir)); },
      });
    });
  });
}

function send(req, res, base, target, bodies) {
  let file = target.file;
  let stat = fs.statSync(file, { throwIfNoEntry: false });
  if (stat && stat.isDirectory()) {
    file = path.join(file, 'index.html');
    stat = fs.statSync(file, { throwIfNoEntry: false });
  }
  // A link inside the site may still point out of it.
  const real = stat && stat.isFile() ? fs.realpathSync(file) : null;
  if (real && path.relative(base, real).split(path.sep)[0] === '..') {
    res.writeHead(403).end();
    return;
  }
  if (!real) {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found');
    return;
  }
  const entry = bodies.get(real, stat);
  const ext = path.extname(file);
  const gzip = COMPRESSIBLE.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  const etag = gzip ? `${entry.etag.slice(0, -1)}-gz"` : entry.etag;
  const headers = {
    'Content-Type': TYPES[ext] || 'application/octet-stream',
    'Cache-Control': 'no-cache', // always asked again, mostly answered with 304
    ETag: etag,
    Vary: 'Accept-Encoding',
  };
  const match = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim());
  if (match.includes(etag) || match.includes('*')) {
    res.writeHead(304, headers).end();
    return;
  }
  const body = gzip ? bodies.gzip(real, entry) : entry.raw;
  if (gzip) headers['Content-Encoding'] = 'gzip';
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, port, host] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve.mjs SITE_DIR [PORT [HOST]]');
    process.exit(2);
  }
  const { url } = await serve(dir, Number(port || 8080), { host: host || '127.0.0.1' });
  console.log(`Cradle is served at ${url} (Ctrl-C stops)`);
}
