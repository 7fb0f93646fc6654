// The browser build as a phone meets it, on 127.0.0.1 in headless Chromium (build/web, from
// scripts/web.sh): bytes downloaded on a first visit by part, time to the loading screen's
// first frame (first visits), to the tutorial's first frame and its board ready to play, and
// to home's (return visits), medians of 5, and the game's
// work per frame while a 9x9 row is dragged (p50, p99). VEROTILE_MEASURE_LINK=fast4g measures
// over an emulated phone link instead (9 Mbit/s, 165 ms round trip, the CPU 4 times slower).
//   node bench/web-measure.mjs
import { mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { site, phone, pause, serve, launch, open, playTutorial } from '../tests/web/browser.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};

// Marks, in ms since navigation: each scene's first frame, and the game's per-frame work.
function instrument() {
  let module;
  const marks = (window.__marks = { scenes: {}, frames: [], intervals: [] });
  let pending = null, started = 0, previous = 0;
  const log = console.log;
  console.log = (...args) => {
    const found = /scene "([^"]+)" loaded/.exec(String(args[0]));
    if (found) pending = found[1];
    // The first board ready to play: the tutorial's, on a first visit.
    if (/CreateCurrentGame Finished/.test(String(args[0])) && !marks.playable) marks.playable = performance.now();
    log.apply(console, args);
  };
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      value.preMainLoop = () => {
        started = performance.now();
        if (marks.recording && previous) marks.intervals.push(started - previous);
        previous = started;
      };
      value.postMainLoop = () => {
        const now = performance.now();
        if (marks.recording) marks.frames.push(now - started);
        if (pending && !(pending in marks.scenes)) marks.scenes[pending] = now;
        pending = null;
      };
    },
  });
}

const link = process.env.VEROTILE_MEASURE_LINK;

// The page's bytes over the wire by file; what a cache or the service worker answers is none.
async function visit(context, url) {
  const page = await open(context, phone);
  await page.evaluateOnNewDocument(instrument);
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  if (link === 'fast4g') {
    await client.send('Network.emulateNetworkConditions', {
      offline: false, latency: 165, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8, connectionType: 'cellular4g',
    });
    await client.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  } else if (link) {
    throw new Error(`VEROTILE_MEASURE_LINK=${link}: only fast4g is known`);
  }
  const urls = new Map(), cached = new Set(), bytes = {};
  client.on('Network.requestWillBeSent', (event) => urls.set(event.requestId, event.request.url));
  client.on('Network.responseReceived', (event) => {
    const { fromDiskCache, fromServiceWorker, fromPrefetchCache } = event.response;
    if (fromDiskCache || fromServiceWorker || fromPrefetchCache) cached.add(event.requestId);
  });
  client.on('Network.loadingFinished', (event) => {
    const name = path.basename(new URL(urls.get(event.requestId)).pathname) || 'index.html';
    bytes[name] = (bytes[name] || 0) + (cached.has(event.requestId) ? 0 : event.encodedDataLength);
  });
  await page.goto(url, { waitUntil: 'load' });
  return { page, bytes };
}

const served = await serve();
const profile = mkdtempSync(path.join(tmpdir(), 'verotile-measure-'));
const browser = await launch(profile);
try {
  const firstVisits = [];
  let bytes;
  for (let run = 0; run < 5; ++run) {
    const context = await browser.createBrowserContext();
    const visited = await visit(context, served.url);
    await visited.page.waitForLog(/scene "beginner" loaded/);
    await visited.page.waitForLog(/CreateCurrentGame Finished/);
    await pause(500);
    firstVisits.push(await visited.page.evaluate(() => ({ ...window.__marks.scenes, playable: window.__marks.playable })));
    // The rest of the content comes in the background; the service worker starts once it is all in.
    await visited.page.evaluate(() => navigator.serviceWorker.ready);
    await pause(500);
    bytes = visited.bytes;
    await context.close();
  }

  const context = browser.defaultBrowserContext();
  const { page, bytes: returnBytes } = await visit(context, served.url);
  await playTutorial(page);
  await page.waitForFunction(() => Module.verotile.stored());
  const returnVisits = [];
  for (let run = 0; run < 5; ++run) {
    for (const name of Object.keys(returnBytes)) delete returnBytes[name];
    await page.reload({ waitUntil: 'load' });
    await page.waitForLog(/scene "home" loaded/);
    await pause(500);
    returnVisits.push(await page.evaluate(() => window.__marks.scenes));
  }

  // A 9x9 board from home's board size (3x3 and six steps up) and its test play button.
  await pause(500);
  for (let step = 0; step < 6; ++step) {
    await page.touchscreen.tap(phone.width * 0.613, phone.height * 0.858);
    await pause(150);
  }
  await page.touchscreen.tap(phone.width * 0.816, phone.height * 0.858);
  await page.waitForLog(/CreateCurrentGame Finished/);
  await pause(1500);
  const side = phone.width * 0.833, left = (phone.width - side) / 2, top = phone.height * 0.283;
  const x = left + side / 18, y = top + side / 2;
  await page.touchscreen.touchStart(x, y);
  await page.evaluate(() => { window.__marks.recording = true; });
  for (let step = 1; step <= 180; ++step) {
    await page.touchscreen.touchMove(x + (side * 0.6 * Math.sin((step / 180) * Math.PI * 3)) / 2 + side * 0.2, y);
    await pause(16);
  }
  if (process.env.VEROTILE_MEASURE_SHOT) await page.screenshot({ path: process.env.VEROTILE_MEASURE_SHOT });
  const { frames, intervals } = await page.evaluate(() => { window.__marks.recording = false; return window.__marks; });
  await page.touchscreen.touchEnd();

  const total = Object.values(bytes).reduce((a, b) => a + b, 0);
  console.log('first visit, bytes over the wire by part:');
  for (const [name, size] of Object.entries(bytes).sort((a, b) => b[1] - a[1])) {
    console.log(`  ${name.padEnd(24)} ${String(size).padStart(10)}`);
  }
  console.log(`  ${'total'.padEnd(24)} ${String(total).padStart(10)}  (${(total / 1e6).toFixed(2)} MB)`);
  const wasm = readdirSync(site).find((name) => /^verotile\.[0-9a-f]+\.wasm$/.test(name));
  console.log(`wasm module: ${statSync(path.join(site, wasm)).size} bytes, ` +
              `${statSync(path.join(site, wasm + '.gz')).size} gzip-compressed, ` +
              `${statSync(path.join(site, wasm + '.br')).size} brotli-compressed`);
  console.log(`first visit to the loading screen's first frame: median ${median(firstVisits.map((m) => m.loading)).toFixed(0)} ms ` +
              `(${firstVisits.map((m) => m.loading.toFixed(0)).join(', ')})`);
  console.log(`first visit to the tutorial's first frame: median ${median(firstVisits.map((m) => m.beginner)).toFixed(0)} ms`);
  console.log(`first visit to the tutorial playable: median ${median(firstVisits.map((m) => m.playable)).toFixed(0)} ms ` +
              `(${firstVisits.map((m) => m.playable.toFixed(0)).join(', ')})`);
  console.log(`return visit, bytes over the wire: ${Object.values(returnBytes).reduce((a, b) => a + b, 0)} ` +
              `(${Object.entries(returnBytes).map(([name, size]) => `${name} ${size}`).join(', ')})`);
  console.log(`return visit to the loading screen: median ${median(returnVisits.map((m) => m.loading)).toFixed(0)} ms, ` +
              `to home: median ${median(returnVisits.map((m) => m.home)).toFixed(0)} ms ` +
              `(${returnVisits.map((m) => m.home.toFixed(0)).join(', ')})`);
  console.log(`9x9 drag, the game's work per frame over ${frames.length} frames: ` +
              `p50 ${percentile(frames, 50).toFixed(2)} ms, p99 ${percentile(frames, 99).toFixed(2)} ms; ` +
              `time between frames p50 ${percentile(intervals, 50).toFixed(1)} ms, p99 ${percentile(intervals, 99).toFixed(1)} ms`);
} finally {
  await browser.close();
  served.server.kill();
  rmSync(profile, { recursive: true, force: true });
}
