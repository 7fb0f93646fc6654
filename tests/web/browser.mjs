// What the browser test and the web measurements share: the server, the browser, pages
// whose log lines can be awaited, and touch drags on the board.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

// import.meta.dirname is newer than Debian's node.
export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.VEROTILE_WEB_DIR || path.join(root, 'build/web');
export const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
export const desktop = { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// scripts/web-serve.py serving `folder` on a free port of 127.0.0.1; resolves to its address and process.
export function serve(folder = site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts/web-serve.py'), '--port', '0', folder],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (data) => {
      const found = /serving (\S+)/.exec(String(data));
      if (found) resolve({ url: found[1], server });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// Debian's Chromium, headless, never a downloaded one.
export function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.VEROTILE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // WebGL through the software rasteriser: test machines have no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
}

// The server and a browser on a fresh profile, for one test file; stop() ends both.
export async function start() {
  const served = await serve();
  const profile = mkdtempSync(path.join(tmpdir(), 'verotile-chromium-'));
  const browser = await launch(profile);
  return {
    url: served.url, server: served.server, browser,
    stop: async () => {
      await browser.close();
      served.server.kill();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page whose log lines can be waited for; console errors and page errors go to `errors`.
export async function open(context, viewport, errors = []) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const log = [];
  page.on('console', (message) => {
    log.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.log = log;
  // Expected lines in their order: each wait resolves at the first match after the line
  // that the previous wait matched.
  let cursor = 0;
  page.waitForLog = async (pattern, timeout = 30000) => {
    const deadline = Date.now() + timeout;
    for (;;) {
      const found = log.findIndex((line, index) => index >= cursor && pattern.test(line));
      if (found >= 0) {
        cursor = found + 1;
        return;
      }
      if (Date.now() > deadline) throw new Error(`no log line ${pattern} within ${timeout} ms`);
      await pause(20);
    }
  };
  // Later waits look only at lines logged from now on.
  page.skipLog = () => { cursor = log.length; };
  return page;
}

// The game area at the phone's viewport: 83 % of the width, its top at 28.3 % of the height
// on a play screen with best records, 27.5 % in the tutorial.
export function board(size, top) {
  const side = phone.width * 0.833;
  return { left: (phone.width - side) / 2, top: phone.height * top, block: side / size, size };
}

// Drags the block at (column, row), row 0 at the bottom, by whole blocks, one step a frame.
export async function dragBlock(page, area, column, row, dx, dy, steps = 12) {
  const x = area.left + (column + 0.5) * area.block;
  const y = area.top + (area.size - 1 - row + 0.5) * area.block;
  await page.touchscreen.touchStart(x, y);
  for (let step = 1; step <= steps; ++step) {
    await page.touchscreen.touchMove(x + (dx * area.block * step) / steps, y - (dy * area.block * step) / steps);
    await pause(16);
  }
  await page.touchscreen.touchEnd();
  await pause(400);
}

// What IndexedDB holds of the data folder: file name -> its text.
export function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('/data');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const files = {};
      const cursor = request.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const entry = cursor.result;
        if (!entry) { request.result.close(); resolve(files); return; }
        if (entry.value.contents) files[entry.key.replace(/^\/data\//, '')] = new TextDecoder('latin1').decode(entry.value.contents);
        entry.continue();
      };
    };
  }));
}

// The page's own message and its button, or null while it shows none.
export function notice(page) {
  return page.evaluate(() => (verotilePage.shown()
    ? { text: document.getElementById('note').textContent, button: document.getElementById('action').textContent }
    : null));
}

// The tutorial's three levels, each as it asks; home follows (or the log line `next`).
export async function playTutorial(page, next = /scene "home" loaded/) {
  const tutorial = board(3, 0.2745);
  await page.waitForLog(/CreateCurrentGame Finished/);
  await pause(1500);
  await dragBlock(page, tutorial, 0, 2, 1, 0);  // the top row one block right
  await page.waitForLog(/CreateCurrentGame Finished/, 15000);
  await pause(1000);
  await dragBlock(page, tutorial, 2, 0, 0, 1);  // the right column one block up
  await page.waitForLog(/CreateCurrentGame Finished/, 15000);
  await pause(1000);
  await dragBlock(page, tutorial, 2, 0, 0, 1);  // the right column up, then the top row right
  await pause(1500);
  await dragBlock(page, tutorial, 0, 2, 1, 0);
  await page.waitForLog(next, 15000);
}

// On home at the phone's viewport: the 3x3 card's next-level arrow, then its play button.
export async function playNextLevelOf3x3(page) {
  await page.touchscreen.tap(phone.width * 0.427, phone.height * 0.296);
  await pause(300);
  await page.touchscreen.tap(phone.width * 0.228, phone.height * 0.463);
}
