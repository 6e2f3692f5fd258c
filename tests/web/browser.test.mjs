// The web page played in headless Chromium, against the headless program.
//
// The same presses go to the page (from a local server) and to the headless
// program as a script, from the same start clock, so both deal the same
// game: every compared screen must match to the pixel. Then the page is
// reloaded and must show the paused game it stored in local storage, as the
// headless program shows it when started again on its store.
//
// Needs the page built (scripts/web) and the headless program; their places
// come from TESSALOOM_WEB_SITE and TESSALOOM_HEADLESS (defaults: build/web,
// build/test/programs/headless/tessaloom-headless).
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.TESSALOOM_WEB_SITE || path.join(repo, 'build/web');
const headless = process.env.TESSALOOM_HEADLESS || path.join(repo, 'build/test/programs/headless/tessaloom-headless');
const startClock = 12345;
const scale = 2;  // a 480 by 640 page fits the screen twice
const storeKey = 'Software\\Quorvale Software\\Tessaloom';

// The presses of the game, device-screen pixels: named steps, each with the
// screen to compare after it.
const steps = {
  // Options opens its pop-up above the menu bar.
  menu: [[20, 306]],
  // Game Settings, then the level's drop-down list open.
  settings: [[30, 236], [115, 77]],
  // Easy (no running clock), Done; a tap starts a game, a tap begins it.
  board: [[90, 95], [218, 13], [120, 126], [120, 126]],
  // C, O, D, E: the status line shows the word.
  word: [[36, 62], [12, 62], [60, 62], [36, 38]],
  // E again submits it; at once Info > About opens the About box over the
  // clearing board, which pauses (the dialog takes the activation).
  about: [[36, 38], [78, 306], [90, 282]],
  // Done closes the box: the paused game.
  paused: [[218, 13]],
};
// Then a tap resumes, the keyboard spells a word from the untouched rows
// (C, A, T, S) through the desktop's keyboard play and Enter submits it:
// nothing saves this until the page goes away.
const resume = [120, 126];
const typed = 'cats';
// After the reload: Options > Game Settings, Shift+Tab twice moves the focus
// (a dotted frame), Escape is Done; then the menus by keys alone.
const settingsPresses = [[20, 306], [30, 236]];

let work;
let shots;
let server;
let baseUrl;
let browser;
let headlessSounds;

function headlessScript(names, finalShot) {
  const lines = [];
  for (const name of names) {
    for (const [x, y] of steps[name]) lines.push(`press ${x} ${y}`);
    lines.push('wait 2000', `shot ${path.join(shots, name + '.png')}`);
  }
  if (finalShot) lines.push(`shot ${path.join(shots, finalShot + '.png')}`);
  return lines.join('\n') + '\n';
}

// Runs a script on the shared store; answers what the program logged (the
// sounds it played, the help pages it opened).
function runHeadless(name, script) {
  const file = path.join(work, name + '.script');
  writeFileSync(file, script);
  return execFileSync(headless, ['--store', path.join(work, 'store'), '--clock', String(startClock), file],
                      { stdio: ['ignore', 'pipe', 'inherit'], encoding: 'utf8' });
}

function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'],
                        { stdio: ['ignore', 'pipe', 'ignore'] });
    child.on('error', reject);
    child.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port) resolve({ child, url: `http://127.0.0.1:${port[1]}/` });
    });
  });
}

before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'tessaloom-web-'));
  shots = path.join(work, 'shots');
  mkdirSync(shots);
  // The whole game in one run (the end of a script closes the program, which
  // pauses and saves the game), then a second start on the same store.
  const log = runHeadless('game', headlessScript(Object.keys(steps)) + [
    `press ${resume[0]} ${resume[1]}`, 'wait 2000',
    `keys ${typed}\\n`, 'wait 2000', `shot ${path.join(shots, 'typed.png')}`,
  ].join('\n') + '\n');
  headlessSounds = log.split('\n').filter((line) => line.startsWith('sound ')).length;
  runHeadless('restart', [
    `shot ${path.join(shots, 'restored.png')}`,
    ...settingsPresses.map(([x, y]) => `press ${x} ${y}`), 'key 9 shift', 'key 9 shift', 'wait 2000',
    `shot ${path.join(shots, 'dialog-keys.png')}`,
    'key 27', 'wait 2000', `shot ${path.join(shots, 'dialog-closed.png')}`,
    'key 121', 'key 39', 'wait 2000', `shot ${path.join(shots, 'menu-keys.png')}`,
    'key 18', 'key 79 alt', 'key 40', 'key 40', 'key 13', 'wait 2000', `shot ${path.join(shots, 'menu-keys-scores.png')}`,
    'key 27',
  ].join('\n') + '\n');
  ({ child: server, url: baseUrl } = await startServer());
  browser = await chromium.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) process.kill(server.pid);
  if (work) rmSync(work, { recursive: true, force: true });
});

// The page on a fresh store; `onLoad` runs right before it loads.
async function openPage(context, onLoad = () => {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  onLoad();
  await page.goto(`${baseUrl}index.html?clock=${startClock}`);
  await settle(page);
  return page;
}

// Until the program waits with nothing queued and no timer set.
async function settle(page) {
  await page.waitForFunction(() => globalThis.tessaloom && tessaloom.idle(), null, { timeout: 10000 });
}

async function press(page, [x, y]) {
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale);
}

async function pressAll(page, points) {
  for (const point of points) await press(page, point);
  await settle(page);
}

// The canvas and a PNG of the headless program as RGB triples, decoded by
// the browser without colour conversion.
async function differingPixels(page, shot) {
  const png = readFileSync(path.join(shots, shot + '.png')).toString('base64');
  return page.evaluate(async (data) => {
    const canvas = document.getElementById('screen');
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                          { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const scratch = new OffscreenCanvas(image.width, image.height);
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const expected = context.getImageData(0, 0, image.width, image.height).data;
    if (image.width !== canvas.width || image.height !== canvas.height) return ['size ' + image.width + 'x' + image.height];
    const differences = [];
    for (let i = 0; i < shown.length; i += 4) {
      if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2]) {
        differences.push(`(${(i / 4) % canvas.width},${Math.floor(i / 4 / canvas.width)})`);
      }
    }
    return differences;
  }, png);
}

async function assertScreen(page, shot) {
  const differences = await differingPixels(page, shot);
  assert.equal(differences.length, 0, `${shot}: ${differences.length} pixels differ, first ${differences.slice(0, 5)}`);
}

function storedValue(name) {
  return readFileSync(path.join(work, 'store', 'Quorvale Software', 'Tessaloom', name));
}

test('a game played by pointer presses and keys shows the headless program\'s pixels, and a reload restores it', async () => {
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale } });
  const page = await openPage(context);
  const firstFrame = await page.evaluate(() => tessaloom.stats.firstFrame);
  assert.ok(firstFrame > 0, 'the first frame was put on the canvas');

  await pressAll(page, steps.menu);
  await assertScreen(page, 'menu');
  await pressAll(page, steps.settings);
  await assertScreen(page, 'settings');
  await pressAll(page, steps.board);
  await assertScreen(page, 'board');
  await pressAll(page, steps.word);
  await assertScreen(page, 'word');

  // Submitting and opening the About box in one go, as the script does at
  // one tick: the frame timer falls due while the box waits in its own loop.
  const before = await page.evaluate(() => tessaloom.stats.timerWakes);
  await page.evaluate((points) => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    for (const [x, y] of points) {
      const at = { clientX: box.left + (x + 0.5) * box.width / 240, clientY: box.top + (y + 0.5) * box.height / 320,
                   button: 0, bubbles: true };
      canvas.dispatchEvent(new PointerEvent('pointerdown', at));
    }
  }, steps.about);
  await settle(page);
  assert.ok(await page.evaluate(() => tessaloom.stats.timerWakes) > before,
            'a timer woke the program while the About box waited');
  await assertScreen(page, 'about');

  await pressAll(page, steps.paused);
  await assertScreen(page, 'paused');

  // Paused and idle, the page schedules nothing.
  const scheduled = await page.evaluate(() => tessaloom.stats.timersScheduled);
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => tessaloom.stats.timersScheduled), scheduled);
  assert.ok(await page.evaluate(() => tessaloom.idle()));

  // The records in local storage, one item a value (saved when the About box
  // took the activation): the preferences are the headless program's bytes
  // exactly; the game (which holds ticks of its run) has the stored game's
  // size.
  const items = await page.evaluate((key) => ({
    preferences: localStorage.getItem(key + '\\Preferences'),
    game: localStorage.getItem(key + '\\GameState'),
  }), storeKey);
  assert.equal(items.preferences, storedValue('Preferences').toString('base64'));
  assert.equal(Buffer.from(items.game, 'base64').length, storedValue('GameState').length);

  await pressAll(page, [resume]);
  await page.keyboard.type(typed);
  await page.keyboard.press('Enter');
  await settle(page);
  await assertScreen(page, 'typed');
  // The first press started the audio; each sound the headless program
  // played, the page played.
  assert.equal(await page.evaluate(() => tessaloom.stats.audio), 'running');
  assert.ok(headlessSounds > 0);
  assert.equal(await page.evaluate(() => tessaloom.stats.sounds), headlessSounds);

  // Leaving the page is a deactivation, which pauses and saves the game with
  // its new word, as closing the headless program does.
  await page.reload();
  await settle(page);
  await assertScreen(page, 'restored');

  await pressAll(page, settingsPresses);
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  await settle(page);
  await assertScreen(page, 'dialog-keys');
  await page.keyboard.press('Escape');
  await settle(page);
  await assertScreen(page, 'dialog-closed');

  // The menus by keys: F10 opens Options, Right moves to Info; Alt alone
  // closes it, Alt+O opens Options, Down twice and Enter run High Scores.
  await page.keyboard.press('F10');
  await page.keyboard.press('ArrowRight');
  await settle(page);
  await assertScreen(page, 'menu-keys');
  await page.keyboard.press('Alt');
  await page.keyboard.press('Alt+KeyO');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await settle(page);
  await assertScreen(page, 'menu-keys-scores');
  await page.keyboard.press('Escape');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the help page opens in a new tab: at its overview at the first start, at its contents on F1', async () => {
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale } });
  let firstStart;
  const page = await openPage(context, () => { firstStart = context.waitForEvent('page'); });
  const overview = await firstStart;
  assert.equal(new URL(overview.url()).pathname, '/tessloom.htm');
  assert.equal(new URL(overview.url()).hash, '#overview');

  const opened = context.waitForEvent('page');
  await page.bringToFront();
  await page.keyboard.press('F1');
  const help = await opened;
  await help.waitForLoadState();
  assert.equal(new URL(help.url()).pathname, '/tessloom.htm');
  assert.equal(new URL(help.url()).hash, '#Main_Contents');
  assert.match(await help.title(), /Tessaloom/);
  await context.close();
});
