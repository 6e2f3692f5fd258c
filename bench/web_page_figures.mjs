// The web page's figures: its weight on a first visit (every file of the
// site gzipped: the page loads its files and its service worker fetches all
// of them) and the time from navigation to its first frame on the canvas
// (the start screen the page draws before the program arrives, and the
// program's own first frame), against a bare page that puts one image on a
// canvas, both in headless Chromium in the same run (medians of forty fresh
// loads of each, taken in turn: with ten, the ratio moved by 0.1 from run to
// run), and what a tap on a tile puts on the canvas. Run after scripts/web
// and `npm ci` in tests/web:
//
//   node bench/web_page_figures.mjs [SITE]     (SITE: build/web)
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

const Loads = 40;
const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = path.resolve(process.argv[2] || path.join(repo, 'build/web'));
const require = createRequire(path.join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');

let total = 0;
for (const file of readdirSync(site).sort()) {
  const bytes = readFileSync(path.join(site, file));
  const gzipped = gzipSync(bytes, { level: 9 }).length;
  total += gzipped;
  console.log(`${file}: ${bytes.length} bytes, ${gzipped} gzipped`);
}
console.log(`first visit: ${total} bytes gzipped (${(total / 1024).toFixed(1)} KiB)`);

// The bare page: one 240 by 320 image on a canvas as soon as its script runs.
const barePage = `<!doctype html><html><head><meta charset="utf-8"></head><body>
<canvas id="screen" width="240" height="320"></canvas><script>
const context = document.getElementById('screen').getContext('2d', { alpha: false });
const pixels = new Uint8ClampedArray(240 * 320 * 4).fill(255);
context.putImageData(new ImageData(pixels, 240, 320), 0, 0);
globalThis.tessaloom = { stats: { firstFrame: performance.now() } };
</script></body></html>`;
const types = { '.html': 'text/html', '.htm': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
const server = createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://here').pathname).slice(1) || 'index.html';
  if (name === 'bare.html') {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end(barePage);
    return;
  }
  try {
    const bytes = readFileSync(path.join(site, path.basename(name)));
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    response.end(bytes);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run'],
});

// Milliseconds from navigation to the first frame on the canvas and to the
// program's first frame, in a fresh context (an empty cache and storage: a
// first visit).
async function firstFrames(url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => globalThis.tessaloom && tessaloom.stats.firstFrame > 0);
  const { poster, program } = await page.evaluate(() => ({
    poster: tessaloom.stats.posterFrame, program: tessaloom.stats.firstFrame }));
  await context.close();
  return { shown: poster > 0 ? Math.min(poster, program) : program, program };
}

function summary(figures) {
  const sorted = [...figures].sort((a, b) => a - b);
  const median = (sorted[Loads / 2 - 1] + sorted[Loads / 2]) / 2;
  return { median, text: `median ${median.toFixed(1)} ms, range ${sorted[0].toFixed(1)} to ${sorted[Loads - 1].toFixed(1)} ms` };
}

try {
  const shown = [];
  const program = [];
  const bare = [];
  await firstFrames(`${base}bare.html`);  // the browser's own first start is in neither
  for (let i = 0; i < Loads; ++i) {
    bare.push((await firstFrames(`${base}bare.html`)).shown);
    const game = await firstFrames(`${base}index.html?clock=1`);
    shown.push(game.shown);
    program.push(game.program);
  }
  const bareFigure = summary(bare);
  const ratio = (figure) => (figure.median / bareFigure.median).toFixed(2);
  const shownFigure = summary(shown);
  const programFigure = summary(program);
  console.log(`first frame from navigation: a bare canvas page ${bareFigure.text}`);
  console.log(`  the page's first frame ${shownFigure.text}; ratio of the medians ${ratio(shownFigure)}`);
  console.log(`  the program's first frame ${programFigure.text}; ratio of the medians ${ratio(programFigure)}`);

  // What one tap on a tile puts on the canvas: only what it changed.
  const context = await browser.newContext({ viewport: { width: 240, height: 320 } });
  const page = await context.newPage();
  await page.goto(`${base}index.html?clock=1`);
  await page.waitForFunction(() => globalThis.tessaloom && tessaloom.idle && tessaloom.idle());
  const box = await page.locator('#screen').boundingBox();
  const tap = (x, y) => page.mouse.click(box.x + x + 0.5, box.y + y + 0.5);
  await page.keyboard.press('Escape');  // the first visit's help viewer
  for (const [x, y] of [[120, 126], [120, 126]]) await tap(x, y);  // start, begin
  await page.waitForTimeout(300);
  const before = await page.evaluate(() => ({ ...tessaloom.stats }));
  await tap(36, 62);  // a tile
  await page.waitForFunction(() => tessaloom.stats.waiting);
  const after = await page.evaluate(() => ({ ...tessaloom.stats }));
  console.log(`a tap on a tile: ${after.presents - before.presents} present(s), ` +
              `${after.presentedPixels - before.presentedPixels} of 76800 pixels put on the canvas`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}
