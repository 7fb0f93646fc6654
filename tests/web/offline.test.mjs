// After one visit the game starts with the server gone, as an installed app would without a
// network, and plays a campaign level: the service worker keeps this build whole, the content
// fetched after the start included, in one cache named by the build.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { site, phone, pause, start, open, playTutorial, playNextLevelOf3x3 } from './browser.mjs';

let served;

before(async () => { served = await start(); });
after(() => served?.stop());

test('after one visit the game starts with no server, from one cache of this build, and plays a level', async () => {
  const errors = [];
  const page = await open(served.browser.defaultBrowserContext(), phone, errors);
  await page.goto(served.url, { waitUntil: 'load' });
  await page.waitForLog(/scene "beginner" loaded/);
  await page.evaluate(() => navigator.serviceWorker.ready);

  // The cache holds every file of the build, and nothing of another.
  const build = /verotile-[0-9a-f]{12}/.exec(readFileSync(path.join(site, 'sw.js'), 'utf8'))[0];
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const files = names.length === 1 ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return { names, files };
  });
  assert.deepEqual(kept.names, [build]);
  const parts = readdirSync(site).filter((name) => /^verotile\.[0-9a-f]{12}\.(js|wasm|data)$/.test(name));
  assert.equal(parts.length, 3);
  const content = readdirSync(site).filter((name) => /^\w+\.[0-9a-f]{12}\.bundle$/.test(name));
  assert.ok(content.length >= 8, String(content));
  for (const name of ['/', '/index.html', '/manifest.webmanifest', '/icon.png', ...[...parts, ...content].map((p) => '/' + p)]) {
    assert.ok(kept.files.includes(name), `${name} is not kept`);
  }

  served.server.kill();
  await new Promise((resolve) => served.server.once('exit', resolve));
  page.skipLog();
  await page.reload({ waitUntil: 'load' });
  await page.waitForLog(/scene "beginner" loaded/);
  await playTutorial(page);
  await pause(1000);
  // Level 2: its picture is one the first visit fetched after the start.
  await playNextLevelOf3x3(page);
  await page.waitForLog(/CreateCurrentGame Finished/);
  assert.ok(!page.log.some((line) => /level picture \d+ is on its way/.test(line)), 'a picture was not there offline');
  assert.deepEqual(errors, []);
});
