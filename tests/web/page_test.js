// The web page in Debian's Chromium, served on 127.0.0.1: one case a row,
// each in a fresh browser context (its own storage), the world read through
// the page's state report.
// usage: node page_test.js SITE_DIR [NATIVE_HEADLESS]
'use strict';
const assert = require('assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./page_harness');
const { readPng } = require('./png_read');

const siteDir = path.resolve(process.argv[2] || '');
const nativeHeadless = path.resolve(process.argv[3] || process.env.WZ_HEADLESS || '');

const CAGE = { x: 540, y: 150 };
const ROCKET = { x: 95, y: 150 };
// Creatures stand with their middle at x and their feet at y; their picture
// reaches about 60 pixels up.
const BODY_RISE = 30;
// Rows where the first frame's creatures stand; the rest is fixed scenery.
const CREATURE_BAND = { top: 215, bottom: 300 };

const genomes = (state) => state.creatures.map((c) => c.genome).sort();

async function pointAt(page, x, y) {
  const point = await h.pagePoint(page, x, y);
  await page.mouse.move(point.x, point.y, { steps: 3 });
}

async function rightDrag(page, from, to) {
  await pointAt(page, from.x, from.y - BODY_RISE);
  await page.mouse.down({ button: 'right' });
  await h.untilState(page, (s) => s.heldCreature !== null, 'the creature to be picked up');
  await pointAt(page, to.x, to.y);
  await page.mouse.up({ button: 'right' });
}

// A finger on a touch screen: down on the picture's point `from`, held
// still until it carries (if holdFirst), moved to `to` (if given), lifted.
async function touchPath(page, from, holdFirst, to) {
  const start = await h.pagePoint(page, from.x, from.y);
  const finger = await page.touchscreen.touchStart(start.x, start.y);
  if (holdFirst) await h.untilState(page, (s) => s.heldCreature !== null, 'the creature to be picked up');
  if (to) {
    const end = await h.pagePoint(page, to.x, to.y);
    for (let step = 1; step <= 4; ++step) {
      await finger.move(start.x + (end.x - start.x) * step / 4, start.y + (end.y - start.y) * step / 4);
    }
  }
  await finger.end();
}

const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };

function nativeFirstFrame() {
  assert.ok(nativeHeadless && fs.existsSync(nativeHeadless),
            `the native wuzzles-headless is needed (argument or WZ_HEADLESS), not '${nativeHeadless}'`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'wuzzles-native-'));
  try {
    fs.symlinkSync(path.resolve(__dirname, '../../dat'), path.join(folder, 'dat'));
    const picture = path.join(folder, 'first.png');
    const run = childProcess.spawnSync(nativeHeadless, ['--script', '-', '--no-sound'],
                                       { cwd: folder, input: `ticks 1\nscreenshot ${picture}\n`, timeout: 60000 });
    assert.equal(run.status, 0, `wuzzles-headless failed: ${run.stderr}`);
    return readPng(picture);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Rows outside the creatures' band that differ between two pictures.
function sceneryRowsDiffering(one, other) {
  const rowBytes = one.width * 4;
  let differing = 0;
  for (let y = 0; y < one.height; ++y) {
    if (y >= CREATURE_BAND.top && y < CREATURE_BAND.bottom) continue;
    const start = y * rowBytes;
    if (!one.rgba.subarray(start, start + rowBytes).equals(other.rgba.subarray(start, start + rowBytes))) ++differing;
  }
  return differing;
}

async function untilPicture(page, test, what, timeoutMs = 15000) {
  const started = Date.now();
  while (Date.now() - started < timeoutMs) {
    if (test(await h.canvasPixels(page))) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}`);
}

const CASES = [
  {
    name: 'the first frame\'s fixed scenery equals the native headless picture',
    async run({ page }) {
      const native = nativeFirstFrame();
      const shown = await h.canvasPixels(page);
      assert.deepEqual([shown.width, shown.height], [native.width, native.height]);
      const differing = sceneryRowsDiffering(native, shown);
      assert.equal(differing, 0, `${differing} rows of scenery differ`);
    },
  },
  {
    name: 'two creatures dragged onto the birdcage with the right button hatch a child',
    async run({ page }) {
      const before = await h.state(page);
      const [first, second] = before.creatures;
      await rightDrag(page, first, CAGE);
      await rightDrag(page, second, CAGE);
      await h.untilState(page, (s) => s.creatures.length === before.creatures.length + 1, 'the child');
    },
  },
  {
    name: 'a creature dragged into the rocket leaves for good',
    async run({ page }) {
      const before = await h.state(page);
      await rightDrag(page, before.creatures[0], ROCKET);
      const after = await h.untilState(page, (s) => s.creatures.length === before.creatures.length - 1, 'the launch');
      assert.ok(!genomes(after).includes(before.creatures[0].genome));
    },
  },
  ...[
    { how: 'dragged', holdFirst: false },
    { how: 'held, then moved', holdFirst: true },
  ].map(({ how, holdFirst }) => ({
    name: `on a phone-sized touch screen, a creature ${how} by a finger is carried into the rocket`,
    viewport: PHONE,
    async run({ page }) {
      const before = await h.state(page);
      const carried = before.creatures[0];
      await touchPath(page, { x: carried.x, y: carried.y - BODY_RISE }, holdFirst, ROCKET);
      const after = await h.untilState(page, (s) => s.creatures.length === before.creatures.length - 1, 'the launch');
      assert.ok(!genomes(after).includes(carried.genome));
    },
  })),
  {
    name: 'on a phone-sized touch screen, a tap pokes a creature and carries nothing',
    viewport: PHONE,
    async run({ page }) {
      const before = await h.state(page);
      const target = before.creatures[2];
      await touchPath(page, { x: target.x, y: target.y - BODY_RISE }, false, null);
      const poked = await h.untilState(page, (s) => s.creatures[2].energy < target.energy - 20, 'the poke to calm it');
      assert.equal(poked.heldCreature, null);
    },
  },
  {
    name: 'holding the left button on a creature pokes it',
    async run({ page }) {
      const before = await h.state(page);
      const target = before.creatures[2];
      await pointAt(page, target.x, target.y - BODY_RISE);
      await page.mouse.down({ button: 'left' });
      const poked = await h.untilState(page, (s) => s.creatures[2].energy < target.energy - 20, 'the poke to calm it');
      await page.mouse.up({ button: 'left' });
      assert.ok(poked.creatures[2].energy < Math.min(...poked.creatures.filter((_, i) => i !== 2).map((c) => c.energy)));
    },
  },
  {
    name: 'F1 shows the help picture and Enter closes it',
    async run({ page }) {
      const field = await h.canvasPixels(page);
      await page.keyboard.press('F1');
      await h.untilState(page, (s) => s.modes.length === 2, 'the help picture');
      // Drawn on the canvas, not only in the game: it covers the scenery.
      await untilPicture(page, (shown) => sceneryRowsDiffering(field, shown) > field.height / 2, 'the help picture drawn');
      await page.keyboard.press('Enter');
      await h.untilState(page, (s) => s.modes.length === 1, 'the help picture to close');
    },
  },
  {
    name: 'the game\'s keys are kept from the browser, its own shortcuts are not',
    async run({ page }) {
      await page.evaluate(() => {
        window.keptFromBrowser = {};
        window.addEventListener('keydown', (e) => { window.keptFromBrowser[e.key] = e.defaultPrevented; });
      });
      for (const key of ['F1', 'Delete', 'Backspace']) await page.keyboard.press(key);
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyU');
      await page.keyboard.up('Control');
      assert.deepEqual(await page.evaluate(() => window.keptFromBrowser),
                       { F1: true, Delete: true, Backspace: true, Control: false, u: false });
    },
  },
  {
    name: 'the first click starts the sound, fed to the audio thread as the game turns and while a file picker waits',
    async run({ page }) {
      assert.equal(await page.evaluate(() => wzPage.audioLatencyMs()), null);
      const corner = await h.pagePoint(page, 620, 460);
      await page.mouse.click(corner.x, corner.y);
      await h.until(page, () => wzPage.audioFramesMixed > 48000, null, 'a second of sound to be mixed');
      const parts = await page.evaluate(() => wzPage.audioLatencyParts());
      assert.ok(parts.ring > 0, `the worklet's ring holds nothing: ${JSON.stringify(parts)}`);
      // The game makes no turns while its file picker is open: the worklet
      // asks for the sound itself.
      const chooser = await fileChooserFor(page, () => page.keyboard.press('l'));
      const tick = (await h.state(page)).tick;
      const mixed = await page.evaluate(() => wzPage.audioFramesMixed);
      await h.until(page, (from) => wzPage.audioFramesMixed > from + 24000, mixed, 'half a second of sound mixed');
      assert.equal((await h.state(page)).tick, tick, 'the game turned while its file picker waited');
      await chooser.cancel();
    },
  },
  {
    name: 'M mutes and unmutes',
    async run({ page }) {
      const volume = (await h.state(page)).masterVolume;
      await page.keyboard.press('m');
      await h.untilState(page, (s) => s.masterVolume === 0, 'silence');
      await page.keyboard.press('m');
      await h.untilState(page, (s) => s.masterVolume === volume, 'the sound back');
    },
  },
  {
    name: 'a reload keeps the population',
    async run({ page, url }) {
      const kept = genomes(await h.state(page));
      await h.openGame(page, url);
      assert.deepEqual(genomes(await h.state(page)), kept);
    },
  },
  {
    name: 'a closed tab keeps the population',
    async run({ page, context, url, reopen }) {
      const kept = genomes(await h.state(page));
      await page.close({ runBeforeUnload: false });
      const again = await reopen(context);
      await h.openGame(again, url);
      assert.deepEqual(genomes(await h.state(again)), kept);
    },
  },
  {
    name: 'Escape ends the game on a page that says the creatures are kept, and a reload brings them back',
    async run({ page, url }) {
      const kept = genomes(await h.state(page));
      await page.keyboard.press('Escape');
      await h.until(page, () => !document.getElementById('ended').hidden, null, 'the closing page');
      assert.match(await page.$eval('#ended', (e) => e.textContent), /creatures are kept/);
      await Promise.all([page.waitForNavigation(), page.click('#play-again')]);
      await h.until(page, () => window.wzPage && wzPage.running() && wzPage.firstFrameMs !== null, null, 'the game again');
      assert.deepEqual(genomes(await h.state(page)), kept);
    },
  },
  {
    name: 'an egg saved as a download loads back through the file picker with the same genome',
    async run({ page, downloads }) {
      const before = await h.state(page);
      const carried = before.creatures[1];
      await pointAt(page, carried.x, carried.y - BODY_RISE);
      await page.mouse.down({ button: 'right' });
      await h.untilState(page, (s) => s.heldCreature !== null, 'the creature to be picked up');
      await page.keyboard.press('s');
      await h.untilState(page, (s) => !genomes(s).includes(carried.genome), 'the creature to leave as an egg');
      await page.mouse.up({ button: 'right' });
      const egg = await waitForFile(downloads, '.egg');
      const chooser = await fileChooserFor(page, () => page.keyboard.press('l'));
      await chooser.accept([egg]);
      await h.untilState(page, (s) => genomes(s).includes(carried.genome), 'the egg to hatch back');
    },
  },
  {
    name: 'a file picker cancelled keeps everything as it was',
    async run({ page }) {
      const kept = genomes(await h.state(page));
      const chooser = await fileChooserFor(page, () => page.keyboard.press('l'));
      await chooser.cancel();
      await h.untilState(page, (s) => s.tick > 0 && s.modes.length === 1, 'the game to run on');
      const tick = (await h.state(page)).tick;
      await h.untilState(page, (s) => s.tick > tick + 3, 'ticks after the cancel');
      assert.deepEqual(genomes(await h.state(page)), kept);
    },
  },
  {
    name: 'a creature released outside the canvas is dropped',
    async run({ page }) {
      const target = (await h.state(page)).creatures[3];
      await pointAt(page, target.x, target.y - BODY_RISE);
      await page.mouse.down({ button: 'right' });
      await h.untilState(page, (s) => s.heldCreature !== null, 'the creature to be picked up');
      await page.mouse.move(5, 5, { steps: 5 });  // over the page's header
      await page.mouse.up({ button: 'right' });
      await h.untilState(page, (s) => s.heldCreature === null, 'the creature to be dropped');
    },
  },
  {
    name: 'a storage that refuses the population is told on the page, and play goes on',
    async setUp(page) {
      await page.evaluateOnNewDocument(() => {
        Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
      });
    },
    async run({ page }) {
      await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
      await h.until(page, () => !document.getElementById('storage-note').hidden, null, 'the note');
      assert.match(await page.$eval('#storage-note', (e) => e.textContent), /QuotaExceededError/);
      const tick = (await h.state(page)).tick;
      await h.untilState(page, (s) => s.tick > tick + 3, 'play to go on');
    },
  },
];

// The picker that action opens. The page is asked something first, so that
// the browser is intercepting pickers before the action runs.
async function fileChooserFor(page, action) {
  const chooser = page.waitForFileChooser({ timeout: 15000 });
  await page.evaluate(() => 0);
  await action();
  return chooser;
}

async function waitForFile(folder, suffix) {
  const started = Date.now();
  while (Date.now() - started < 15000) {
    const done = fs.readdirSync(folder).filter((name) => name.endsWith(suffix));
    if (done.length > 0) return path.join(folder, done[0]);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`no ${suffix} file was downloaded`);
}

async function main() {
  assert.ok(fs.existsSync(path.join(siteDir, 'index.html')), `no built page in '${siteDir}'`);
  const { server, url } = await h.serve(siteDir);
  const browser = await h.launch();
  const browserSession = await browser.target().createCDPSession();
  let failures = 0;
  const only = process.env.WZ_WEB_CASE;
  for (const testCase of CASES) {
    if (only && !testCase.name.includes(only)) continue;
    const context = await browser.createBrowserContext();
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'wuzzles-downloads-'));
    const problems = [];
    const reopen = async (ctx) => {
      const page = await ctx.newPage();
      await page.setViewport({ width: 1000, height: 800 });
      page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
      page.on('pageerror', (error) => problems.push(error.message));
      return page;
    };
    try {
      await browserSession.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
                                                                  browserContextId: context.id });
      const page = await reopen(context);
      if (testCase.viewport) await page.setViewport(testCase.viewport);
      if (testCase.setUp) await testCase.setUp(page);
      await h.openGame(page, url);
      await testCase.run({ page, context, url, downloads, reopen });
      assert.deepEqual(problems, [], 'errors on the console');
      console.log(`ok   ${testCase.name}`);
    } catch (error) {
      ++failures;
      console.log(`FAIL ${testCase.name}\n     ${String(error.stack || error).split('\n').slice(0, 3).join('\n     ')}`);
    } finally {
      await context.close();
      fs.rmSync(downloads, { recursive: true, force: true });
    }
  }
  await h.close(browser);
  server.close();
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => { console.error(error); process.exit(1); });
