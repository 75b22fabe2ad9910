// The browser's side of the web host (web_host.cpp calls wzPage). Runs before
// the game's module starts: it restores the kept population, wires the
// page's input to the game, and keeps the population when the page goes away.
var wzPage = (function () {
  'use strict';
  const STORE_KEY = 'wuzzles/game.dat';
  const HELP_PICTURE = '/dat/help.bmp';
  const F1 = 112;
  const POPULATION = '/game.dat';
  const AUDIO_RATE = 48000;
  // Each turn of the game fills the worklet's ring up to the target (48 ms):
  // the game turns about every 35 ms, the ring holds 34 ms on average, and
  // the sound rides on the game's own tasks instead of a message each way
  // every 21 ms. Below the low mark (a late turn, a dialog waiting, a hidden
  // page's slowed timers) the worklet asks for frames itself.
  const AUDIO_TARGET = 2304;
  const AUDIO_LOW_MARK = 480;
  // No smaller top-up: a message costs more than its frames.
  const AUDIO_LEAST_SENT = 256;
  // How often (frames) the worklet tells what it played, so that the page's
  // reckoning of what it holds never drifts far.
  const AUDIO_REPORT_EVERY = 12000;
  const EVENT = { move: 0, down: 1, up: 2 };
  const BUTTON_BITS = [[1, 0], [2, 2]];  // [buttons bit, button number]: left, right
  // A touch held this long, or moved this far (CSS pixels), carries.
  const TOUCH_HOLD_MS = 250;
  const TOUCH_SLOP_PX = 8;

  let canvas = null;
  let context = null;
  let picture = { width: 640, height: 480 };
  let waker = null;
  let modalOpen = false;
  let running = false;
  let ended = false;
  let heldButtons = 0;
  let touch = null;
  // Until the help picture is in place, F1 and the keys after it wait.
  let heldKeys = [];  // the finger on the canvas: where it came down, whether it carries
  let audio = null;
  let audioWanted = false;
  // What the page sent the worklet, and its last report: how much it held
  // and had received at the context's frame `at`.
  const audioFeed = { node: null, sent: 0, received: 0, held: 0, at: 0 };
  let download = null;
  // The frames the worklet's ring held on average, its share of the latency.
  const audioFill = { meanHeld: 0, underruns: 0 };
  const page = {
    firstFrameMs: null,
    audioFramesMixed: 0,
    storageProblem: null,
    downloads: [],
  };

  function byId(id) { return document.getElementById(id); }

  function wake() {
    const resume = waker;
    waker = null;
    if (resume) resume();
  }

  function tellStorage(error) {
    page.storageProblem = String(error && error.name || error);
    const note = byId('storage-note');
    note.textContent = 'This browser will not keep the creatures (' + page.storageProblem +
        '): they live while this tab stays open. Save the ones you love as eggs (S).';
    note.hidden = false;
  }

  function bytesToText(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    }
    return text;
  }

  // The kept population's text, or null.
  function readKeptPopulation() {
    try {
      return window.localStorage.getItem(STORE_KEY);
    } catch (error) {
      tellStorage(error);
      return null;
    }
  }

  function restorePopulation(text) {
    if (text === null) return;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xFF;
    FS.writeFile(POPULATION, bytes);
  }

  function keepPopulation() {
    let bytes;
    try {
      bytes = FS.readFile(POPULATION);
    } catch (error) {
      return;  // nothing saved yet
    }
    try {
      window.localStorage.setItem(STORE_KEY, bytesToText(bytes));
    } catch (error) {
      tellStorage(error);
    }
  }

  // A page being left or hidden may never come back: the world is written now.
  function saveBeforeLeaving() {
    if (!running || ended) return;
    if (Module._wz_save_population() !== 0) keepPopulation();
  }

  function virtualKey(event) {
    const code = event.code || '';
    let match = /^Key([A-Z])$/.exec(code);
    if (match) return match[1].charCodeAt(0);
    match = /^Digit([0-9])$/.exec(code);
    if (match) return 48 + Number(match[1]);
    match = /^Numpad([0-9])$/.exec(code);
    if (match) return 96 + Number(match[1]);
    match = /^F([0-9]+)$/.exec(code);
    if (match && Number(match[1]) <= 12) return 111 + Number(match[1]);
    const named = {
      Escape: 27, Enter: 13, NumpadEnter: 13, Space: 32, Delete: 46, Backspace: 8, Tab: 9,
      ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, PageUp: 33, PageDown: 34,
      End: 35, Home: 36, Insert: 45, ShiftLeft: 16, ShiftRight: 16, ControlLeft: 17,
      ControlRight: 17, AltLeft: 18, AltRight: 18,
    };
    return named[code] || 0;
  }

  function startAudioOnGesture() {
    if (!audioWanted) return;
    if (audio === null) makeAudio();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  // The audio thread's side: a ring of mixed frames, played 128 at a time,
  // filled by the page's thread as the mixer's 16-bit samples (widened here,
  // off the page's thread). It runs in the worklet's own scope, so it is
  // sent there as source text.
  function audioWorkletMain(target, lowMark, reportEvery) {
    class WuzzlesOutput extends AudioWorkletProcessor {
      constructor() {
        super();
        this.ring = new Float32Array(4 * target * 2);  // interleaved stereo
        this.read = 0;
        this.held = 0;
        this.asked = 0;
        this.received = 0;
        this.sinceReport = 0;
        this.started = false;
        this.underruns = 0;
        this.heldSum = 0;
        this.quanta = 0;
        this.port.onmessage = (event) => this.take(event.data);
        this.report(target);
      }

      take(samples) {
        this.asked = Math.max(0, this.asked - samples.length / 2);
        this.received += samples.length / 2;
        this.started = true;
        let write = (this.read + 2 * this.held) % this.ring.length;
        const room = Math.min(samples.length, this.ring.length - 2 * this.held);
        for (let i = 0; i < room; ++i) {
          this.ring[write] = samples[i] / 32768;
          write = write + 1 === this.ring.length ? 0 : write + 1;
        }
        this.held += room / 2;
      }

      // What it holds and has received as of this quantum (`currentFrame`,
      // the context's clock), asking for `frames` more.
      report(frames) {
        this.asked += frames;
        this.sinceReport = 0;
        const meanHeld = this.quanta > 0 ? this.heldSum / this.quanta : 0;
        this.port.postMessage({ frames, held: this.held, received: this.received, at: currentFrame,
                                meanHeld, underruns: this.underruns });
      }

      process(inputs, outputs) {
        const left = outputs[0][0];
        const right = outputs[0][1] || left;
        const frames = Math.min(left.length, this.held);
        if (this.started) {
          this.heldSum += this.held;
          this.quanta += 1;
        }
        for (let i = 0; i < frames; ++i) {
          left[i] = this.ring[this.read];
          right[i] = this.ring[this.read + 1];
          this.read = (this.read + 2) % this.ring.length;
        }
        if (frames < left.length) {
          left.fill(0, frames);
          right.fill(0, frames);
          if (this.started) ++this.underruns;
        }
        this.held -= frames;
        this.sinceReport += left.length;
        if (this.held + this.asked < lowMark) {
          this.report(target - this.held - this.asked);
        } else if (this.sinceReport >= reportEvery) {
          this.report(0);
        }
        return true;
      }
    }
    registerProcessor('wuzzles-output', WuzzlesOutput);
  }

  // The mixer's next frames, interleaved, in a buffer of their own; silence
  // without a game.
  function mixed(frames) {
    const pointer = Module._wz_host_mix(frames);
    if (!pointer) return new Int16Array(2 * frames);
    return HEAP16.slice(pointer >> 1, (pointer >> 1) + 2 * frames);
  }

  function makeAudio() {
    try {
      // The smallest output buffer the device allows: the ring covers the
      // page's thread being late, the device's buffer only the audio thread.
      audio = new AudioContext({ latencyHint: 0, sampleRate: AUDIO_RATE });
    } catch (error) {
      audio = null;
      return;
    }
    const context = audio;
    const source = `(${audioWorkletMain.toString()})(${AUDIO_TARGET}, ${AUDIO_LOW_MARK}, ${AUDIO_REPORT_EVERY});`;
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    context.audioWorklet.addModule(url).then(() => {
      URL.revokeObjectURL(url);
      if (audio !== context) return;  // closed meanwhile
      const node = new AudioWorkletNode(context, 'wuzzles-output', { numberOfInputs: 0, outputChannelCount: [2] });
      node.port.onmessage = (event) => {
        const report = event.data;
        audioFill.meanHeld = report.meanHeld;
        audioFill.underruns = report.underruns;
        audioFeed.held = report.held;
        audioFeed.received = report.received;
        audioFeed.at = report.at;
        if (report.frames > 0) sendAudio(report.frames);
      };
      audioFeed.node = node;
      audioFeed.sent = 0;
      node.connect(context.destination);
      page.audioNode = node;
    }, () => {});
  }

  function sendAudio(frames) {
    const samples = mixed(frames);
    page.audioFramesMixed += frames;
    audioFeed.sent += frames;
    audioFeed.node.port.postMessage(samples, [samples.buffer]);
  }

  // At each turn of the game: what the ring holds now is what it held at the
  // last report and what was sent after, less what has played since (the
  // context's clock); it is filled up to the target.
  function topUpAudio() {
    if (!audioFeed.node || !audio || audio.state !== 'running') return;
    const played = Math.max(0, Math.round(audio.currentTime * audio.sampleRate) - audioFeed.at);
    const held = Math.max(0, audioFeed.held + audioFeed.sent - audioFeed.received - played);
    if (AUDIO_TARGET - held >= AUDIO_LEAST_SENT) sendAudio(AUDIO_TARGET - held);
  }

  function sendPointerAt(type, button, clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    Module._wz_host_mouse(type, button, clientX, clientY, box.left, box.top, box.width, box.height);
  }

  function sendPointer(event) {
    if (!running || ended || modalOpen) return;
    if (event.pointerType === 'touch') {
      sendTouch(event);
      wake();
      return;
    }
    const send = (type, button) => sendPointerAt(type, button, event.clientX, event.clientY);
    send(EVENT.move, 0);
    // One pointer reports every button: a second button pressed or let go
    // arrives as a move with a different set of buttons.
    const buttons = event.type === 'pointerup' && event.pointerType !== 'mouse' ? 0 : event.buttons;
    for (const pair of BUTTON_BITS) {
      const bit = pair[0];
      if ((buttons & bit) && !(heldButtons & bit)) send(EVENT.down, pair[1]);
      if (!(buttons & bit) && (heldButtons & bit)) send(EVENT.up, pair[1]);
    }
    heldButtons = buttons;
    wake();
  }

  // A finger has no second button: a touch that moves or is held carries
  // what it touched (the right button, from where the finger came down), a
  // quick tap pokes (the left button). Only the first finger counts.
  function sendTouch(event) {
    if (!event.isPrimary) return;
    if (event.type === 'pointerdown') {
      touch = { x: event.clientX, y: event.clientY, carrying: false, timer: 0 };
      touch.timer = setTimeout(() => { carryTouch(); wake(); }, TOUCH_HOLD_MS);
      sendPointerAt(EVENT.move, 0, event.clientX, event.clientY);
      return;
    }
    if (!touch) return;
    if (event.type === 'pointermove') {
      if (!touch.carrying && Math.hypot(event.clientX - touch.x, event.clientY - touch.y) >= TOUCH_SLOP_PX) carryTouch();
      if (touch.carrying) sendPointerAt(EVENT.move, 0, event.clientX, event.clientY);
      return;
    }
    // Lifted or taken by the browser.
    clearTimeout(touch.timer);
    if (touch.carrying) {
      sendPointerAt(EVENT.move, 0, event.clientX, event.clientY);
      sendPointerAt(EVENT.up, 2, event.clientX, event.clientY);
    } else if (event.type === 'pointerup') {
      sendPointerAt(EVENT.down, 0, touch.x, touch.y);
      sendPointerAt(EVENT.up, 0, touch.x, touch.y);
    }
    touch = null;
  }

  function carryTouch() {
    if (!touch || touch.carrying || !running || ended || modalOpen) return;
    clearTimeout(touch.timer);
    touch.carrying = true;
    sendPointerAt(EVENT.down, 2, touch.x, touch.y);
  }

  function sendKey(event, down) {
    if (!running || ended || modalOpen) return;
    if (down && event.altKey && event.code === 'Enter') {
      event.preventDefault();
      if (!event.repeat) page.toggleFullscreen();
      return;
    }
    // The browser's own shortcuts (reload, new tab, ...) stay the browser's.
    if (event.ctrlKey || event.metaKey) return;
    const key = virtualKey(event);
    if (key === 0) return;
    event.preventDefault();
    if (heldKeys !== null && (key === F1 || heldKeys.length > 0)) {
      heldKeys.push([down ? 1 : 0, key]);
      return;
    }
    Module._wz_host_key(down ? 1 : 0, key);
    wake();
  }

  // Fetched beside the rest, not packed with it: no first frame waits for it.
  const helpPicture = fetch('help.bmp', { credentials: 'same-origin' })
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .catch(() => null);

  // Once the game's files are in place: the help picture joins them when it
  // arrives (without it F1 tells the picture is missing, as on a desktop
  // missing it), and the keys that waited for it go in.
  function placeHelpPicture() {
    helpPicture.then((buffer) => {
      if (buffer) FS.writeFile(HELP_PICTURE, new Uint8Array(buffer));
      const keys = heldKeys;
      heldKeys = null;
      if (ended) return;
      for (const pair of keys) Module._wz_host_key(pair[0], pair[1]);
      wake();
    });
  }

  function sendActivation(active) {
    if (!running || ended) return;
    if (!active) {
      heldButtons = 0;
      if (touch) clearTimeout(touch.timer);
      touch = null;
    }
    Module._wz_host_activate(active ? 1 : 0);
    wake();
  }

  function fitCanvas() {
    if (!canvas) return;
    const stage = byId('stage').getBoundingClientRect();
    // As large as the stage allows, aspect kept; the canvas's pixelated
    // rendering keeps the picture's pixels sharp at any scale.
    const scale = Math.min(stage.width / picture.width, stage.height / picture.height);
    canvas.style.width = Math.max(1, Math.floor(picture.width * scale)) + 'px';
    canvas.style.height = Math.max(1, Math.floor(picture.height * scale)) + 'px';
  }

  function wire() {
    canvas = byId('picture');
    // Desynchronized: Chromium then shows each frame without a turn of the
    // renderer's compositor thread (about 3 % of a core while playing).
    context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    canvas.addEventListener('pointerdown', (event) => {
      startAudioOnGesture();
      canvas.focus();
      // Captured, the pointer's release reaches the page wherever it happens.
      canvas.setPointerCapture(event.pointerId);
      event.preventDefault();
      sendPointer(event);
    });
    window.addEventListener('pointermove', sendPointer);
    window.addEventListener('pointerup', sendPointer);
    window.addEventListener('pointercancel', sendPointer);
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('keydown', (event) => { startAudioOnGesture(); sendKey(event, true); });
    window.addEventListener('keyup', (event) => sendKey(event, false));
    window.addEventListener('focus', () => sendActivation(true));
    window.addEventListener('blur', () => sendActivation(false));
    document.addEventListener('visibilitychange', () => {
      const visible = document.visibilityState === 'visible';
      if (!visible) saveBeforeLeaving();
      sendActivation(visible);
    });
    window.addEventListener('pagehide', saveBeforeLeaving);
    window.addEventListener('resize', fitCanvas);
    byId('fullscreen').addEventListener('click', () => page.toggleFullscreen());
    byId('play-again').addEventListener('click', () => window.location.reload());
    fitCanvas();
  }

  page.toggleFullscreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      byId('stage').requestFullscreen().catch(() => {});
    }
    canvas.focus();
  };

  page.wait = function (timeoutMs) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => { waker = null; topUpAudio(); resolve(); }, timeoutMs);
      waker = () => { clearTimeout(timer); topUpAudio(); resolve(); };
    });
  };

  page.openWindow = function (width, height) {
    picture = { width, height };
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    fitCanvas();
  };

  page.closeWindow = function () {};

  page.showPointer = function (visible) { canvas.style.cursor = visible ? 'default' : 'none'; };

  // The part of the picture that changed, at (x, y).
  page.present = function (rgba, x, y, width, height) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    context.putImageData(new ImageData(bytes, width, height), x, y);
    if (page.firstFrameMs === null) {
      page.firstFrameMs = performance.now();
      performance.mark('wz-first-frame');
    }
  };

  // The context is made at the player's first gesture, as browsers allow.
  page.openAudio = function () {
    if (typeof AudioContext === 'undefined') return 0;
    audioWanted = true;
    return AUDIO_RATE;
  };

  page.closeAudio = function () {
    audioWanted = false;
    audioFeed.node = null;
    if (audio) audio.close();
    audio = null;
  };

  // What the browser adds (its own buffer and the device's) and what the
  // worklet's ring held on average, in milliseconds; the ring's underruns.
  page.audioLatencyParts = function () {
    if (!audio || !page.audioNode) return null;
    const ring = audioFill.meanHeld;
    return { base: 1000 * (audio.baseLatency || 0), output: 1000 * (audio.outputLatency || 0),
             ring: 1000 * ring / audio.sampleRate, underruns: audioFill.underruns };
  };

  page.audioLatencyMs = function () {
    const parts = page.audioLatencyParts();
    return parts && parts.base + parts.output + parts.ring;
  };

  page.dialog = function (caption, text, error, question) {
    return new Promise((resolve) => {
      const box = byId('message');
      const yes = byId('message-yes');
      const no = byId('message-no');
      byId('message-caption').textContent = caption;
      byId('message-text').textContent = text;
      box.classList.toggle('error', error);
      yes.textContent = question ? 'Yes' : 'OK';
      no.hidden = !question;
      modalOpen = true;
      const finish = (answer) => {
        yes.onclick = no.onclick = box.oncancel = null;
        box.close();
        modalOpen = false;
        canvas.focus();
        resolve(answer);
      };
      yes.onclick = () => finish(1);
      no.onclick = () => finish(0);
      box.oncancel = (event) => { event.preventDefault(); finish(0); };
      box.showModal();
      yes.focus();
    });
  };

  page.pickFile = function (accept, maxLength) {
    return new Promise((resolve) => {
      const input = document.createElement('input');
      input.type = 'file';
      input.accept = accept;
      input.hidden = true;
      // Some browsers open no picker for an input outside the document.
      document.body.appendChild(input);
      modalOpen = true;
      let answered = false;
      const finish = (file) => {
        if (answered) return;
        answered = true;
        modalOpen = false;
        input.remove();
        if (!file) return resolve(0);
        file.arrayBuffer().then((buffer) => resolve(keepUpload(file.name, new Uint8Array(buffer), maxLength)),
                                () => resolve(0));
      };
      input.addEventListener('change', () => finish(input.files[0] || null));
      input.addEventListener('cancel', () => finish(null));
      input.click();
    });
  };

  // The picked file, copied where the game can open it; its path for the game.
  function keepUpload(name, bytes, maxLength) {
    const path = '/uploads/' + name.replace(/[\/\\]/g, '_');
    const size = lengthBytesUTF8(path) + 1;
    if (size - 1 > maxLength) return 0;
    FS.mkdirTree('/uploads');
    FS.writeFile(path, bytes);
    const pointer = _malloc(size);
    stringToUTF8(path, pointer, size);
    return pointer;
  }

  function modifiedFiles() {
    const times = new Map();
    for (const name of FS.readdir(FS.cwd())) {
      const stat = FS.stat(name);
      if (FS.isFile(stat.mode)) times.set(name, stat.mtime.getTime());
    }
    return times;
  }

  // A save dialog's answer is written by the game right after it: the files
  // that appear or change before it next looks for input are the download.
  page.armDownload = function (suffix) {
    download = { suffix, before: modifiedFiles() };
  };

  page.downloadWritten = function () {
    if (!download) return;
    const suffix = download.suffix;
    const before = download.before;
    download = null;
    modifiedFiles().forEach((time, name) => {
      if (!name.toLowerCase().endsWith(suffix) || before.get(name) === time) return;
      const url = URL.createObjectURL(new Blob([FS.readFile(name)], { type: 'application/octet-stream' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      page.downloads.push(name);
    });
  };

  page.gameEnded = function () {
    keepPopulation();
    ended = true;
    byId('stage').hidden = true;
    byId('ended').hidden = false;
    byId('play-again').focus();
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  };

  page.state = function () { return JSON.parse(UTF8ToString(Module._wz_state())); };

  page.running = function () { return running && !ended; };

  // Marks for the benchmark's phases of the first frame.
  performance.mark('wz-script');
  // Read now, while the game's files are still on their way: the storage's
  // first use takes a while, and the game's start would wait for it.
  const keptPopulation = readKeptPopulation();
  Module.preRun = (Module.preRun || []).concat([() => restorePopulation(keptPopulation)]);
  Module.onRuntimeInitialized = function () {
    performance.mark('wz-runtime');
    running = true;
    placeHelpPicture();
  };
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', wire);
  } else {
    wire();
  }
  return page;
})();
