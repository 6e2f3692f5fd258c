// The page side of the web backend (put before the program's script): the
// canvas, the queue of input events the program takes, its wait, local
// storage, Web Audio and the help tab. The program calls in through the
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
  active: true,
  audio: null,
  playing: null,
  buffers: {},
  // What a test or a measurement reads (window.tessaloom).
  stats: {
    loadEvent: -1,      // performance.now() at the page's load event
    started: -1,        // ... when the program started
    firstFrame: -1,     // ... when the first frame was put on the canvas
    presents: 0,
    presentedPixels: 0,
    waiting: false,     // the program waits for the page
    waitDeadline: -1,   // ... with this many ms to its next timer (-1: none)
    timersScheduled: 0, // waits that set a timeout
    timerWakes: 0,      // waits the timeout ended
    audio: 'none',      // the audio context's state
    sounds: 0,          // sounds started
  },

  start(kinds) {
    this.stats.started = performance.now();
    this.kinds = kinds;
    this.canvas = document.getElementById('screen');
    this.canvas.width = this.DeviceWidth;
    this.canvas.height = this.DeviceHeight;
    this.context = this.canvas.getContext('2d', { alpha: false });
    this.fit();
    window.addEventListener('resize', () => this.fit());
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

  // The largest whole factor that fits the page, at least 1.
  fit() {
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / this.DeviceWidth,
                                                  window.innerHeight / this.DeviceHeight)));
    this.canvas.style.width = this.DeviceWidth * scale + 'px';
    this.canvas.style.height = this.DeviceHeight * scale + 'px';
  },

  // One page event: the inputs it makes, which the program takes together
  // in one wait (as the desktop takes one SDL event), so whatever falls due
  // between two page events is handled between them.
  push(...inputs) {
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

  key(event) {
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

  // Opening a tab takes the browser tens of milliseconds: it is done right
  // after the program's turn, which nothing in it waits for (a press's
  // permission to open a tab lasts that long).
  openHelp(path, anchor) {
    const url = new URL(path, document.baseURI);
    url.hash = anchor;
    setTimeout(() => window.open(url.href, '_blank', 'noopener'), 0);
  },
};

window.addEventListener('load', () => { TessaloomPage.stats.loadEvent = performance.now(); });
