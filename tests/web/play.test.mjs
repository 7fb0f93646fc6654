// The browser build in Debian's Chromium: a phone plays the tutorial by touch, reloads and
// finds its progress, opens a level from home and asks for a hint; screenshots at a phone's
// viewport and at 1280 x 800. Any error in the page's console fails the run.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { root, phone, desktop, pause, start, open, playTutorial } from './browser.mjs';

const shots = process.env.VEROTILE_WEB_SHOTS || path.join(root, 'build/web-shots');
let served, browser;
const errors = [];

before(async () => {
  mkdirSync(shots, { recursive: true });
  served = await start();
  browser = served.browser;
});

after(() => served?.stop());

const shot = (page, name) => page.screenshot({ path: path.join(shots, name) });

test('a phone plays the tutorial by touch, keeps its progress over a reload and asks for a hint in level 1 of 3x3', async () => {
  const page = await open(browser.defaultBrowserContext(), phone, errors);
  await page.goto(served.url, { waitUntil: 'load' });
  await page.waitForLog(/scene "loading" loaded/);
  await shot(page, 'phone-loading.png');
  await page.waitForLog(/scene "beginner" loaded/);
  await pause(2000);
  await shot(page, 'phone-tutorial.png');
  await playTutorial(page);

  // The tutorial's pass was stored: a reload opens home.
  await page.waitForFunction(() => Module.verotile.stored());
  const before = page.log.length;
  page.skipLog();
  await page.reload({ waitUntil: 'load' });
  await page.waitForLog(/scene "(home|beginner)" loaded/);
  assert.ok(page.log.slice(before).some((line) => /scene "home" loaded/.test(line)), 'the reload opened the tutorial again');
  await pause(1000);
  await shot(page, 'phone-home.png');

  // Level 1 of 3x3 from its card's play button, then the hint button.
  await page.touchscreen.tap(phone.width * 0.2, phone.height * 0.463);
  await page.waitForLog(/CreateCurrentGame Finished/);
  await pause(1500);
  await shot(page, 'phone-level.png');
  await page.touchscreen.tap(phone.width * 0.5, phone.height * 0.823);
  await page.waitForLog(/disordered block count/, 10000);
  await pause(2500);
  await shot(page, 'phone-hint.png');
  assert.deepEqual(errors, []);
  // Its data folder is free for the next page of this profile.
  await page.close();
});

test('the same screens at 1280 x 800', async () => {
  const fresh = await browser.createBrowserContext();
  const first = await open(fresh, desktop, errors);
  await first.goto(served.url, { waitUntil: 'load' });
  await first.waitForLog(/scene "loading" loaded/);
  await shot(first, 'desktop-loading.png');
  await first.waitForLog(/CreateCurrentGame Finished/);
  await pause(1500);
  await shot(first, 'desktop-tutorial.png');
  await fresh.close();

  // The default profile has passed the tutorial.
  const page = await open(browser.defaultBrowserContext(), desktop, errors);
  await page.goto(served.url, { waitUntil: 'load' });
  await page.waitForLog(/scene "home" loaded/);
  await pause(1000);
  await shot(page, 'desktop-home.png');
  await page.mouse.click(505, 363);  // the 3x3 card's play button
  await page.waitForLog(/CreateCurrentGame Finished/);
  await pause(1500);
  await shot(page, 'desktop-level.png');
  // Keys come through to the game: the cursor on the board, then the Keys panel.
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('F1');
  await page.waitForLog(/Keys panel opened/, 5000);
  await pause(500);
  await shot(page, 'desktop-keys.png');
  assert.deepEqual(errors, []);
});
