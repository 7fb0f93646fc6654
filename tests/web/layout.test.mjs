// The page's shape on a phone: the game keeps out of the edges a notch or a status bar
// covers, and a phone turned on its side is asked to turn back (the installed app stays upright).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phone, desktop, pause, start, open } from './browser.mjs';

let served;

before(async () => { served = await start(); });
after(() => served?.stop());

// The first row, in CSS pixels from the top, where the column at `x` shows the teal of the
// tutorial's top buttons.
async function tealTop(page, x) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, x) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + data;
    await picture.decode();
    const canvas = document.createElement('canvas');
    canvas.width = picture.width;
    canvas.height = picture.height;
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const scale = picture.width / innerWidth;
    const column = context.getImageData(Math.round(x * scale), 0, 1, picture.height).data;
    for (let y = 0; y < picture.height; ++y) {
      const [r, g, b] = column.slice(y * 4, y * 4 + 3);
      if (r < 120 && g > 150 && b > 130) return y / scale;
    }
    return -1;
  }, shot, x);
}

test('safe-area insets move the top buttons below a notch', async () => {
  const tops = {};
  for (const inset of [0, 48]) {
    const context = await served.browser.createBrowserContext();
    const page = await open(context, phone);
    const client = await page.createCDPSession();
    await client.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: inset, bottom: inset / 2 } });
    await page.goto(served.url, { waitUntil: 'load' });
    await page.waitForLog(/scene "beginner" loaded/);
    await pause(1500);
    tops[inset] = await tealTop(page, phone.width * 0.89);  // the sound button
    await context.close();
  }
  assert.ok(tops[0] >= 0 && tops[0] < 30, `without insets the sound button starts at ${tops[0]}`);
  assert.ok(tops[48] >= 48, `under a 48 px notch the sound button starts at ${tops[48]}`);
});

test('a phone on its side is asked to turn upright; a desktop window is not', async () => {
  const cases = [
    { what: 'phone upright', viewport: phone, shown: false },
    { what: 'phone on its side', viewport: { ...phone, width: phone.height, height: phone.width, isLandscape: true }, shown: true },
    { what: 'desktop', viewport: desktop, shown: false },
  ];
  const context = await served.browser.createBrowserContext();
  const page = await open(context, phone);
  await page.goto(served.url, { waitUntil: 'load' });
  for (const { what, viewport, shown } of cases) {
    await page.setViewport(viewport);
    await pause(200);
    const turn = await page.evaluate(() => {
      const element = document.getElementById('turn');
      return { shown: getComputedStyle(element).display !== 'none', text: element.textContent };
    });
    assert.equal(turn.shown, shown, what);
    assert.equal(turn.text, 'Turn the phone upright to play.', what);
  }
  await context.close();
});

test('the manifest names the app, keeps it upright and has icons for every launcher', async () => {
  const manifest = await (await fetch(served.url + 'manifest.webmanifest')).json();
  assert.equal(manifest.id, './');
  assert.equal(manifest.orientation, 'portrait');
  for (const [sizes, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
    const icon = manifest.icons.find((entry) => entry.sizes === sizes && entry.purpose === purpose);
    assert.ok(icon, `no ${purpose} icon of ${sizes}`);
    const picture = Buffer.from(await (await fetch(served.url + icon.src)).arrayBuffer());
    // A PNG's width and height, from its header.
    assert.equal(`${picture.readUInt32BE(16)}x${picture.readUInt32BE(20)}`, sizes, icon.src);
  }
});
