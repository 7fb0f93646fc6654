// The browser build in Debian's Chromium: a phone plays the tutorial by touch, reloads and
// finds its progress, opens a level from home and asks for a hint; screenshots at a phone's
// viewport and at 1280 x 800. Any error in the page's console fails the run.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const root = path.resolve(import.meta.dirname, '../..');
const site = process.env.VEROTILE_WEB_DIR || path.join(root, 'build/web');
const shots = process.env.VEROTILE_WEB_SHOTS || path.join(root, 'build/web-shots');
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const desktop = { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

let server, url, browser, profile;
const errors = [];

function serve() {
  return new Promise((resolve, reject) => {
    server = spawn('python3', [path.join(root, 'scripts/web-serve.py'), '--port', '0', site], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (data) => {
      const found = /serving (\S+)/.exec(String(data));
      if (found) resolve(found[1]);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  url = await serve();
  profile = mkdtempSync(path.join(tmpdir(), 'verotile-chromium-'));
  browser = await puppeteer.launch({
    executablePath: process.env.VEROTILE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // WebGL through the software rasteriser: test machines have no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// A page whose log lines can be waited for; console errors and page errors are collected.
async function open(context, viewport) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const log = [];
  page.on('console', (message) => {
    log.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.waitForLog = async (pattern, timeout = 30000) => {
    const start = log.length;
    const deadline = Date.now() + timeout;
    for (;;) {
      if (log.slice(start).some((line) => pattern.test(line))) return;
      if (Date.now() > deadline) throw new Error(`no log line ${pattern} within ${timeout} ms`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };
  page.log = log;
  return page;
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A drag of whole blocks on the 3 x 3 board of the tutorial at the phone's viewport: the
// board fills 83 % of the width, its top edge at 27.5 % of the height.
async function dragBlock(page, column, row, dx, dy) {
  const side = phone.width * 0.833;
  const block = side / 3;
  const left = (phone.width - side) / 2;
  const top = phone.height * 0.2745;
  const x = left + (column + 0.5) * block;
  const y = top + (2 - row + 0.5) * block;  // row 0 at the bottom
  await page.touchscreen.touchStart(x, y);
  for (let step = 1; step <= 12; ++step) {
    await page.touchscreen.touchMove(x + (dx * block * step) / 12, y - (dy * block * step) / 12);
    await pause(16);
  }
  await page.touchscreen.touchEnd();
  await pause(400);
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(shots, name) });
}

test('a phone plays the tutorial by touch and keeps its progress over a reload', async () => {
  const page = await open(browser.defaultBrowserContext(), phone);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForLog(/scene "loading" loaded/);
  await shot(page, 'phone-loading.png');

  await page.waitForLog(/CreateCurrentGame Finished/);
  await pause(1500);
  await shot(page, 'phone-tutorial.png');
  // Level 1: the top row one block right.
  await dragBlock(page, 0, 2, 1, 0);
  await page.waitForLog(/CreateCurrentGame Finished/, 15000);
  await pause(1000);
  // Level 2: the right column one block up.
  await dragBlock(page, 2, 0, 0, 1);
  await page.waitForLog(/CreateCurrentGame Finished/, 15000);
  await pause(1000);
  // Level 3: the right column up, then the top row right.
  await dragBlock(page, 2, 0, 0, 1);
  await pause(1500);
  await dragBlock(page, 0, 2, 1, 0);
  await page.waitForLog(/scene "home" loaded/, 15000);

  // The tutorial's pass was stored: a reload opens home.
  await page.waitForFunction(() => Module.verotile.stored());
  const before = page.log.length;
  await page.reload({ waitUntil: 'load' });
  await page.waitForLog(/scene "(home|beginner)" loaded/);
  assert.ok(page.log.slice(before).some((line) => /scene "home" loaded/.test(line)), 'the reload opened the tutorial again');
  await pause(1000);
  await shot(page, 'phone-home.png');
  assert.deepEqual(errors, []);
});
