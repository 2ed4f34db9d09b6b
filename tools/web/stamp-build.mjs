// Stamps a built site with its own content: every file's SHA-256 and size, and the build's
// version (a hash over that list), written into the service worker, so that one build's files
// are cached, checked and replaced together. Also writes NAME.gz beside each compressible
// file for the server to send as it is.
//   node stamp-build.mjs SITE_DIR SW_TEMPLATE
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export const COMPRESSIBLE = /\.(html|js|css|wasm|data|webmanifest|json|svg)$/;

// The site's own files, sorted, by their path within it (the page's words in i18n/ too):
// everything but the service worker, precompressed copies and source maps. A map is fetched
// only by the browser's developer tools, from the server: the game never loads one, so it is
// neither downloaded with the build nor kept offline, and the version need not follow it (it
// is made from the wasm, which is in the list, and the sources).
export function siteFiles(site, dir = '') {
  return fs.readdirSync(path.join(site, dir), { withFileTypes: true })
    .flatMap((e) => {
      const name = dir ? `${dir}/${e.name}` : e.name;
      if (e.isDirectory()) return siteFiles(site, name);
      return e.isFile() && name !== 'sw.js' && !/\.(gz|map)$/.test(name) ? [name] : [];
    })
    .sort();
}

// One language's own files: kept by the service worker only once a page of it asks.
export const LANGUAGE_FILE = /^(cradle-[A-Za-z0-9-]+\.(js|data)|i18n\/manifest\.[A-Za-z0-9-]+\.webmanifest)$/;

// What a first visit does without until the title shows: the scenes' packages after the
// title's (host/web/scenes.cmake), which the page fetches then, and the home screen's big
// icons, which the service worker keeps once the page has every scene (sw.js).
export const LATER_FILE = /^(scene-[a-z0-9]+\.(js|data)|icon-512\.png|icon-maskable-[0-9]+\.png|icon\.svg)$/;

export function buildList(site) {
  const files = {};
  for (const name of siteFiles(site)) {
    const body = fs.readFileSync(path.join(site, name));
    files[name] = { sha256: crypto.createHash('sha256').update(body).digest('hex'), size: body.length };
    if (LANGUAGE_FILE.test(name)) files[name].language = true;
    if (LATER_FILE.test(name)) files[name].later = true;
  }
  const version = crypto.createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
  return { version, files };
}

// emscripten's packager writes a random package_uuid into each package's loader (cradle.js,
// cradle-<code>.js, scene-<name>.js) at every link, so that the same sources would make
// another build, with a new version that every player downloads again. The id is made from
// the package itself.
export function settlePackageIds(site) {
  for (const name of fs.readdirSync(site).filter((n) => /^(cradle(-[A-Za-z0-9-]+)?|scene-[a-z0-9]+)\.js$/.test(n))) {
    const data = path.join(site, name.replace(/\.js$/, '.data'));
    if (!fs.existsSync(data)) continue;
    const hex = crypto.createHash('sha256').update(fs.readFileSync(data)).digest('hex');
    const id = [hex.slice(0, 8), hex.slice(8, 12), hex.slice(12, 16), hex.slice(16, 20), hex.slice(20, 32)].join('-');
    const file = path.join(site, name);
    const text = fs.readFileSync(file, 'utf8');
    const settled = text.replace(/("package_uuid":\s*)"[0-9a-f-]{36}"/g, (_, key) => `${key}"${id}"`);
    if (settled !== text) fs.writeFileSync(file, settled);
  }
}

export function stamp(site, template) {
  settlePackageIds(site);
  const build = buildList(site);
  const source = fs.readFileSync(template, 'utf8');
  const marker = 'var BUILD = null;';
  if (!source.includes(marker)) throw new Error(`${template}: no "${marker}" line to fill in`);
  fs.writeFileSync(path.join(site, 'sw.js'), source.replace(marker, `var BUILD = ${JSON.stringify(build)};`));
  for (const name of [...Object.keys(build.files), 'sw.js'].filter((n) => COMPRESSIBLE.test(n))) {
    const body = fs.readFileSync(path.join(site, name));
    fs.writeFileSync(path.join(site, `${name}.gz`), zlib.gzipSync(body, { level: 9 }));
  }
  return build;
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [site, template] = process.argv.slice(2);
  if (!site || !template) {
    console.error('usage: node stamp-build.mjs SITE_DIR SW_TEMPLATE');
    process.exit(2);
  }
  const build = stamp(site, template);
  console.log(`build ${build.version}: ${Object.keys(build.files).length} files`);
}
