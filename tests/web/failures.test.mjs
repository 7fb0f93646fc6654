// What goes wrong in the page is said there, with the way on: a download that fails offers
// to try again (and trying again works), an error that stops the game offers a reload and is
// logged once, and damaged content still gets its "cannot start" words.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phone, pause, start, open, notice } from './browser.mjs';

let served;

before(async () => { served = await start(); });
after(() => served?.stop());

// A fresh profile's page whose requests for `file` (a regular expression) get `answer`
// until it is called off.
async function openFailing(file, answer) {
  const context = await served.browser.createBrowserContext();
  const page = await open(context, phone);
  let failing = true;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (failing && file.test(new URL(request.url()).pathname)) answer(request);
    else request.continue();
  });
  page.callOff = () => { failing = false; };
  return { page, context };
}

const ourLines = (page) => page.log.filter((line) => /^verotile: /.test(line) && !/open in another tab/.test(line));

test('a failed download says so, and trying again starts the game', async () => {
  const failures = [
    { file: /verotile[.\w]*\.data$/, how: '404', answer: (request) => request.respond({ status: 404, body: 'gone' }) },
    { file: /verotile[.\w]*\.data$/, how: 'no network', answer: (request) => request.abort('internetdisconnected') },
    { file: /verotile[.\w]*\.wasm$/, how: '404', answer: (request) => request.respond({ status: 404, body: 'gone' }) },
    { file: /verotile[.\w]*\.js$/, how: 'no network', answer: (request) => request.abort('internetdisconnected') },
    // Content the page fetches itself once the loading screen shows.
    { file: /\/main\.[0-9a-f]{12}\.bundle$/, how: '404', answer: (request) => request.respond({ status: 404, body: 'gone' }) },
  ];
  for (const { file, how, answer } of failures) {
    const what = `${file} ${how}`;
    const { page, context } = await openFailing(file, answer);
    await page.goto(served.url, { waitUntil: 'load' });
    await page.waitForFunction(() => verotilePage.shown(), { timeout: 20000 });
    assert.deepEqual(await notice(page), {
      text: 'The game could not be downloaded. Check the connection and try again.', button: 'Try again',
    }, what);
    assert.equal(ourLines(page).length, 1, `${what}: ${ourLines(page)}`);
    page.callOff();
    await page.click('#action');
    await page.waitForLog(/scene "beginner" loaded/);
    assert.equal(await notice(page), null, what);
    await context.close();
  }
});

test('an error that stops the game says so once and offers a reload', async () => {
  const context = await served.browser.createBrowserContext();
  const page = await open(context, phone);
  await page.goto(served.url, { waitUntil: 'load' });
  await page.waitForLog(/scene "beginner" loaded/);
  // Thrown by the page's own script, as the game's would be.
  await page.addScriptTag({ content: "for (let i = 0; i < 3; ++i) setTimeout(() => { throw new Error('a fault of the game'); });" });
  await page.waitForFunction(() => verotilePage.shown());
  await pause(300);
  assert.deepEqual(await notice(page), {
    text: 'Verotile stopped after an error. Reload to play on; what was saved is kept.', button: 'Reload',
  });
  assert.equal(page.log.filter((line) => /a fault of the game/.test(line)).length, 1, String(page.log));
  page.skipLog();
  await page.click('#action');
  await page.waitForLog(/scene "beginner" loaded/);
  await context.close();
});

test('damaged content: the page says the game cannot start, in its own text', async () => {
  const { page, context } = await openFailing(/verotile[.\w]*\.data$/, async (request) => {
    // The package as long as it is, every byte zero.
    const response = await fetch(request.url());
    const size = (await response.arrayBuffer()).byteLength;
    request.respond({ status: 200, contentType: 'application/octet-stream', body: Buffer.alloc(size) });
  });
  await page.goto(served.url, { waitUntil: 'load' });
  await page.waitForFunction(() => verotilePage.shown(), { timeout: 30000 });
  const shown = await notice(page);
  assert.match(shown.text, /^Verotile cannot start\n\S/);
  assert.equal(shown.button, 'Reload');
  await context.close();
});
