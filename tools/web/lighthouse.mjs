// Serves SITE_DIR, runs Lighthouse's CLI on it with Debian's chromium and sums up the report.
//   node lighthouse.mjs SITE_DIR LIGHTHOUSE_CLI
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from './serve.mjs';

// Allowed to fail, each for its reason in the README.
const DELIBERATE = { 'meta-viewport': 'user-scalable=no: a pinch in play must not zoom the page' };

const [site, cli] = process.argv.slice(2);
const { server, url } = await serve(site);
const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'cradle-lh-')), 'report.json');
// Asynchronously: this process serves the pages Lighthouse asks for meanwhile.
const run = (args) => new Promise((resolve, reject) => {
  spawn(process.execPath, args, { stdio: 'inherit' }).on('exit', (code) =>
    (code === 0 ? resolve() : reject(new Error(`lighthouse exited with ${code}`))));
});
try {
  await run([cli, url, '--quiet', '--output=json', `--output-path=${out}`,
    '--only-categories=best-practices,accessibility', '--throttling-method=provided', '--max-wait-for-load=30000', '--chrome-path=/usr/bin/chromium',
    '--chrome-flags=--headless=new --no-sandbox']);
} finally {
  server.close();
  server.closeAllConnections();
}
const report = JSON.parse(fs.readFileSync(out, 'utf8'));
let failures = 0;
for (const category of Object.values(report.categories)) {
  console.log(`${category.title}: ${Math.round(category.score * 100)}`);
  for (const ref of category.auditRefs) {
    const audit = report.audits[ref.id];
    if (audit.score === null || audit.score === 1) continue;
    if (audit.scoreDisplayMode === 'informative' || audit.scoreDisplayMode === 'manual') continue;
    const why = DELIBERATE[ref.id];
    console.log(`  ${why ? 'deliberate' : 'FAILED'}: ${ref.id}: ${audit.title}${why ? ` (${why})` : ''}`);
    if (!why) failures += 1;
  }
}
process.exit(failures ? 1 : 0);
