// The notice above the bar, and the polite live region that reads notices
// and search results out.
const NOTICE_MS = 6000;
const ANNOUNCE_DELAY_MS = 50;

export function installNotices(player) {
  const { notice, announcer } = player.el;
  let timer = null;
  let lasting = false;

  function announce(text) {
    if (!announcer) return;
    // A change of text is what a polite live region reads out.
    announcer.textContent = '';
    window.setTimeout(() => {
      announcer.textContent = text;
    }, ANNOUNCE_DELAY_MS);
  }

  function hideNotice() {
    window.clearTimeout(timer);
    lasting = false;
    if (notice) notice.hidden = true;
  }

  // A lasting notice stays until music plays again.
  function showNotice(text, { lasting: stays = false } = {}) {
    lasting = stays;
    if (notice) {
      notice.textContent = text;
      notice.hidden = false;
    }
    announce(text);
    window.clearTimeout(timer);
    if (!stays) timer = window.setTimeout(hideNotice, NOTICE_MS);
  }

  player.audio.addEventListener('playing', () => {
    if (lasting) hideNotice();
  });
  Object.assign(player, { announce, showNotice });
}
