// Two tabs of one profile share the data folder: the one opened later says the game is open
// in the other, takes it over only when asked and after the other has stored all it holds,
// and neither loses what the other saved. Any error in the pages' consoles fails the run.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { phone, pause, start, open, playTutorial, storedFiles, notice } from './browser.mjs';

let served, browser;
const errors = [];

before(async () => {
  served = await start();
  browser = served.browser;
});

after(() => served?.stop());

// The player turns to the page and presses its button once it shows `text`.
async function answer(page, text) {
  await page.bringToFront();
  await page.waitForFunction((wanted) => verotilePage.shown() && document.getElementById('note').textContent === wanted,
    { timeout: 30000 }, text);
  await page.click('#action');
}

test('a tab left on home and a tab that wins a level: both keep what the other saved', async () => {
  const context = browser.defaultBrowserContext();
  const otherTab = 'Verotile is open in another tab.';
  const left = await open(context, phone, errors);
  // Counts the page's requests to keep its data.
  await left.evaluateOnNewDocument(() => {
    const persist = navigator.storage.persist.bind(navigator.storage);
    window.persistAsked = 0;
    navigator.storage.persist = () => { ++window.persistAsked; return persist(); };
  });
  await left.goto(served.url, { waitUntil: 'load' });
  await left.waitForLog(/scene "beginner" loaded/);
  await pause(1000);
  assert.equal(await left.evaluate(() => window.persistAsked), 0, 'asked to keep data before there was progress');
  await playTutorial(left);
  await left.waitForFunction(() => Module.verotile.stored());
  // Once there is progress the browser is asked to keep it, once.
  assert.ok(await left.evaluate(async () => window.persistAsked === 1 || (await navigator.storage.persisted())));
  assert.ok(await left.evaluate(() => window.persistAsked <= 1));

  // A second tab waits for a word from the player; the first goes on meanwhile.
  const winner = await open(context, phone, errors);
  await winner.goto(served.url, { waitUntil: 'load' });
  await winner.waitForLog(/the game is open in another tab/);
  assert.deepEqual(await notice(winner), { text: otherTab, button: 'Continue here' });
  assert.equal(await notice(left), null);
  assert.ok(!winner.log.some((line) => /scene "loading" loaded/.test(line)), 'the second tab started the game');

  await answer(winner, otherTab);
  await left.waitForLog(/handed over to another tab/);
  await winner.waitForLog(/scene "home" loaded/);
  assert.deepEqual(await notice(left), { text: otherTab, button: 'Continue here' });

  // Level 1 of 3x3 won by hints.
  await pause(1000);
  await winner.touchscreen.tap(phone.width * 0.2, phone.height * 0.463);
  await winner.waitForLog(/CreateCurrentGame Finished/);
  await pause(1500);
  for (let hint = 0; hint < 40 && !('solves.csv' in (await storedFiles(winner))); ++hint) {
    await winner.touchscreen.tap(phone.width * 0.5, phone.height * 0.823);
    await pause(1500);
  }
  await winner.waitForFunction(() => Module.verotile.stored());
  const won = await storedFiles(winner);
  assert.ok('solves.csv' in won, 'the win was not stored');

  // The first tab continues: it loads what the second stored, and switches the music off.
  await answer(left, otherTab);
  await winner.waitForLog(/handed over to another tab/);
  left.skipLog();
  await left.waitForLog(/scene "home" loaded/);
  await pause(1000);
  await left.touchscreen.tap(242, 38);  // the music button
  await pause(500);
  await left.waitForFunction(() => Module.verotile.stored());
  const files = await storedFiles(left);
  assert.match(files['user_data_verotile.xml'], /<music>0<\/music>/);
  for (const name of ['solves.csv', 'level_status_3x3']) assert.equal(files[name], won[name], name);
  // The hints the win and its hints left, not the first tab's old count.
  const hints = (xml) => /<coin>(\d+)<\/coin>/.exec(xml)[1];
  assert.equal(hints(files['user_data_verotile.xml']), hints(won['user_data_verotile.xml']));
  assert.deepEqual(errors, []);
});
