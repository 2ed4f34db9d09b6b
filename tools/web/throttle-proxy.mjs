// A slow phone network between the browser and a server, for first-visit figures: a TCP proxy
// that gives every byte a round trip's latency and shares one link's rate among all the
// browser's connections. Chromium's own network emulation (CDP) leaves the service worker's
// fetches at full speed, and a first visit is mostly those; a proxy slows them all.
//   node throttle-proxy.mjs TARGET_PORT [LISTEN_PORT] [--kbit 1600] [--rtt 150]
// How it models the network (the figures of a slow 4G phone, 1.6 Mbit/s and 150 ms):
// - a new connection carries data only after one round trip (the TCP handshake);
// - each piece of data reaches the other side half a round trip after it is sent;
// - each direction is one link of the given rate: pieces queue behind each other, whichever
//   connection they belong to, in pieces of at most 16 KB so that connections interleave.
import net from 'node:net';
import { fileURLToPath } from 'node:url';

const PIECE = 16 * 1024;

// One direction of the link: when each piece, sent now, arrives.
class Link {
  constructor(bitsPerSecond, latencyMs) {
    this.msPerByte = 8000 / bitsPerSecond;
    this.latencyMs = latencyMs;
    this.freeAt = 0;
  }
  arrival(bytes, notBefore) {
    const start = Math.max(performance.now(), this.freeAt, notBefore);
    this.freeAt = start + bytes * this.msPerByte;
    return this.freeAt + this.latencyMs;
  }
}

// Starts the proxy; `bytes.down` counts what has reached the browser so far.
export function throttleProxy({ targetPort, targetHost = '127.0.0.1', port = 0, kbit = 1600, rtt = 150 }) {
  const down = new Link(kbit * 1000, rtt / 2);
  const up = new Link(kbit * 1000, rtt / 2);
  const bytes = { down: 0, up: 0 };
  const sockets = new Set();
  const server = net.createServer((client) => {
    const open = performance.now() + rtt; // the handshake's round trip
    const server = net.connect(targetPort, targetHost);
    sockets.add(client);
    sockets.add(server);
    // Each side's end (or close) reaches the other once its last piece has.
    const pass = (from, to, link, count) => {
      let last = 0;
      from.on('data', (chunk) => {
        for (let at = 0; at < chunk.length; at += PIECE) {
          const piece = chunk.subarray(at, at + PIECE);
          last = link.arrival(piece.length, open - link.latencyMs);
          setTimeout(() => {
            bytes[count] += piece.length;
            if (!to.destroyed) to.write(piece);
          }, Math.max(0, last - performance.now()));
        }
      });
      let ended = false;
      const end = () => {
        if (ended) return;
        ended = true;
        setTimeout(() => to.end(), Math.max(0, last - performance.now()));
      };
      from.on('end', end);
      from.on('close', end);
    };
    pass(client, server, up, 'up');
    pass(server, client, down, 'down');
    const close = () => {
      client.destroy();
      server.destroy();
    };
    client.on('error', close);
    server.on('error', close);
    for (const s of [client, server]) s.on('close', () => sockets.delete(s));
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({
        server,
        port: server.address().port,
        bytes,
        close() {
          for (const s of sockets) s.destroy();
          server.close();
        },
      });
    });
  });
}

// Takes `--name N` out of the command line `args`: N, or `fallback` when it is not there.
export function numberOption(args, name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args.splice(i, 2)[1]) : fallback;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => numberOption(args, name, fallback);
  const kbit = option('--kbit', 1600);
  const rtt = option('--rtt', 150);
  const [targetPort, port] = args.map(Number);
  if (!targetPort) {
    console.error('usage: node throttle-proxy.mjs TARGET_PORT [LISTEN_PORT] [--kbit 1600] [--rtt 150]');
    process.exit(2);
  }
  const proxy = await throttleProxy({ targetPort, port: port || 0, kbit, rtt });
  console.log(`http://127.0.0.1:${proxy.port}/ reaches port ${targetPort} at ${kbit} kbit/s, ${rtt} ms round trips`);
}
