// The daily game's controls beside the canvas, outside the game's screen:
// a link to today's board on the plain page; on a daily page (?daily) the
// date, then at the game's end its result line with Share, the streak, and
// links to today's board and to the player's own game. The program calls
// started and finished (programs/web/main_web.cpp).
var TessaloomDaily = {
  panel: null,

  // The panel, made at its first use, in the page's controls under the
  // canvas (the stage refits the canvas into what is left).
  box() {
    if (this.panel) return this.panel;
    const panel = document.createElement('aside');
    panel.id = 'daily';
    panel.style.cssText = 'max-width: 240px; margin: 4px 8px; color: #e8e8e8; font: 14px/1.4 sans-serif;';
    (document.getElementById('controls') || document.body).appendChild(panel);
    this.panel = panel;
    return panel;
  },

  add(tag, text, attributes = {}) {
    const element = document.createElement(tag);
    element.textContent = text;
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
    element.style.display = 'block';
    element.style.color = 'inherit';
    element.style.margin = '0 0 6px';
    this.box().appendChild(element);
    return element;
  },

  isDailyPage() { return new URLSearchParams(location.search).has('daily'); },

  // The plain page: where today's board is.
  offer() {
    if (!this.isDailyPage()) this.add('a', "Today's board", { href: '?daily', id: 'daily-today' });
  },

  started(date, refused) {
    this.add('strong', 'Daily board ' + date, { id: 'daily-date' });
    if (refused) this.add('span', '"' + refused + '" is not a date: today\'s board instead.');
  },

  finished(line, streak) {
    for (const old of this.box().querySelectorAll('.daily-result')) old.remove();
    const result = this.add('p', line, { id: 'daily-result', class: 'daily-result' });
    result.style.userSelect = 'all';
    const share = this.add('button', 'Share', { id: 'daily-share', class: 'daily-result', type: 'button' });
    share.style.color = '';
    const status = this.add('span', '', { id: 'daily-status', class: 'daily-result' });
    share.addEventListener('click', () => this.share(line, status));
    this.add('span', streak === 1 ? 'Streak: 1 day' : 'Streak: ' + streak + ' days in a row',
             { id: 'daily-streak', class: 'daily-result' });
    this.add('a', "Today's board", { href: '?daily', class: 'daily-result' });
    this.add('a', 'Your own game', { href: location.pathname, class: 'daily-result' });
  },

  // The Web Share API where the browser has it, the clipboard otherwise.
  async share(line, status) {
    try {
      if (navigator.share) {
        await navigator.share({ text: line });
        status.textContent = 'Shared.';
      } else {
        await navigator.clipboard.writeText(line);
        status.textContent = 'Copied to the clipboard.';
      }
    } catch (error) {
      status.textContent = error && error.name === 'AbortError' ? '' : 'Could not share: select the line and copy it.';
    }
  },
};

TessaloomDaily.offer();
