// The web page in Debian's Chromium: the first frame after navigation (the
// median of a few loads, and when each step before it was done), the site's
// files gzipped, the CPU while playing of the page's main thread (its CPU
// time over a span, next to Chrome's task and script durations) and of its
// whole renderer, and the audio output's latency once a gesture started it.
// usage: node web_page.js SITE_DIR [SPAN_SECONDS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/web/page_harness');

const siteDir = path.resolve(process.argv[2] || '');
const span = Number(process.argv[3] || 10);
const LOADS = 5;
const SETTLE_MS = 2000;
const CLOCK_TICKS = 100;  // USER_HZ: /proc's unit of CPU time on Linux

// The parent of a process, from /proc; 0 when it is gone.
function parentOf(pid) {
  try {
    return Number(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ')[1]);
  } catch (error) {
    return 0;
  }
}

function descendsFrom(pid, ancestor) {
  for (let at = pid; at > 1; at = parentOf(at)) {
    if (at === ancestor) return true;
  }
  return false;
}

// utime + stime (clock ticks) from a /proc stat file.
function cpuTicks(statFile) {
  const fields = fs.readFileSync(statFile, 'utf8').replace(/^.*\) /, '').split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

// CPU time (s) of every renderer process of this browser, not of other
// browsers on the machine: of their main threads (the thread whose id is the
// process's) and of all their threads (the audio's and the compositor's
// too). utime + stime from /proc, real CPU rather than Chrome's task
// durations, which count the wall clock and grow with the machine's load.
function rendererCpuSeconds(browserPid) {
  const seconds = { main: 0, all: 0 };
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map(Number)) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      if (!descendsFrom(pid, browserPid)) continue;
      const main = cpuTicks(`/proc/${pid}/task/${pid}/stat`);
      const all = cpuTicks(`/proc/${pid}/stat`);
      seconds.main += main / CLOCK_TICKS;
      seconds.all += all / CLOCK_TICKS;
    } catch (error) {
      // ended meanwhile
    }
  }
  return seconds;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// In the page: when each file had arrived and each step of the start was
// done, in ms after navigation.
function firstFramePhases() {
  const phases = {};
  for (const entry of performance.getEntriesByType('resource')) {
    const name = entry.name.replace(/^.*\//, '');
    if (/^index\.|\.js$/.test(name)) phases[`${name} fetched`] = entry.responseEnd;
  }
  const navigation = performance.getEntriesByType('navigation')[0];
  if (navigation) phases['page fetched'] = navigation.responseEnd;
  for (const mark of performance.getEntriesByType('mark')) {
    if (mark.name.startsWith('wz-')) phases[mark.name.slice(3)] = mark.startTime;
  }
  return phases;
}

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
  const phaseTimes = {};
  for (let i = 0; i < LOADS; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1000, height: 800 });
    await h.openGame(page, url);
    firstFrames.push(await page.evaluate(() => wzPage.firstFrameMs));
    for (const [name, ms] of Object.entries(await page.evaluate(firstFramePhases))) {
      (phaseTimes[name] = phaseTimes[name] || []).push(ms);
    }
    await context.close();
  }
  const first = median(firstFrames);
  console.log(`first frame after navigation: ${first.toFixed(0)} ms (loads: ${firstFrames.map((v) => v.toFixed(0)).join(' ')})`);
  console.log(`  when each step was done (ms after navigation, medians): ${
    Object.entries(phaseTimes).map(([name, values]) => `${name} ${median(values).toFixed(0)}`).join(', ')}`);
  console.log(`table: first frame after navigation (ms; reference: budget)|${first.toFixed(0)}|500|${(first / 500).toFixed(2)}`);

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 800 });
  await h.openGame(page, url);
  // A click starts the sound, as a player's first gesture would.
  const corner = await h.pagePoint(page, 620, 460);
  await page.mouse.click(corner.x, corner.y);
  await h.until(page, () => wzPage.audioLatencyMs() !== null, null, 'the sound to start');
  // Playing, not starting: the sound's start and the wasm's second tier of
  // compiling are over by then.
  await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
  const before = await page.metrics();
  const cpuBefore = rendererCpuSeconds(browser.process().pid);
  const started = Date.now();
  await new Promise((resolve) => setTimeout(resolve, span * 1000));
  const cpuAfter = rendererCpuSeconds(browser.process().pid);
  const after = await page.metrics();
  const seconds = (Date.now() - started) / 1000;
  const cpu = 100 * (cpuAfter.main - cpuBefore.main) / seconds;
  const rendererCpu = 100 * (cpuAfter.all - cpuBefore.all) / seconds;
  const tasks = 100 * (after.TaskDuration - before.TaskDuration) / seconds;
  const script = 100 * (after.ScriptDuration - before.ScriptDuration) / seconds;
  const latency = await page.evaluate(() => wzPage.audioLatencyMs());
  const parts = await page.evaluate(() => wzPage.audioLatencyParts());
  console.log(`audio output: ${JSON.stringify(parts)}`);
  console.log(`main thread while playing: ${cpu.toFixed(2)} % of a core; Chrome's task durations ${tasks.toFixed(2)} %, script ${script.toFixed(2)} %`);
  console.log(`the page's renderer, all threads: ${rendererCpu.toFixed(2)} % of a core`);
  console.log(`main-thread cpu: ${cpu.toFixed(2)}`);
  console.log(`renderer cpu: ${rendererCpu.toFixed(2)}`);
  console.log(`table: audio output latency (ms; reference: budget)|${latency.toFixed(1)}|50|${(latency / 50).toFixed(2)}`);
  await context.close();
  await h.close(browser);
  server.close();
}

main().catch((error) => { console.error(error); process.exit(1); });
