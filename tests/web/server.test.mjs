// The project's server: validators on every file and its brotli and gzip twins, so a return
// visit is answered "not modified"; a year's caching for names with a content hash, none for others.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gzipSync } from 'node:zlib';
import { serve } from './browser.mjs';

let folder, served;

before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'verotile-site-'));
  for (const [name, text] of [['index.html', '<!doctype html>'], ['verotile.0123456789ab.wasm', 'module'],
                              ['icon.png', 'picture']]) {
    writeFileSync(path.join(folder, name), text);
    if (!name.endsWith('.png')) writeFileSync(path.join(folder, name + '.gz'), gzipSync(text));
  }
  writeFileSync(path.join(folder, 'verotile.0123456789ab.wasm.br'), brotliCompressSync('module'));
  served = await serve(folder);
});

after(() => {
  served?.server.kill();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

const cases = [
  { path: '', encoding: 'gzip', cache: /^no-cache$/ },
  { path: 'index.html', encoding: 'identity', cache: /^no-cache$/ },
  { path: 'index.html', encoding: 'gzip, deflate, br', cache: /^no-cache$/ },
  { path: 'verotile.0123456789ab.wasm', encoding: 'gzip', cache: /max-age=31536000.*immutable/ },
  { path: 'verotile.0123456789ab.wasm', encoding: 'gzip, deflate, br', cache: /max-age=31536000.*immutable/ },
  { path: 'verotile.0123456789ab.wasm', encoding: 'identity', cache: /max-age=31536000.*immutable/ },
  { path: 'icon.png', encoding: 'gzip', cache: /^no-cache$/ },
];

test('each file and twin has validators that answer a repeated request with 304', async () => {
  for (const { path: name, encoding, cache } of cases) {
    const what = `${name || '/'} (${encoding})`;
    const headers = { 'Accept-Encoding': encoding };
    const first = await fetch(served.url + name, { headers });
    await first.arrayBuffer();
    assert.equal(first.status, 200, what);
    assert.match(first.headers.get('cache-control'), cache, what);
    const tag = first.headers.get('etag'), modified = first.headers.get('last-modified');
    assert.ok(tag && modified, `${what}: no validators`);
    for (const validator of [{ 'If-None-Match': tag }, { 'If-Modified-Since': modified }]) {
      const again = await fetch(served.url + name, { headers: { ...headers, ...validator } });
      assert.equal(again.status, 304, `${what} ${Object.keys(validator)[0]}`);
      assert.equal(again.headers.get('etag'), tag, what);
    }
  }
  // A twin's validator is not the plain file's: a cache never answers one with the other.
  const tags = await Promise.all(['gzip', 'identity'].map(async (encoding) =>
    (await fetch(served.url + 'index.html', { headers: { 'Accept-Encoding': encoding } })).headers.get('etag')));
  assert.notEqual(tags[0], tags[1]);
  const changed = await fetch(served.url + 'index.html', { headers: { 'If-None-Match': '"old"' } });
  assert.equal(changed.status, 200);
});

test('a browser that takes brotli gets the brotli twin where there is one, else the gzip one', async () => {
  const http = await import('node:http');
  // Node's fetch would undo the encoding; the raw answer shows what was sent.
  const raw = (name) => new Promise((resolve, reject) => {
    http.get(served.url + name, { headers: { 'Accept-Encoding': 'gzip, deflate, br' } }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
  const wasm = await raw('verotile.0123456789ab.wasm');
  assert.equal(wasm.headers['content-encoding'], 'br');
  assert.equal(brotliDecompressSync(wasm.body).toString(), 'module');
  assert.match(wasm.headers['etag'], /-br"$/);
  assert.equal((await raw('index.html')).headers['content-encoding'], 'gzip');
});
