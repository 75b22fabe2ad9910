// The web page in Debian's Chromium: the first frame after navigation (the
// median of a few loads), the site's files gzipped, the page's main-thread
// CPU while playing (its CPU time over a span, next to Chrome's task and
// script durations), and the audio
// output's latency once a gesture started it.
// usage: node web_page.js SITE_DIR [SPAN_SECONDS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/web/page_harness');

const siteDir = path.resolve(process.argv[2] || '');
const span = Number(process.argv[3] || 10);
const LOADS = 5;
const CLOCK_TICKS = 100;  // USER_HZ: /proc's unit of CPU time on Linux

// CPU time (s) of every renderer process's main thread (the thread whose id
// is the process's): utime + stime from /proc, real CPU rather than Chrome's
// task durations, which count the wall clock and grow with the machine's load.
function rendererMainCpuSeconds() {
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const fields = fs.readFileSync(`/proc/${pid}/task/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch (error) {
      // not ours, or ended meanwhile
    }
  }
  return ticks / CLOCK_TICKS;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function main() {
  let total = 0;
  for (const name of fs.readdirSync(siteDir).sort()) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gzipped;
    console.log(`${name}: ${(bytes.length / 1024).toFixed(1)} KB, ${(gzipped / 1024).toFixed(1)} KB gzipped`);
  }
  console.log(`table: transfer, gzipped (KB; reference: budget)|${(total / 1024).toFixed(0)}|800|${(total / 1024 / 800).toFixed(2)}`);

  const { server, url } = await h.serve(siteDir);
  const browser = await h.launch();
  const firstFrames = [];
  for (let i = 0; i < LOADS; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1000, height: 800 });
    await h.openGame(page, url);
    firstFrames.push(await page.evaluate(() => wzPage.firstFrameMs));
    await context.close();
  }
  const first = median(firstFrames);
  console.log(`first frame after navigation: ${first.toFixed(0)} ms (loads: ${firstFrames.map((v) => v.toFixed(0)).join(' ')})`);
  console.log(`table: first frame after navigation (ms; reference: budget)|${first.toFixed(0)}|500|${(first / 500).toFixed(2)}`);

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 800 });
  await h.openGame(page, url);
  // A click starts the sound, as a player's first gesture would.
  const corner = await h.pagePoint(page, 620, 460);
  await page.mouse.click(corner.x, corner.y);
  await h.until(page, () => wzPage.audioLatencyMs() !== null, null, 'the sound to start');
  const before = await page.metrics();
  const cpuBefore = rendererMainCpuSeconds();
  const started = Date.now();
  await new Promise((resolve) => setTimeout(resolve, span * 1000));
  const cpuAfter = rendererMainCpuSeconds();
  const after = await page.metrics();
  const seconds = (Date.now() - started) / 1000;
  const cpu = 100 * (cpuAfter - cpuBefore) / seconds;
  const tasks = 100 * (after.TaskDuration - before.TaskDuration) / seconds;
  const script = 100 * (after.ScriptDuration - before.ScriptDuration) / seconds;
  const latency = await page.evaluate(() => wzPage.audioLatencyMs());
  const parts = await page.evaluate(() => wzPage.audioLatencyParts());
  console.log(`audio output: ${JSON.stringify(parts)}`);
  console.log(`main thread while playing: ${cpu.toFixed(2)} % of a core; Chrome's task durations ${tasks.toFixed(2)} %, script ${script.toFixed(2)} %`);
  console.log(`main-thread cpu: ${cpu.toFixed(2)}`);
  console.log(`table: audio output latency (ms; reference: budget)|${latency.toFixed(1)}|50|${(latency / 50).toFixed(2)}`);
  await context.close();
  await h.close(browser);
  server.close();
}

main().catch((error) => { console.error(error); process.exit(1); });
