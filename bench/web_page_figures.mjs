// The web page's two figures: its size gzipped (every file the page loads)
// and the time from the page's load event to its first frame on the canvas
// in headless Chromium (median of ten fresh loads). Run after scripts/web
// and `npm ci` in tests/web:
//
//   node bench/web_page_figures.mjs [SITE]     (SITE: build/web)
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = path.resolve(process.argv[2] || path.join(repo, 'build/web'));
const require = createRequire(path.join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');

// What index.html loads: itself, the script and the module.
let total = 0;
for (const file of ['index.html', 'tessaloom.js', 'tessaloom.wasm']) {
  const bytes = readFileSync(path.join(site, file));
  const gzipped = gzipSync(bytes, { level: 9 }).length;
  total += gzipped;
  console.log(`${file}: ${bytes.length} bytes, ${gzipped} gzipped`);
}
console.log(`page: ${total} bytes gzipped (${(total / 1024).toFixed(1)} KiB)`);

const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'],
                     { stdio: ['ignore', 'pipe', 'ignore'] });
const url = await new Promise((resolve) => server.stdout.on('data', (data) => {
  const port = /port (\d+)/.exec(String(data));
  if (port) resolve(`http://127.0.0.1:${port[1]}/index.html?clock=1`);
}));
const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
  args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run'],
});
try {
  const delays = [];
  for (let i = 0; i < 10; ++i) {
    const context = await browser.newContext();  // a fresh cache and storage each time
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => globalThis.tessaloom && tessaloom.stats.firstFrame > 0 &&
                                      tessaloom.stats.loadEvent > 0);
    const stats = await page.evaluate(() => tessaloom.stats);
    delays.push(stats.firstFrame - stats.loadEvent);
    await context.close();
  }
  delays.sort((a, b) => a - b);
  console.log(`first frame after the load event: median ${delays[5].toFixed(1)} ms, ` +
              `range ${delays[0].toFixed(1)} to ${delays[9].toFixed(1)} ms`);

  // What one tap on a tile puts on the canvas: only what it changed.
  const context = await browser.newContext({ viewport: { width: 240, height: 320 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => globalThis.tessaloom && tessaloom.idle());
  for (const [x, y] of [[120, 126], [120, 126]]) await page.mouse.click(x, y);  // start, begin
  await page.waitForTimeout(300);
  const before = await page.evaluate(() => ({ ...tessaloom.stats }));
  await page.mouse.click(36, 62);  // a tile
  await page.waitForFunction(() => tessaloom.stats.waiting);
  const after = await page.evaluate(() => ({ ...tessaloom.stats }));
  console.log(`a tap on a tile: ${after.presents - before.presents} present(s), ` +
              `${after.presentedPixels - before.presentedPixels} of 76800 pixels put on the canvas`);
  await context.close();
} finally {
  await browser.close();
  process.kill(server.pid);
}
