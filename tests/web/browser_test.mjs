// Plays the web build as a player on a phone would: headless Chromium with a phone's touch
// screen loads the page (its CPU slowed four times, as a mid-range phone's), taps past the
// title, swipes the die of the first level twice (the move counter goes 0, 1, 2 and the level is
// solved), reloads, and finds the result kept in the browser's storage. Sound must be running
// once the player has touched the page. Then the page as an app: installable (its manifest and
// service worker found), and offline it starts again from what the worker kept, takes the
// phone's back gesture as Escape (the menu opens and closes) and plays the first level through;
// back online, a new build on the server replaces the kept one.
// It prints what the page downloads (gzip-compressed, as a static server sends it) and how soon
// the first frame is drawn, against their goals.
//
//   node tests/web/browser_test.mjs BUILD_DIR [SCREENSHOT_DIR]
//
// Exits 0 when every step held, 1 with the failed step named otherwise. The page is served from
// BUILD_DIR on a loopback port of its own; nothing else is reached.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import zlib from 'node:zlib';
import { chromium, devices } from 'playwright-core';

const buildDir = path.resolve(process.argv[2] || 'build-web');
const shotDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
const chromiumPath = process.env.PEBBLIX_CHROMIUM || '/usr/bin/chromium';
const STEP_TIMEOUT = 60000;
// The goals: what a phone downloads the first time, and how soon it shows the game.
const DOWNLOAD_GOAL_MB = 2.5;
const FIRST_FRAME_GOAL_S = 2;
const CPU_SLOWDOWN = 4;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png' };
// Every file is sent gzip-compressed to a browser that accepts it, as static hosts do; the first
// time each is sent, its compressed size is noted for the download figure.
const sentBytes = new Map();
// Once set, the server stands for the next build: another worker version, a page marked as new.
let nextBuild = false;
function asNextBuild(name, bytes) {
  if (name === 'pebblix-sw.js')
    return Buffer.from(bytes.toString().replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
  if (name === 'pebblix.html')
    return Buffer.from(bytes.toString().replace('<head>', '<head>\n<meta name="pebblix-build" content="next">'));
  return bytes;
}
const compressed = new Map();
function gzipped(file) {
  const stamp = fs.statSync(file).mtimeMs;
  const kept = compressed.get(file);
  if (kept && kept.stamp === stamp) return kept.bytes;
  const bytes = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  compressed.set(file, { stamp, bytes });
  return bytes;
}
const server = http.createServer((request, response) => {
  const name = path.basename(new URL(request.url, 'http://localhost').pathname);
  const file = path.join(buildDir, name);
  if (!name.startsWith('pebblix') || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  const headers = { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' };
  let body = fs.readFileSync(file);
  const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  if (nextBuild) body = asNextBuild(name, body);
  if (gzip) {
    body = nextBuild ? zlib.gzipSync(body) : gzipped(file);
    headers['Content-Encoding'] = 'gzip';
  }
  if (!sentBytes.has(name)) sentBytes.set(name, body.length);
  response.writeHead(200, headers).end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/pebblix.html`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pebblix-chromium-'));
// A phone's screen, touch and browser; its pixels are drawn in software here, so the screen is
// drawn at one pixel per CSS pixel unless PEBBLIX_WEB_SCALE asks for the phone's own density.
const phone = devices['Pixel 5'];
const context = await chromium.launchPersistentContext(profile, {
  ...phone,
  deviceScaleFactor: Number(process.env.PEBBLIX_WEB_SCALE) || 1,
  executablePath: chromiumPath,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run',
         '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
         // As on a phone: sound waits for the player's gesture.
         '--autoplay-policy=user-gesture-required'],
});
const page = context.pages()[0] || (await context.newPage());
const problems = [];
page.on('pageerror', (error) => problems.push(error.message));
page.on('console', (message) => {
  if (/^pebblix: /.test(message.text())) console.log('page: ' + message.text());
});
const cdp = await context.newCDPSession(page);

let step = 'start';
function fail(why) {
  throw new Error(`${step}: ${why}`);
}
async function shot(name) {
  if (shotDir) await page.screenshot({ path: path.join(shotDir, name + '.png') });
}
const state = () => page.evaluate(() => JSON.parse(document.getElementById('play-state').dataset.state || '{}'));
async function waitFor(what, test, timeout = STEP_TIMEOUT) {
  const end = Date.now() + timeout;
  for (;;) {
    if (problems.length) fail('the page failed: ' + problems.join('; '));
    const s = await state();
    if (test(s)) return s;
    if (Date.now() > end) fail(`${what} did not happen; the game stands at ${JSON.stringify(s)}`);
    await page.waitForTimeout(100);
  }
}
const audioState = () => page.evaluate(() => {
  const contexts = typeof AL != 'undefined' && AL.contexts ? Object.values(AL.contexts) : [];
  return contexts.length ? contexts[0].audioCtx.state : 'none';
});
const canvasScale = () => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  return canvas.width / canvas.getBoundingClientRect().width;
});
async function touch(type, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
}
const nextFrame = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
// A finger on the die, then up and to the right a few pixels at a time: a roll forward. The
// game reads a touch's movement frame by frame, and a held finger picks and drops the die under
// it on alternate frames, so the steps come one and two frames apart, as a finger's would not
// keep to the frame either.
async function swipeForward(die) {
  const scale = await canvasScale();
  let x = die[0] / scale, y = die[1] / scale;
  await touch('touchStart', x, y);
  await nextFrame();
  for (let i = 0; i < 6; ++i) {
    for (let wait = 0; wait < 1 + (i % 2); ++wait) await nextFrame();
    x += 4;
    y -= 4;
    await touch('touchMove', x, y);
  }
  await touch('touchEnd', x, y);
}
// The level at rest (taking moves, or solved) for three looks in a row.
async function atRest() {
  let calm = 0;
  let s = null;
  for (const end = Date.now() + STEP_TIMEOUT; calm < 3; await page.waitForTimeout(100)) {
    s = await state();
    calm = s.ready || s.solved ? calm + 1 : 0;
    if (problems.length) fail('the page failed: ' + problems.join('; '));
    if (Date.now() > end) fail(`the level never came to rest; it stands at ${JSON.stringify(s)}`);
  }
  return s;
}
// Swipes until the game counts a move, as a player tries again when a swipe did nothing.
async function swipeUntilMoved() {
  const before = await atRest();
  for (let tries = 0; tries < 5; ++tries) {
    await swipeForward(before.dice[0]);
    const s = await atRest();
    if (s.moves > before.moves) return s;
  }
  fail(`five swipes made no move; the game stands at ${JSON.stringify(await state())}`);
}
async function tapUntil(what, test) {
  const end = Date.now() + STEP_TIMEOUT;
  for (;;) {
    const s = await state();
    if (test(s)) return s;
    if (problems.length) fail('the page failed: ' + problems.join('; '));
    if (Date.now() > end) fail(`${what} did not happen; the game stands at ${JSON.stringify(s)}`);
    const box = await page.locator('#canvas').boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.8);
    await page.waitForTimeout(500);
  }
}
// How much slower than this machine the page's CPU runs (1: not slowed).
const slowCpu = (rate) => cdp.send('Emulation.setCPUThrottlingRate', { rate });
// Seconds from asking for the page to the game's first frame.
const firstFrameSeconds = () => page.evaluate(() => Module.pebblixFirstFrame / 1000);
async function started() {
  await page.waitForFunction(() => getComputedStyle(document.getElementById('status')).display === 'none',
                             null, { timeout: STEP_TIMEOUT });
}

let code = 0;
try {
  step = 'loading the page';
  // The first visit, as a phone would make it: nothing kept yet, the CPU slowed down.
  await slowCpu(CPU_SLOWDOWN);
  await page.goto(url);
  await started();
  const firstFrame = await firstFrameSeconds();
  await slowCpu(1);
  const download = ['pebblix.html', 'pebblix.js', 'pebblix.wasm', 'pebblix.data'].map((name) => {
    if (!sentBytes.has(name)) fail(`the page never asked for ${name}`);
    return [name.replace('pebblix.', ''), sentBytes.get(name) / 1e6];
  });
  const downloadMB = download.reduce((sum, [, mb]) => sum + mb, 0);
  await shot('title');
  step = 'the page icon';
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="icon"]');
    const answer = link && await fetch(link.href);
    return answer ? { ok: answer.ok, type: answer.headers.get('content-type') } : null;
  });
  if (!icon || !icon.ok || icon.type !== 'image/png') fail('the page names a PNG icon it can load: ' + JSON.stringify(icon));
  // Whether sound may start before a gesture is the browser's policy; after one it must run.
  const before = await audioState();

  step = 'tapping past the title';
  await tapUntil('the first level', (s) => s.level === 'Level001');
  step = 'sound after a touch';
  const after = await audioState();
  if (before !== 'none' && after !== 'running') fail(`sound stayed ${after} after the touch`);
  step = 'ending the intro';
  let s = await tapUntil('the level taking moves', (s) => s.ready);
  if (s.moves !== 0 || s.dice.length !== 1) fail('a fresh first level has one die and no moves: ' + JSON.stringify(s));
  await shot('level');

  step = 'the first swipe';
  // A finger that keeps moving once the roll is over rolls the die again, as on a phone.
  s = await swipeUntilMoved();
  await shot('swiped');
  step = 'the next swipes';
  for (let swipes = 1; !s.solved && swipes < 4; ++swipes) s = await swipeUntilMoved();
  if (!s.solved || s.moves !== 2) fail('two rolls forward solve the first level: ' + JSON.stringify(s));
  step = 'recording the result';
  s = await waitFor('the result recorded', (s) => s.best === 2);
  // The page reports the rating by its key, whatever the panel's words.
  s = await waitFor('the rating reported', (s) => s.rating === 'perfect');
  await shot('solved');
  await page.waitForFunction(() => Module.pebblixFolder.copies > 0 && !Module.pebblixFolder.copying,
                             null, { timeout: STEP_TIMEOUT });
  const copies = await page.evaluate(() => Module.pebblixFolder.copies);
  // A copy may be under way for a later change; wait until the folder rests.
  await page.waitForTimeout(500);
  await page.waitForFunction(() => !Module.pebblixFolder.copying, null, { timeout: STEP_TIMEOUT });

  step = 'reloading';
  await page.reload();
  await started();
  step = 'the save file after the reload';
  const kept = await page.evaluate(() => {
    const folder = '/libsdl/Pebblix/Pebblix/';
    const read = (name) => { try { return FS.readFile(folder + name); } catch (e) { return null; } };
    const save = read('pebblix_save.dat');
    const prefs = read('pebblix_prefs.txt');
    let first = null;
    // The score table: an array record (15), its id, its length, Int32 (8), then the values.
    for (let i = 0; save && i + 10 <= save.length; ++i) {
      const view = new DataView(save.buffer, save.byteOffset + i);
      if (save[i] === 15 && save[i + 9] === 8 && view.getInt32(5, true) > 0 && i + 14 <= save.length) {
        first = view.getInt32(10, true);
        break;
      }
    }
    return { first, prefs: prefs ? new TextDecoder().decode(prefs) : null };
  });
  if (kept.first !== 2) fail(`the save file holds ${kept.first} for the first level, not 2`);
  if (!kept.prefs || !/^int cl = /m.test(kept.prefs)) fail('the settings file was not kept: ' + kept.prefs);
  step = 'the game after the reload';
  s = await tapUntil('a level', (s) => s.level);
  if (s.level === 'Level001' ? s.best !== 2 : s.level !== 'Level002')
    fail('the game forgot the solve: ' + JSON.stringify(s));
  await shot('after-reload');
  const resumed = s.level;

  step = 'installing the app';
  // The worker takes over the page once it has kept every file. (Chromium asks only for the
  // manifest before it offers to install; the worker is what lets the app start offline.)
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
                             null, { timeout: STEP_TIMEOUT })
    .catch(() => fail('no service worker took over the page'));
  const installable = await cdp.send('Page.getInstallabilityErrors');
  if (installable.installabilityErrors.length)
    fail('the page is not installable: ' + JSON.stringify(installable.installabilityErrors));
  const manifest = await cdp.send('Page.getAppManifest');
  if (manifest.errors.length) fail('the manifest has faults: ' + JSON.stringify(manifest.errors));
  const app = JSON.parse(manifest.data);
  if (app.display !== 'fullscreen') fail(`the app opens ${app.display}, not full-screen`);

  step = 'starting offline';
  await context.setOffline(true);
  await slowCpu(CPU_SLOWDOWN);
  await page.goto(url + '?level=1');
  await started();
  const offlineFirstFrame = await firstFrameSeconds();
  await slowCpu(1);
  s = await tapUntil('the first level offline', (s) => s.level === 'Level001' && s.ready);
  await shot('offline');

  step = "the phone's back gesture";
  // Back opens the menu over the level and, pressed again, closes it; the page stays.
  const address = page.url();
  await page.goBack({ waitUntil: 'commit' });
  await waitFor('the menu opened by going back', (s) => s.paused);
  await shot('back-menu');
  // While the menu is still sliding in, its way back is not yet under the finger; a player
  // who finds the menu still open goes back again.
  for (let tries = 0; ; ++tries) {
    await page.waitForTimeout(500);
    await page.goBack({ waitUntil: 'commit' });
    try {
      await waitFor('the menu closed by going back again', (s) => s.ready, 5000);
      break;
    } catch (error) {
      if (tries === 2) throw error;
    }
  }
  if (page.url() !== address) fail(`going back left the game for ${page.url()}`);

  step = 'playing offline';
  s = await swipeUntilMoved();
  for (let swipes = 1; !s.solved && swipes < 4; ++swipes) s = await swipeUntilMoved();
  if (!s.solved || s.moves !== 2) fail('two rolls forward solve the first level offline: ' + JSON.stringify(s));
  await shot('offline-solved');

  step = 'taking a new build';
  // A new build on the server. The kept page starts as before while the new worker keeps the new
  // build's files beside it, takes over and drops the old ones; the next start is the new build.
  const oldCaches = await page.evaluate(() => caches.keys());
  nextBuild = true;
  await context.setOffline(false);
  await page.reload();
  await started();
  for (const end = Date.now() + STEP_TIMEOUT; ; await page.waitForTimeout(200)) {
    const names = await page.evaluate(() => caches.keys());
    if (names.length === 1 && !oldCaches.includes(names[0])) break;
    if (Date.now() > end) fail(`the new build was not kept in place of the old: ${JSON.stringify({ oldCaches, names })}`);
  }
  await page.reload();
  await started();
  if (!(await page.evaluate(() => document.querySelector('meta[name="pebblix-build"]'))))
    fail('the page still starts the old build');

  const figures = download.map(([name, mb]) => `${name} ${mb.toFixed(3)}`).join(', ');
  console.log(`browser test: the page downloads ${downloadMB.toFixed(2)} MB gzip-compressed (${figures}; ` +
              `goal at most ${DOWNLOAD_GOAL_MB} MB)`);
  console.log(`browser test: first frame ${firstFrame.toFixed(2)} s after the page was asked for, ` +
              `${offlineFirstFrame.toFixed(2)} s offline from the kept files, on a ${CPU_SLOWDOWN}x slower CPU ` +
              `(goal at most ${FIRST_FRAME_GOAL_S} s)`);
  console.log('browser test: installable (manifest and service worker found), full-screen; offline it started, ' +
              'took the back gesture as Escape and played the first level; a new build served took over');
  console.log(`browser test: swiped, solved in 2 moves, ${copies} cop${copies === 1 ? 'y' : 'ies'} to IndexedDB, ` +
              `kept across the reload (resumed at ${resumed}); sound ${before} before the first touch, ${after} after`);
} catch (error) {
  console.error('browser test failed at ' + error.message);
  await shot('failure').catch(() => {});
  code = 1;
} finally {
  await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(code);
