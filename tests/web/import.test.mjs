// A phone's photo imported in the browser build, where there are no threads: it is stored
// in the data folder as a compact JPEG, not as a PNG of the photo's size, and the page's
// memory grows by little. Prints the longest gap between frames while it came in (a
// screenshot would hold the frames up, so there is none until it is played).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { root, phone, pause, start, open, playTutorial, storedFiles } from './browser.mjs';

const shots = process.env.VEROTILE_WEB_SHOTS || path.join(root, 'build/web-shots');
let served;

before(async () => {
  mkdirSync(shots, { recursive: true });
  served = await start();
});
after(() => served?.stop());

test('a 12-megapixel photo is stored as a JPEG of at most 2 MB, its import spread over frames', async () => {
  const errors = [];
  const context = await served.browser.createBrowserContext();
  const page = await open(context, phone, errors);
  await page.goto(served.url, { waitUntil: 'load' });
  await page.waitForLog(/scene "beginner" loaded/);
  await playTutorial(page);
  await pause(1000);
  await page.touchscreen.tap(phone.width * 0.5, phone.height * 0.886);  // the practice card
  await page.waitForLog(/scene "practice" loaded/);
  await page.waitForLog(/CreateCurrentGame Finished/);
  // The gaps between frames of the still board, to set those of the import beside.
  const still = await page.evaluate(() => new Promise((resolve) => {
    const gaps = [];
    let last = performance.now();
    const frame = (now) => {
      gaps.push(now - last);
      last = now;
      if (gaps.length < 60) requestAnimationFrame(frame); else resolve(Math.max(...gaps));
    };
    requestAnimationFrame(frame);
  }));

  // A camera's photo: soft washes under a fine grain, 4032 x 3024, as the file chooser
  // would hand it over.
  const memoryBefore = await page.evaluate(async () => {
    const width = 4032, height = 3024;
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d');
    const pixels = context.createImageData(width, height);
    let noise = 12345;
    for (let y = 0, at = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x, at += 4) {
        const u = x / width, v = y / height;
        const wash = [0.5 + 0.4 * Math.sin(6 * u + 2 * v), 0.5 + 0.4 * Math.cos(5 * v - 3 * u), 0.5 + 0.3 * Math.sin(9 * u * v)];
        for (let c = 0; c < 3; ++c) {
          noise = (noise * 1664525 + 1013904223) >>> 0;
          pixels.data[at + c] = wash[c] * 255 + ((noise >>> 24) % 25) - 12;
        }
        pixels.data[at + 3] = 255;
      }
    }
    context.putImageData(pixels, 0, 0);
    const photo = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.92 })).arrayBuffer());
    try { FS.mkdir('/picked'); } catch (e) {}
    FS.writeFile('/picked/photo.jpg', photo);
    window.importGaps = [];
    let last = performance.now();
    const frame = (now) => {
      window.importGaps.push(now - last);
      last = now;
      if (!window.importDone) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    window.importStarted = performance.now();
    Module.ccall('verotile_web_image_picked', null, ['string'], ['/picked/photo.jpg']);
    return { memory: HEAP8.length, photo: photo.length };
  });

  let stored;
  for (const deadline = Date.now() + 60000; !stored && Date.now() < deadline; await pause(200)) {
    stored = (await storedFiles(page))['gallery/large/1'];
  }
  const figures = await page.evaluate(() => {
    window.importDone = true;
    return { ms: performance.now() - window.importStarted, longest: Math.max(...window.importGaps), memory: HEAP8.length };
  });
  assert.ok(stored, 'the photo was not stored');
  console.log(`photo of ${(memoryBefore.photo / 1e6).toFixed(1)} MB stored in ${(stored.length / 1e6).toFixed(2)} MB ` +
              `within ${figures.ms.toFixed(0)} ms; longest gap between frames ${figures.longest.toFixed(1)} ms ` +
              `(${still.toFixed(1)} ms on the still board before); ` +
              `memory ${(memoryBefore.memory / 2 ** 20).toFixed(0)} MB before, ${(figures.memory / 2 ** 20).toFixed(0)} MB after`);
  assert.equal(stored.charCodeAt(0), 0xFF);
  assert.equal(stored.charCodeAt(1), 0xD8);
  assert.ok(stored.length <= 2 * 1024 * 1024, `stored in ${stored.length} bytes`);
  assert.ok(figures.memory - memoryBefore.memory <= 80 * 2 ** 20,
            `memory grew from ${memoryBefore.memory} to ${figures.memory} bytes`);
  await page.waitForLog(/CreateCurrentGame Finished/, 30000);
  await pause(1500);
  await page.screenshot({ path: path.join(shots, 'phone-imported.png') });
  assert.deepEqual(errors, []);
  await context.close();
});
