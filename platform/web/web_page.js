// The page side of the web backend (put before the program's script): the
// canvas, the queue of input events the program takes, its wait, local
// storage and Web Audio. The program calls in through the
// EM_JS functions of platform/web/; nothing here calls the program, so the
// browser's events only queue and wake its wait.
var TessaloomPage = {
  DeviceWidth: 240,
  DeviceHeight: 320,
  kinds: null,          // InputKind numbers, from the program
  keys: {},             // KeyboardEvent.key -> [key code, typed character]
  events: [],           // one entry a page event: its inputs, each [kind, x, y, key code, character, modifiers]
  altAlone: false,      // Alt is down and nothing else was pressed since
  wake: null,           // ends the program's wait
  timer: 0,
  canvas: null,
  context: null,
  stage: null,          // the canvas's parent, where the notice of the end goes
  active: true,
  audio: null,
  playing: null,
  buffers: {},
  // What a test or a measurement reads (window.tessaloom).
  stats: {
    loadEvent: -1,      // performance.now() at the page's load event
    started: -1,        // ... when the program started
    firstFrame: -1,     // ... when the first frame was put on the canvas
    // Device pixels a screen pixel, and when the start screen was drawn
    // before the program: index.html's TessaloomScreen fits and draws them.
    get scale() { return globalThis.TessaloomScreen ? TessaloomScreen.scale : 1; },
    get posterFrame() { return globalThis.TessaloomScreen ? TessaloomScreen.posterFrame : -1; },
    presents: 0,
    presentedPixels: 0,
    waiting: false,     // the program waits for the page
    waitDeadline: -1,   // ... with this many ms to its next timer (-1: none)
    timersScheduled: 0, // waits that set a timeout
    timerWakes: 0,      // waits the timeout ended
    audio: 'none',      // the audio context's state
    sounds: 0,          // sounds started
    ended: false,       // the program has ended
  },

  start(kinds) {
    this.stats.started = performance.now();
    this.kinds = kinds;
    this.canvas = document.getElementById('screen');
    // Setting a size clears the canvas, which may show the start screen.
    if (this.canvas.width !== this.DeviceWidth) this.canvas.width = this.DeviceWidth;
    if (this.canvas.height !== this.DeviceHeight) this.canvas.height = this.DeviceHeight;
    this.context = this.canvas.getContext('2d', { alpha: false });
    this.stage = this.canvas.parentElement;
    this.canvas.addEventListener('pointerdown', (event) => this.press(event));
    this.canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('keydown', (event) => this.key(event));
    window.addEventListener('keyup', (event) => this.keyUp(event));
    document.addEventListener('visibilitychange', () => this.setActive(document.visibilityState === 'visible'));
    window.addEventListener('blur', () => this.setActive(false));
    window.addEventListener('focus', () => this.setActive(true));
    window.addEventListener('pagehide', () => this.setActive(false));
    // A page opened behind another tab starts out of the front.
    if (document.visibilityState !== 'visible') this.setActive(false);
    globalThis.tessaloom = {
      stats: this.stats,
      // Nothing to do and nothing scheduled: the program waits for an event.
      idle: () => this.wake !== null && this.events.length === 0 && this.timer === 0,
    };
  },

  // One page event: the inputs it makes, which the program takes together
  // in one wait (as the desktop takes one SDL event), so whatever falls due
  // between two page events is handled between them.
  push(...inputs) {
    if (this.stats.ended) return;
    this.events.push(inputs.map(([kind, x, y, key, character, modifiers]) =>
      [kind, x | 0, y | 0, key | 0, character | 0, modifiers | 0]));
    this.wakeUp(1);
  },

  wakeUp(value) {
    const wake = this.wake;
    if (!wake) return;
    this.wake = null;
    if (this.timer) clearTimeout(this.timer);
    this.timer = 0;
    this.stats.waiting = false;
    wake(value);
  },

  waitForEvent(ms) {
    if (this.events.length > 0) return Promise.resolve(1);
    return new Promise((resolve) => {
      this.wake = resolve;
      this.stats.waiting = true;
      this.stats.waitDeadline = ms;
      if (ms >= 0) {
        this.stats.timersScheduled++;
        this.timer = setTimeout(() => {
          this.timer = 0;
          this.stats.timerWakes++;
          this.wakeUp(0);
        }, ms);
      }
    });
  },

  // A press is a whole tap at the device pixel under the pointer, as a
  // click is on the desktop. The first press may start the audio.
  press(event) {
    this.altAlone = false;
    if (event.button !== 0) return;
    event.preventDefault();
    this.startAudio();
    const box = this.canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * this.DeviceWidth / box.width);
    const y = Math.floor((event.clientY - box.top) * this.DeviceHeight / box.height);
    if (x < 0 || y < 0 || x >= this.DeviceWidth || y >= this.DeviceHeight) return;
    this.push([this.kinds.stylusDown, x, y, 0, 0], [this.kinds.stylusUp, x, y, 0, 0]);
  },

  // While the button is held after a press, its moves and its lift are
  // queued too: the program keeps them for a press on a window that takes
  // drags (the help viewer) and drops them after a whole tap.
  startDrags(move, up) {
    let held = false;
    const at = (event) => {
      const box = this.canvas.getBoundingClientRect();
      const x = Math.floor((event.clientX - box.left) * this.DeviceWidth / box.width);
      const y = Math.floor((event.clientY - box.top) * this.DeviceHeight / box.height);
      return [Math.min(Math.max(x, 0), this.DeviceWidth - 1), Math.min(Math.max(y, 0), this.DeviceHeight - 1)];
    };
    this.canvas.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      held = true;
      // Moves off the canvas still belong to the press; a made-up event
      // (no real pointer) cannot be captured, and needs no capture.
      try { this.canvas.setPointerCapture(event.pointerId); } catch (error) { /* no such pointer */ }
    });
    this.canvas.addEventListener('pointermove', (event) => {
      if (held) this.push([move, ...at(event), 0, 0]);
    });
    const lift = (event) => {
      if (!held) return;
      held = false;
      this.push([up, ...at(event), 0, 0]);
    };
    this.canvas.addEventListener('pointerup', lift);
    this.canvas.addEventListener('pointercancel', lift);
  },

  // The wheel scrolls what has the focus (the help viewer): a notch for
  // every 50 pixels of scrolling, however the browser counts it.
  startWheel(kind) {
    let rest = 0;
    this.canvas.addEventListener('wheel', (event) => {
      event.preventDefault();
      const scale = event.deltaMode === 1 ? 40 : event.deltaMode === 2 ? 400 : 1;
      rest += event.deltaY * scale;
      const notches = Math.trunc(rest / 50);
      if (notches === 0) return;
      rest -= notches * 50;
      this.push([kind, 0, -notches, 0, 0]);
    }, { passive: false });
  },

  // The modifiers as the program takes them: 1 Shift, 2 Alt, 4 Ctrl. AltGr
  // (which some browsers report as Ctrl and Alt) types, so it is neither.
  modifiers(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return (event.shiftKey ? 1 : 0) | (event.altKey && !altGraph ? 2 : 0) | (event.ctrlKey && !altGraph ? 4 : 0);
  },

  // The key code of a key pressed with Alt or Ctrl, where it is a letter or
  // a digit: such a key is a command (Alt+O opens the Options menu), never
  // the character it would type.
  commandCode(event) {
    const match = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(event.code || '');
    return match ? (match[1] || match[2]).charCodeAt(0) : 0;
  },

  pressKey(code, character, modifiers) {
    this.push([this.kinds.keyDown, 0, 0, code, character, modifiers], [this.kinds.keyUp, 0, 0, code, 0]);
  },

  // The first key may start the audio, as the first press does.
  key(event) {
    if (this.stats.ended) return;  // the notice's button takes Enter and Space
    this.startAudio();
    if (event.key === 'Alt') {
      if (!event.repeat) this.altAlone = !(event.getModifierState && event.getModifierState('AltGraph'));
      event.preventDefault();
      return;
    }
    this.altAlone = false;
    if (event.metaKey) return;  // the system's and the browser's own
    if (event.key === 'F1') {
      event.preventDefault();
      this.push([this.kinds.help, 0, 0, 0, 0]);
      return;
    }
    const modifiers = this.modifiers(event);
    const editing = this.keys[event.key];
    if (modifiers & 6) {
      // Ctrl's keys stay the browser's too (Ctrl+R reloads); Alt's are ours.
      const code = editing ? editing[0] : this.commandCode(event);
      if (!code) return;
      if (!(modifiers & 4)) event.preventDefault();
      this.pressKey(code, 0, modifiers);
      return;
    }
    if (editing) {
      event.preventDefault();
      this.pressKey(editing[0], editing[1], modifiers);
      return;
    }
    if (event.key.length === 0 || event.key.length > 2 || event.isComposing) return;
    event.preventDefault();
    this.push(...Array.from(event.key, (c) => [this.kinds.textChar, 0, 0, 0, c.charCodeAt(0)]));
  },

  // Alt pressed and released alone opens the menus, as on the desktop.
  keyUp(event) {
    if (event.key !== 'Alt' || !this.altAlone) return;
    this.altAlone = false;
    event.preventDefault();
    this.pressKey(this.keys.Alt[0], 0, 0);
  },

  setActive(active) {
    if (this.active === active) return;
    this.active = active;
    this.push([active ? this.kinds.activate : this.kinds.deactivate, 0, 0, 0, 0]);
  },

  // `rgba` points at width * height pixels of red, green, blue and alpha.
  present(rgba, x, y, width, height) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    this.context.putImageData(new ImageData(bytes, width, height), x, y);
    if (this.stats.firstFrame < 0) this.stats.firstFrame = performance.now();
    this.stats.presents++;
    this.stats.presentedPixels += width * height;
  },

  // Local storage keeps strings: a value is its bytes in base64. Answers the
  // value's length, -1 for none, -2 when the storage refuses to be read.
  storeRead(name, out) {
    let text;
    try {
      text = window.localStorage.getItem(name);
    } catch (error) {
      return -2;
    }
    if (text === null) return -1;
    let binary;
    try {
      binary = atob(text);
    } catch (error) {
      return -1;  // not a value of ours: missing, and the next save replaces it
    }
    if (binary.length === out.length) {
      for (let i = 0; i < binary.length; ++i) out[i] = binary.charCodeAt(i);
    }
    return binary.length;
  },

  // Answers 0, or 1 when the storage is full, 2 when it refuses to be written.
  storeWrite(name, bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x1000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x1000));
    }
    try {
      window.localStorage.setItem(name, btoa(binary));
      return 0;
    } catch (error) {
      return error && error.name === 'QuotaExceededError' ? 1 : 2;
    }
  },

  startAudio() {
    try {
      if (!this.audio) {
        this.audio = new AudioContext();
        this.audio.onstatechange = () => { this.stats.audio = this.audio.state; };
        this.stats.audio = this.audio.state;
      }
      if (this.audio.state === 'suspended') this.audio.resume();
    } catch (error) {
      this.audio = null;
    }
  },

  // PCM samples (little-endian) into an audio buffer, kept per resource.
  playSound(id, samples, rate, channels, bits) {
    if (!this.audio || this.audio.state !== 'running') return -1;
    let buffer = this.buffers[id];
    if (!buffer) {
      const bytesPerSample = bits / 8;
      const frames = Math.floor(samples.length / (bytesPerSample * channels));
      buffer = this.audio.createBuffer(channels, frames, rate);
      const view = new DataView(samples.buffer, samples.byteOffset, samples.length);
      for (let c = 0; c < channels; ++c) {
        const data = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i) {
          const at = (i * channels + c) * bytesPerSample;
          data[i] = bits === 16 ? view.getInt16(at, true) / 32768 : (view.getUint8(at) - 128) / 128;
        }
      }
      this.buffers[id] = buffer;
    }
    if (this.playing) {
      try { this.playing.stop(); } catch (error) { /* already ended */ }
    }
    const source = this.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(this.audio.destination);
    source.start();
    this.playing = source;
    this.stats.sounds++;
    return Math.ceil(buffer.duration * 1000);
  },

  // The program has ended and saved its records: the canvas is dimmed under
  // a plain notice, and starting again loads the page anew, which finds
  // the stored game.
  ended() {
    this.stats.ended = true;
    this.events = [];
    this.canvas.style.opacity = '0.3';
    const notice = document.createElement('div');
    notice.id = 'ended';
    notice.setAttribute('role', 'alertdialog');
    notice.style.cssText = 'position:absolute;inset:0;display:flex;flex-direction:column;align-items:center;' +
                           'justify-content:center;gap:1em;padding:0 1em;color:#f0f0f0;font:18px sans-serif;' +
                           'text-align:center';
    const text = document.createElement('p');
    text.style.margin = '0';
    text.textContent = 'Tessaloom has ended. Your game is kept.';
    const again = document.createElement('button');
    again.textContent = 'Start again';
    again.style.cssText = 'font:inherit;padding:0.5em 1.5em;touch-action:manipulation';
    again.addEventListener('click', () => location.reload());
    notice.append(text, again);
    this.stage.append(notice);
    again.focus();
  },
};

window.addEventListener('load', () => { TessaloomPage.stats.loadEvent = performance.now(); });
