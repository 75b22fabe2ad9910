// What the page's browser test and benchmark share: a static server for the
// built site on 127.0.0.1, Debian's Chromium through puppeteer-core, and
// ways to wait on the game and read its world.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

function serve(siteDir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(siteDir, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(siteDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
  }));
}

function chromiumPath() {
  for (const candidate of [process.env.WZ_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no Chromium found (apt-get install chromium, or set WZ_CHROMIUM)');
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wuzzles-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
           // Each new browser context's window would start the address bar's
           // own web page in a renderer of its own, which took more CPU than
           // the game's page while that page was loading; a player's browser
           // has long done so.
           '--disable-features=PreloadTopChromeWebUI,WebUIOmniboxPopup,WebUIOmniboxFullPopup,WebUIOmniboxAimPopup',
           `--user-data-dir=${profile}`],
  });
  browser.profileDir = profile;
  return browser;
}

async function close(browser) {
  await browser.close();
  fs.rmSync(browser.profileDir, { recursive: true, force: true });
}

// Polls fn in the page until it gives a truthy value, within timeoutMs.
async function until(page, fn, arg, what, timeoutMs = 15000) {
  try {
    const handle = await page.waitForFunction(fn, { timeout: timeoutMs, polling: 20 }, arg);
    return await handle.jsonValue();
  } catch (error) {
    throw new Error(`timed out waiting for ${what}`);
  }
}

async function openGame(page, url) {
  await page.goto(url);
  await until(page, () => window.wzPage && wzPage.firstFrameMs !== null && wzPage.running(), null, 'the first frame');
}

function state(page) {
  return page.evaluate(() => wzPage.state());
}

// Waits until the world satisfies test(state), polling the page.
async function untilState(page, test, what, timeoutMs = 15000) {
  const started = Date.now();
  let last = null;
  while (Date.now() - started < timeoutMs) {
    last = await state(page);
    if (test(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last).slice(0, 400)}`);
}

// The picture's RGBA bytes as the canvas holds them.
async function canvasPixels(page) {
  const data = await page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  });
  return { width: data.width, height: data.height, rgba: Buffer.from(data.base64, 'base64') };
}

// A page position for a picture position: the middle of that picture pixel.
async function pagePoint(page, x, y) {
  return page.evaluate((px, py) => {
    const canvas = document.getElementById('picture');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (px + 0.5) * box.width / canvas.width, y: box.top + (py + 0.5) * box.height / canvas.height };
  }, x, y);
}

module.exports = { serve, launch, close, until, openGame, state, untilState, canvasPixels, pagePoint };
