// A first visit starts on what the tutorial shows; the thumbnails, the campaign's pictures and
// the music come behind it. Held back here: the tutorial still plays, home waits for the
// thumbnails, and a level whose picture has not come says so and shows it once it has.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { root, phone, pause, start, open, playTutorial, playNextLevelOf3x3 } from './browser.mjs';

const shots = process.env.VEROTILE_WEB_SHOTS || path.join(root, 'build/web-shots');
let served;

before(async () => { served = await start(); });
after(() => served?.stop());

test('the tutorial plays before the rest of the content, and a level waits for its picture', async () => {
  const errors = [];
  const page = await open(await served.browser.createBrowserContext(), phone, errors);
  // The later parts' requests, held until let go: name -> request.
  const held = new Map();
  const holding = new Set(['small', 'large', 'music']);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const found = /^\/(\w+)\.[0-9a-f]{12}\.bundle$/.exec(new URL(request.url()).pathname);
    if (found && holding.has(found[1])) held.set(found[1], request);
    else request.continue();
  });
  const letGo = (name) => {
    holding.delete(name);
    held.get(name)?.continue();
    held.delete(name);
  };

  await page.goto(served.url, { waitUntil: 'load' });
  await playTutorial(page, /scene "loading" loaded/);
  // Home lists the levels by their thumbnails: it waits on the loading screen for them.
  await pause(1000);
  assert.ok(!page.log.some((line) => /scene "home" loaded/.test(line)), 'home opened without its thumbnails');
  assert.deepEqual([...held.keys()], ['small']);
  letGo('small');
  await page.waitForLog(/scene "home" loaded/);

  await pause(1000);
  const opened = page.log.length;
  await playNextLevelOf3x3(page);
  await page.waitForLog(/level picture 2 is on its way/);
  await pause(1000);
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, 'phone-picture-wait.png') });
  assert.ok(!page.log.slice(opened).some((line) => /CreateCurrentGame Finished/.test(line)), 'a board without its picture');
  page.skipLog();
  letGo('large');
  await page.waitForLog(/level picture 2 arrived/);
  await page.waitForLog(/CreateCurrentGame Finished/);
  letGo('music');
  assert.deepEqual(errors, []);
});
