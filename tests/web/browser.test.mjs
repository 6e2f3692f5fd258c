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
// (a dotted frame), Escape is Done.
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

// Runs a script on the shared store; answers what the program logged (the
// sounds it played, the help pages it opened).
function runHeadless(name, script, store = 'store') {
  const file = path.join(work, name + '.script');
  writeFileSync(file, script);
  return execFileSync(headless, ['--store', path.join(work, store), '--clock', String(startClock), file],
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
  ].join('\n') + '\n');
  // A word picked on an Easy board, then Options > Exit; started again on
  // its store, the program shows the game it saved.
  runHeadless('exit', headlessScript(['menu', 'settings', 'board', 'word']) +
              exitPresses.map(([x, y]) => `press ${x} ${y}`).join('\n') + '\n', 'exit-store');
  runHeadless('start', `shot ${path.join(shots, 'start.png')}\n`, 'start-store');
  runHeadless('exit-restart', `shot ${path.join(shots, 'exit-restored.png')}\n`, 'exit-store');
  keyboardSounds = runHeadless('keyboard', `keys   \nwait 1000\nkeys ${keyboardWord}\\n\nwait 2000\n`, 'keyboard-store')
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
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale } });
  const page = await openPage(context);
  await recordSounds(page);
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
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale } });
  const page = await openPage(context);
  await page.bringToFront();
  assert.equal(await page.evaluate(() => tessaloom.stats.audio), 'none');
  // The round's clock ticks from here on, so the page is never idle: the
  // keys queue in order, and the word's sound is waited for.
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
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale } });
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
    executablePath: chromiumPath, args: chromiumArgs, viewport: { width: 240 * scale, height: 320 * scale } });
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
  const context = await browser.newContext({ viewport: { width: 240 * scale, height: 320 * scale } });
  const page = await context.newPage();
  await page.route('**/tessaloom.js', (route) => route.abort());
  await page.goto(`${baseUrl}index.html`);
  await page.waitForFunction(() => TessaloomScreen.posterFrame > 0, null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => TessaloomScreen.scale), scale);
  await assertScreen(page, 'start');
  await context.close();
});
