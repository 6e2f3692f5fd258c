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
// The WAVE files of the headless program's build, which the page synthesises.
const soundFolder = process.env.TESSALOOM_SOUNDS || path.join(path.dirname(headless), '../../sounds');
const startClock = 12345;
const scale = 2;  // a 480 by 640 page fits the screen twice
// Room under the screen for the page's controls (the daily link, the replay
// buttons), so the screen keeps `scale` there.
const controlsRoom = 120;
const storeKey = 'Software\\Quorvale Software\\Tessaloom';

// The presses of the game, device-screen pixels: named steps, each with the
// screen to compare after it.
const steps = {
  // The first start shows the help viewer over the game, at the overview.
  overview: [],
  // Its ok button closes it; Options opens its pop-up above the menu bar.
  menu: [[218, 13], [20, 306]],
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
// Options > Exit.
const exitPresses = [[20, 306], [20, 282]];
// A game by keys alone on a fresh store: Space starts a game and begins it
// (Medium), and a word of the first row is typed and submitted.
const keyboardWord = 'rice';

let work;
let shots;
let server;
let baseUrl;
let browser;
let headlessSounds;
let keyboardSounds;
let chromiumPath;
const chromiumArgs = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                      '--disable-sync', '--no-first-run'];

function headlessScript(names, finalShot) {
  const lines = [];
  for (const name of names) {
    for (const [x, y] of steps[name]) lines.push(`press ${x} ${y}`);
    lines.push('wait 2000', `shot ${path.join(shots, name + '.png')}`);
  }
  if (finalShot) lines.push(`shot ${path.join(shots, finalShot + '.png')}`);
  return lines.join('\n') + '\n';
}

// Runs a script on a store (the shared one unless named), with the site's
// help page; answers what the program logged (the sounds it played, the
// help pages it opened).
function runHeadless(name, script, store = 'store') {
  const file = path.join(work, name + '.script');
  writeFileSync(file, script);
  return execFileSync(headless, ['--store', path.join(work, store), '--clock', String(startClock), '--data', site, file],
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
  // The help viewer on a store of its own: the first start's overview,
  // closed by Escape, and F1's contents.
  runHeadless('help', [
    'wait 2000', `shot ${path.join(shots, 'help-overview.png')}`,
    'key 27', 'key 112', 'wait 2000', `shot ${path.join(shots, 'help-contents.png')}`,
    // Three lines down, as the page dragged up by 48 pixels shows it.
    'wheel -1', 'wait 2000', `shot ${path.join(shots, 'help-dragged.png')}`,
  ].join('\n') + '\n', 'help-store');
  // A word picked on an Easy board, then Options > Exit; started again on
  // its store, the program shows the game it saved.
  runHeadless('exit', headlessScript(['menu', 'settings', 'board', 'word']) +
              exitPresses.map(([x, y]) => `press ${x} ${y}`).join('\n') + '\n', 'exit-store');
  runHeadless('start', `shot ${path.join(shots, 'start.png')}\n`, 'start-store');
  runHeadless('exit-restart', `shot ${path.join(shots, 'exit-restored.png')}\n`, 'exit-store');
  // Escape closes the first start's help viewer, then Space starts a game and begins it.
  keyboardSounds = runHeadless('keyboard', `key 27\nkeys   \nwait 1000\nkeys ${keyboardWord}\\n\nwait 2000\n`, 'keyboard-store')
    .split('\n').filter((line) => line.startsWith('sound ')).length;
  ({ child: server, url: baseUrl } = await startServer());
  chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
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

// A tap of a finger on a touch screen, at the middle of the screen pixel.
async function tapAll(page, points) {
  const box = await page.locator('#screen').boundingBox();
  for (const [x, y] of points) {
    await page.touchscreen.tap(box.x + (x + 0.5) * box.width / 240, box.y + (y + 0.5) * box.height / 320);
  }
  await settle(page);
}

// The canvas's place and size in device pixels.
async function canvasInDevicePixels(page) {
  return page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const ratio = devicePixelRatio;
    return { left: box.left * ratio, top: box.top * ratio, width: box.width * ratio, height: box.height * ratio,
             pageWidth: innerWidth * ratio, pageHeight: innerHeight * ratio };
  });
}

function assertWholeDevicePixels(shown, scale) {
  assert.ok(Math.abs(shown.width - 240 * scale) < 0.1 && Math.abs(shown.height - 320 * scale) < 0.1,
            `a 240 by 320 screen at ${scale} device pixels a pixel, shown ${shown.width} by ${shown.height}`);
  assert.ok(Math.abs(shown.left - Math.round(shown.left)) < 0.1 && Math.abs(shown.top - Math.round(shown.top)) < 0.1,
            `the canvas's corner (${shown.left}, ${shown.top}) on a device pixel`);
  assert.ok(Math.abs(shown.left + shown.width / 2 - shown.pageWidth / 2) <= 1, 'centred across');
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

// Keeps the samples of every sound the page plays, as base64 by resource id.
async function recordSounds(page) {
  await page.evaluate(() => {
    globalThis.playedSamples = {};
    const play = TessaloomPage.playSound.bind(TessaloomPage);
    TessaloomPage.playSound = (id, samples, ...rest) => {
      let binary = '';
      for (let i = 0; i < samples.length; i += 0x1000) binary += String.fromCharCode(...samples.subarray(i, i + 0x1000));
      playedSamples[id] = btoa(binary);
      return play(id, samples, ...rest);
    };
  });
}

// The samples of a WAVE file: its data chunk.
function waveSamples(file) {
  const bytes = readFileSync(file);
  for (let at = 12; at + 8 <= bytes.length; at += 8 + bytes.readUInt32LE(at + 4)) {
    if (bytes.toString('latin1', at, at + 4) === 'data') return bytes.subarray(at + 8, at + 8 + bytes.readUInt32LE(at + 4));
  }
  throw new Error(`${file} has no data chunk`);
}

function storedValue(name) {
  return readFileSync(path.join(work, 'store', 'Quorvale Software', 'Tessaloom', name));
}

test('a game played by pointer presses and keys shows the headless program\'s pixels, and a reload restores it', async () => {
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale + controlsRoom } });
  const page = await openPage(context);
  await recordSounds(page);
  const firstFrame = await page.evaluate(() => tessaloom.stats.firstFrame);
  assert.ok(firstFrame > 0, 'the first frame was put on the canvas');

  await assertScreen(page, 'overview');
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
  // The page synthesises its sounds: the samples are the build's WAVE files'.
  const played = await page.evaluate(() => playedSamples);
  assert.ok(Object.keys(played).length > 0);
  for (const [id, samples] of Object.entries(played)) {
    assert.ok(Buffer.from(samples, 'base64').equals(waveSamples(path.join(soundFolder, `sound${id}.wav`))),
              `sound ${id}: the page's samples are the build's`);
  }

  // Leaving the page is a deactivation, which pauses and saves the game with
  // its new word, as closing the headless program does.
  await page.reload();
  await settle(page);
  await assertScreen(page, 'restored');
  // A stored game is not the first visit's start screen: none was shown.
  assert.equal(await page.evaluate(() => TessaloomScreen.posterFrame), -1);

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

test('the help viewer shows in the canvas: at the overview at the first visit, at the contents on F1, dragged by the mouse, with no pop-up', async () => {
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale + controlsRoom } });
  // A pop-up blocker that counts: the page must never ask for a window.
  await context.addInitScript(() => {
    window.openCalls = 0;
    window.open = () => { window.openCalls++; throw new Error('window.open is blocked'); };
  });
  const page = await openPage(context);
  await assertScreen(page, 'help-overview');
  await page.keyboard.press('Escape');
  await page.keyboard.press('F1');
  await settle(page);
  await assertScreen(page, 'help-contents');
  // A drag with the mouse moves the page with it.
  const box = await page.locator('#screen').boundingBox();
  const point = (y) => [box.x + 100.5 * scale, box.y + (y + 0.5) * scale];
  await page.mouse.move(...point(250));
  await page.mouse.down();
  await page.mouse.move(...point(230));
  await page.mouse.move(...point(202));
  await page.mouse.up();
  await settle(page);
  await assertScreen(page, 'help-dragged');
  assert.equal(await page.evaluate(() => window.openCalls), 0);
  assert.equal(context.pages().length, 1, 'no other page was opened');
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The daily game of 2027-01-02: the driver's board, then SLOT, DOG and SET
// (rows 5, 6 and 7 of that board, each clear of the tiles the others make
// fall), then the clock runs out. Presses are device-screen pixels: the
// board starts 26 rows below the screen's top.
const dailyDate = '2027-01-02';
const cellPress = ([row, column]) => [column * 24 + 12, row * 24 + 12 + 26];
const dailyWords = [
  [[5, 2], [5, 3], [5, 4], [5, 5], [5, 5]],
  [[6, 0], [6, 1], [6, 2], [6, 2]],
  [[7, 3], [7, 4], [7, 5], [7, 5]],
].map((word) => word.map(cellPress));
const dailyStart = [[120, 126], [120, 126]];

// Until the program waits with nothing queued; at Medium its clock's timer
// is always set.
async function quiet(page) {
  await page.waitForFunction(() => globalThis.tessaloom && tessaloom.stats.waiting && TessaloomPage.events.length === 0,
                             null, { timeout: 10000 });
}

test('?daily deals the driver\'s daily board, ends with the result and Share beside the canvas, and leaves the player\'s game alone', async () => {
  const store = path.join(work, 'daily-store');
  const script = path.join(work, 'daily.script');
  writeFileSync(script, [
    ...dailyStart.map(([x, y]) => `press ${x} ${y}`), `shot ${path.join(shots, 'daily-board.png')}`,
    ...dailyWords.flatMap((word) => [...word.map(([x, y]) => `press ${x} ${y}`), 'wait 3000']),
    ...Array(40).fill('wait 10000'),
  ].join('\n') + '\n');
  const log = execFileSync(headless, ['--store', store, '--clock', '777', `--daily=${dailyDate}`, script],
                           { stdio: ['ignore', 'pipe', 'inherit'], encoding: 'utf8' });
  const share = log.split('\n').find((line) => line.startsWith('share '));
  assert.ok(share, 'the driver shared a result');
  const line = share.slice('share '.length);

  // Wide enough that the panel sits beside the canvas, at the canvas's scale.
  const context = await browser.newContext({ viewport: { width: 480 * scale, height: 320 * scale + controlsRoom } });
  // The player's own game, stored by the first test's headless runs.
  const own = { game: storedValue('GameState').toString('base64'), preferences: storedValue('Preferences').toString('base64') };
  await context.addInitScript(({ key, own }) => {
    if (localStorage.getItem(key + '\\GameState') !== null) return;
    localStorage.setItem(key + '\\GameState', own.game);
    localStorage.setItem(key + '\\Preferences', own.preferences);
  }, { key: storeKey, own });
  await context.addInitScript(() => {
    navigator.share = (data) => { globalThis.sharedText = data.text; return Promise.resolve(); };
  });
  await context.clock.install();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${baseUrl}index.html?daily=${dailyDate}&clock=${startClock}`);
  await settle(page);
  assert.equal(await page.locator('#daily-date').textContent(), `Daily board ${dailyDate}`);
  // From here the page's time moves only as the test moves it.
  await page.clock.pauseAt(Date.now() + 1000);

  for (const point of dailyStart) await press(page, point);
  await quiet(page);
  await assertScreen(page, 'daily-board');
  for (const word of dailyWords) {
    for (const point of word) await press(page, point);
    await quiet(page);
    await page.clock.runFor(3000);
    await quiet(page);
  }
  for (let i = 0; i < 40; ++i) {
    await page.clock.runFor(10000);
    await quiet(page);
  }

  await page.locator('#daily-result').waitFor();
  assert.equal(await page.locator('#daily-result').textContent(), line);
  assert.match(await page.locator('#daily-streak').textContent(), /^Streak: 1 day$/);
  // Beside the canvas (under it, in the page's controls), not over it.
  const canvas = await page.locator('#screen').boundingBox();
  const panel = await page.locator('#daily').boundingBox();
  const apart = panel.x + panel.width <= canvas.x || canvas.x + canvas.width <= panel.x ||
                panel.y + panel.height <= canvas.y || canvas.y + canvas.height <= panel.y;
  assert.ok(apart, `the panel (${JSON.stringify(panel)}) lies off the canvas (${JSON.stringify(canvas)})`);
  await page.locator('#daily-share').click();
  await page.waitForFunction(() => globalThis.sharedText !== undefined);
  assert.equal(await page.evaluate(() => globalThis.sharedText), line);

  const stored = await page.evaluate((key) => ({
    game: localStorage.getItem(key + '\\GameState'),
    preferences: localStorage.getItem(key + '\\Preferences'),
    daily: localStorage.getItem(key + ' Daily\\DailyResults'),
  }), storeKey);
  assert.deepEqual({ game: stored.game, preferences: stored.preferences }, own);
  assert.match(atob(stored.daily), new RegExp(`^${dailyDate} Medium `));
  assert.deepEqual(errors, []);
  await context.close();
});

test('the plain page links to today\'s board and plays the player\'s own game', async () => {
  const context = await browser.newContext({ viewport: { width: 480 * scale, height: 320 * scale + controlsRoom } });
  const page = await openPage(context);
  assert.equal(await page.locator('#daily-today').getAttribute('href'), '?daily');
  assert.equal(await page.locator('#daily-date').count(), 0);
  await context.close();
});

// Every local-storage item of the page, to see that watching leaves them be.
function storageItems(page) {
  return page.evaluate(() => Object.fromEntries(Object.keys(localStorage).sort().map((k) => [k, localStorage.getItem(k)])));
}

test('a game played in the page, saved as a replay, ends on the page\'s pixels headless and when the page watches it', async () => {
  // The service worker would fetch what page.route answers here: blocked.
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale + controlsRoom }, acceptDownloads: true,
                                             serviceWorkers: 'block' });
  const page = await openPage(context);
  // Taps, a word picked and submitted, the About box, then keys: a typed
  // word and Enter; a pause by a tap below the board, and the box again.
  for (const name of ['menu', 'settings', 'board', 'word', 'about', 'paused']) await pressAll(page, steps[name]);
  await pressAll(page, [resume]);
  await page.keyboard.type(typed);
  await page.keyboard.press('Enter');
  await settle(page);
  await pressAll(page, [[120, 236], [78, 306], [90, 282], [218, 13]]);
  await page.waitForTimeout(300);
  await settle(page);

  const saving = page.waitForEvent('download');
  await page.click('#replay-save');
  const download = await saving;
  assert.match(download.suggestedFilename(), /^tessaloom-\d{4}-\d\d-\d\d-\d{6}\.replay$/);
  const file = path.join(work, 'page.replay');
  await download.saveAs(file);
  const text = readFileSync(file, 'utf8');
  assert.match(text, /^tessaloom-replay 1\nclock 12345\ngame none\npreferences none\n/);
  assert.ok(!/^(shot|client|menu|keys) /m.test(text), 'a replay holds input only');
  assert.ok(text.length < 4096, `a short game is a small file (${text.length} bytes)`);

  execFileSync(headless, ['--replay', file, '--shot', path.join(shots, 'page-replay.png')],
               { stdio: ['ignore', 'ignore', 'inherit'] });
  await assertScreen(page, 'page-replay');

  // Watching it, chosen with the picker, at 4x: the same last frame, and
  // the player's stored game as it was.
  await page.setInputFiles('#replay-file', file);
  await page.waitForURL(/watch=1/);
  // The player's page saved its game as it went away; from here only the
  // watching page runs.
  const stored = await storageItems(page);
  assert.ok(Object.keys(stored).length >= 2);
  await page.waitForFunction(() => globalThis.TessaloomReplay && TessaloomReplay.panel);
  await page.click('#replay-controls button:text("4x")');
  await page.waitForFunction(() => TessaloomReplay.done && globalThis.tessaloom && tessaloom.idle(), null,
                             { timeout: 30000 });
  await assertScreen(page, 'page-replay');
  assert.deepEqual(await storageItems(page), stored);

  // Dropped on the (watching) page, the same file is watched again.
  const dropped = await page.evaluateHandle((content) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([content], 'game.replay', { type: 'text/plain' }));
    return transfer;
  }, text);
  const reloaded = page.waitForEvent('load');
  await page.dispatchEvent('body', 'drop', { dataTransfer: dropped });
  await reloaded;
  await page.waitForFunction(() => globalThis.TessaloomReplay && TessaloomReplay.panel);
  await page.click('#replay-controls button:text("4x")');
  await page.waitForFunction(() => TessaloomReplay.done && globalThis.tessaloom && tessaloom.idle(), null,
                             { timeout: 30000 });
  await assertScreen(page, 'page-replay');

  // A replay with a line that is not input is refused with its number.
  await page.route('**/bad.replay', (route) => route.fulfill({
    contentType: 'text/plain',
    body: 'tessaloom-replay 1\nclock 1\ngame none\npreferences none\npress 120 126\nshot /tmp/notes.txt\n',
  }));
  await page.goto(`${baseUrl}index.html?replay=bad.replay`);
  await page.waitForFunction(() => /line 6: "shot"/.test(document.getElementById('replay-status')?.textContent || ''));
  assert.deepEqual(await storageItems(page), stored);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A session recorded by the desktop program (tessaloom --record, kept beside
// this test) ends on the same pixels watched in the page as the driver's
// replay of it shows.
test('a desktop recording watched in the page ends on the driver\'s last screen', async () => {
  const recording = readFileSync(path.join(repo, 'tests/web/desktop-session.replay'), 'utf8');
  execFileSync(headless, ['--replay', path.join(repo, 'tests/web/desktop-session.replay'),
                          '--shot', path.join(shots, 'desktop-replay.png')], { stdio: ['ignore', 'ignore', 'inherit'] });
  // The service worker would fetch what page.route answers here: blocked.
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale + controlsRoom },
                                             serviceWorkers: 'block' });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.route('**/desktop.replay', (route) => route.fulfill({ contentType: 'text/plain', body: recording }));
  await page.goto(`${baseUrl}index.html?replay=desktop.replay`);
  // Paused, the replay stands still; then 4x plays it to its end.
  await page.waitForFunction(() => globalThis.tessaloom && tessaloom.stats.presents > 3);
  await page.click('#replay-controls button:text("Pause")');
  await page.waitForTimeout(200);
  const presents = await page.evaluate(() => tessaloom.stats.presents);
  await page.waitForTimeout(800);
  assert.equal(await page.evaluate(() => tessaloom.stats.presents), presents, 'nothing moves while paused');
  assert.equal(await page.evaluate(() => TessaloomReplay.done), false);
  await page.click('#replay-controls button:text("4x")');
  await page.waitForFunction(() => TessaloomReplay.done && tessaloom.idle(), null, { timeout: 30000 });
  await assertScreen(page, 'desktop-replay');
  assert.deepEqual(await storageItems(page), {});
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('on a phone the screen takes 4 device pixels a pixel, touch taps play a word and open a menu, and a rotation refits it', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             isMobile: true, hasTouch: true });
  const page = await openPage(context);
  // 1170 by 2532 device pixels: 4 a pixel fits (960 by 1280), 5 does not across.
  assertWholeDevicePixels(await canvasInDevicePixels(page), 4);
  const style = await page.evaluate(() => {
    const body = getComputedStyle(document.body);
    const canvas = getComputedStyle(document.getElementById('screen'));
    return { touch: canvas.touchAction, bodyTouch: body.touchAction, overscroll: body.overscrollBehaviorY,
             select: body.userSelect, scrolls: document.scrollingElement.scrollHeight > innerHeight };
  });
  assert.deepEqual(style, { touch: 'none', bodyTouch: 'none', overscroll: 'none', select: 'none', scrolls: false });

  await tapAll(page, steps.menu);
  await assertScreen(page, 'menu');
  await tapAll(page, [...steps.settings, ...steps.board]);
  await assertScreen(page, 'board');
  await tapAll(page, steps.word);
  await assertScreen(page, 'word');

  // Turned to landscape: 2532 by 1170 device pixels fit 3 a pixel (720 by 960).
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => tessaloom.stats.scale === 3);
  assertWholeDevicePixels(await canvasInDevicePixels(page), 3);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a game by keys alone starts the audio and plays its sound', async () => {
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale + controlsRoom } });
  const page = await openPage(context);
  await page.bringToFront();
  assert.equal(await page.evaluate(() => tessaloom.stats.audio), 'none');
  // The round's clock ticks from here on, so the page is never idle: the
  // keys queue in order, and the word's sound is waited for.
  await page.keyboard.press('Escape');  // the first visit's help viewer
  await page.keyboard.press('Space');
  await page.keyboard.press('Space');
  await page.keyboard.type(keyboardWord);
  await page.keyboard.press('Enter');
  await page.waitForFunction((count) => tessaloom.stats.sounds >= count, keyboardSounds, { timeout: 10000 });
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => tessaloom.stats.audio), 'running');
  assert.ok(keyboardSounds > 0);
  assert.equal(await page.evaluate(() => tessaloom.stats.sounds), keyboardSounds);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('Options > Exit saves and says the game has ended; starting again shows the stored game', async () => {
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale + controlsRoom } });
  const page = await openPage(context);
  await pressAll(page, [...steps.menu, ...steps.settings, ...steps.board, ...steps.word]);
  for (const point of exitPresses) await press(page, point);
  await page.waitForFunction(() => tessaloom.stats.ended, null, { timeout: 10000 });
  const again = page.getByRole('button', { name: 'Start again' });
  assert.ok(await again.isVisible());
  assert.match(await page.locator('#ended').innerText(), /ended/);
  // Presses on the ended game reach nobody and break nothing.
  await press(page, [120, 126]);

  await again.click();
  await page.waitForLoadState();
  await settle(page);
  await assertScreen(page, 'exit-restored');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the page installs as an app, and with the network gone a reload plays from its service worker', async () => {
  // Installing needs a profile of its own: the test's other pages are incognito.
  const context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
    executablePath: chromiumPath, args: chromiumArgs, viewport: { width: 240 * scale, height: 320 * scale + controlsRoom } });
  const page = await openPage(context);
  const session = await context.newCDPSession(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await (await page.request.get(`${baseUrl}tessaloom.webmanifest`)).json();
  assert.equal(manifest.name, 'Tessaloom');
  assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`),
                   ['192x192 any', '512x512 any', '512x512 maskable']);

  // Once the worker has cached the site, the page needs no server.
  await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  await context.setOffline(true);
  await page.reload();
  await settle(page);
  await pressAll(page, steps.menu);
  await assertScreen(page, 'menu');
  await pressAll(page, [...steps.settings, ...steps.board, ...steps.word]);
  await assertScreen(page, 'word');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a first visit shows the start screen, fitted, before the program has arrived', async () => {
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale + controlsRoom } });
  const page = await context.newPage();
  await page.route('**/tessaloom.js', (route) => route.abort());
  await page.goto(`${baseUrl}index.html`);
  await page.waitForFunction(() => TessaloomScreen.posterFrame > 0, null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => TessaloomScreen.scale), scale);
  await assertScreen(page, 'start');
  await context.close();
});
