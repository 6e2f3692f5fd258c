// The page's replay controls (index.html loads this before the program):
// every game played here is recorded and "Save replay" downloads it; "Watch
// a replay" opens a file (chosen, or dropped on the page) or ?replay=URL of
// this site and the program plays it on a store in memory, with pause, 2x
// and 4x. The program calls in through platform/web/web_replay.cpp.
var TessaloomReplay = {
  pieces: [],          // the recording's text, as the program wrote it
  startTick: 0,        // the program's clock: startTick + (performance.now() - startTime)
  startTime: 0,
  lastTick: 0,         // the tick the recording has reached
  recording: false,
  watching: false,
  watchBytes: null,
  failure: '',
  speed: 1,            // of a watched replay: 0 paused, 1, 2 or 4
  done: false,         // a watched replay has played its last step
  panel: null,
  status: null,

  beginRecording(startTick, startTime) {
    this.recording = true;
    this.startTick = startTick;
    this.startTime = startTime;
    this.lastTick = startTick;
    this.pieces = [];
  },

  append(text) {
    this.pieces.push(text);
    for (const match of text.matchAll(/^wait (\d+)$/gm)) this.lastTick += Number(match[1]);
  },

  // The replay as it stands, ending now: the time since the last input is
  // its last wait, so the replay runs the timers the page ran since.
  text() {
    const now = this.startTick + Math.floor(performance.now() - this.startTime);
    const rest = now - this.lastTick;
    return this.pieces.join('') + (rest > 0 ? `wait ${rest}\n` : '');
  },

  fileName() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `tessaloom-${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}-` +
           `${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}.replay`;
  },

  save() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([this.text()], { type: 'text/plain' }));
    link.download = this.fileName();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  },

  // A chosen or dropped file is watched in this tab: its text waits in the
  // tab's session storage (never the local storage of the player's game).
  open(file) {
    file.text().then((text) => {
      sessionStorage.setItem('tessaloom-watch', text);
      location.href = location.pathname + '?watch=1';
    });
  },

  failureBytes() { return new TextEncoder().encode(this.failure); },

  // What the program is to watch: the UTF-8 length of the replay, -1 for a
  // game of the player's own, -2 when the replay asked for is not to be had.
  async watchLength() {
    const params = new URLSearchParams(location.search);
    let text = null;
    if (params.has('replay')) {
      const url = new URL(params.get('replay'), location.href);
      if (url.origin !== location.origin) {
        this.failure = 'a replay is watched from this site only';
        return this.refuse();
      }
      try {
        const response = await fetch(url, { credentials: 'same-origin' });
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
        text = await response.text();
      } catch (error) {
        this.failure = `cannot fetch ${url.pathname}: ${error.message}`;
        return this.refuse();
      }
    } else if (params.has('watch')) {
      text = sessionStorage.getItem('tessaloom-watch');
      if (text === null) {
        this.failure = 'the replay to watch is no longer here';
        return this.refuse();
      }
    } else {
      return -1;
    }
    const speed = Number(params.get('speed'));
    if ([1, 2, 4].includes(speed)) this.speed = speed;
    this.watching = true;
    this.watchBytes = new TextEncoder().encode(text);
    this.build();
    return this.watchBytes.length;
  },

  refuse() {
    this.watching = true;
    this.build();
    return -2;
  },

  showError(line, reason) {
    this.build();
    this.status.textContent = 'This replay cannot be watched: ' + (line > 0 ? `line ${line}: ` : '') + reason;
    this.status.className = 'replay-error';
  },

  finished() {
    this.done = true;
    if (this.status && this.status.className !== 'replay-error') this.status.textContent = 'The replay has ended.';
  },

  button(label, action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', action);
    this.panel.appendChild(button);
    return button;
  },

  // The controls beside the canvas, made once the page knows what it shows.
  build() {
    if (this.panel) return;
    const panel = document.createElement('div');
    panel.id = 'replay-controls';
    // In the page's controls under the canvas, beside the daily panel.
    panel.style.cssText = 'display:flex;flex-wrap:wrap;gap:4px;margin:4px 8px;align-items:center;' +
                          'font:14px sans-serif;color:#eee';
    (document.getElementById('controls') || document.body).appendChild(panel);
    this.panel = panel;
    const picker = document.createElement('input');
    picker.type = 'file';
    picker.id = 'replay-file';
    picker.accept = '.replay,text/plain';
    picker.hidden = true;
    picker.addEventListener('change', () => { if (picker.files.length) this.open(picker.files[0]); });
    panel.appendChild(picker);
    if (this.watching) {
      const speeds = [];
      const choose = (speed) => {
        this.speed = speed;
        for (const [value, button] of speeds) button.setAttribute('aria-pressed', String(value === speed));
      };
      speeds.push([0, this.button('Pause', () => choose(0))]);
      for (const value of [1, 2, 4]) speeds.push([value, this.button(value + 'x', () => choose(value))]);
      choose(this.speed);
      this.button('Back to my game', () => { location.href = location.pathname; });
    } else {
      this.button('Save replay', () => this.save()).id = 'replay-save';
    }
    this.button('Watch a replay', () => picker.click()).id = 'replay-watch';
    this.status = document.createElement('div');
    this.status.id = 'replay-status';
    this.status.setAttribute('role', 'status');
    panel.appendChild(this.status);
  },
};

window.addEventListener('DOMContentLoaded', () => {
  // A replay dropped anywhere on the page is watched.
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (file) TessaloomReplay.open(file);
  });
  if (!new URLSearchParams(location.search).has('replay') && !new URLSearchParams(location.search).has('watch')) {
    TessaloomReplay.build();
  }
});
