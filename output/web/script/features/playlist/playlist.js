// The slide-up playlist: the panel and its toggle, the search box, and the
// virtual list of rows, whose click plays that track.
import { createListModel } from './list_model.js';
import { createRows } from './rows.js';

function createPanel(player, rows) {
  const { playlistPanel: panel, playlistToggle: toggle } = player.el;

  function isOpen() {
    return Boolean(panel) && !panel.classList.contains('is-hidden');
  }

  function showToggle(open) {
    toggle.setAttribute('aria-expanded', String(open));
    const label = open ? toggle.dataset.hide : toggle.dataset.show;
    const labelText = toggle.querySelector('.label-text');
    const labelAlt = toggle.querySelector('.label-alt');
    if (labelText) labelText.textContent = label;
    else toggle.textContent = label;
    // The unshown label keeps the button as wide as the wider of the two.
    if (labelAlt) labelAlt.textContent = open ? toggle.dataset.show : toggle.dataset.hide;
  }

  function setOpen(open) {
    if (!panel) return;
    panel.classList.toggle('is-hidden', !open);
    panel.inert = !open;
    if (!open) panel.setAttribute('inert', '');
    else panel.removeAttribute('inert');
    if (rows) rows.show(open);
    if (toggle) showToggle(open);
  }

  return { isOpen, setOpen };
}

export function installPlaylist(player) {
  const { tracks } = player;
  const { trackList, searchInput, emptyNote, playlistToggle } = player.el;
  const model = createListModel(tracks);
  const rows = trackList ? createRows(player, model, trackList) : null;
  const panel = createPanel(player, rows);
  let searchFrame = null;

  function showSearch(text = '') {
    if (!trackList) return;
    const query = String(text).trim().toLowerCase();
    if (query === model.query) return;
    model.filter(query);
    rows.showFromTop();
    const none = tracks.length > 0 && model.shown.length === 0;
    if (emptyNote) emptyNote.hidden = !none;
    if (none) player.announce(emptyNote ? emptyNote.textContent : 'No matching tracks');
  }

  // A burst of keystrokes costs one update per frame: a keystroke is
  // shown at once unless this frame already had one, and the box's latest
  // text is shown at the next frame.
  function onSearchInput() {
    if (searchFrame !== null) return;
    showSearch(searchInput.value);
    searchFrame = requestAnimationFrame(searchFrameDone);
  }

  function searchFrameDone() {
    searchFrame = null;
    const before = model.query;
    showSearch(searchInput.value);
    if (model.query !== before) searchFrame = requestAnimationFrame(searchFrameDone);
  }

  // Escape closes the open panel from anywhere in the player, its search box too.
  function onEscape(event) {
    if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key !== 'Escape' || !panel.isOpen()) return;
    panel.setOpen(false);
    if (playlistToggle) playlistToggle.focus();
    event.preventDefault();
  }

  if (playlistToggle) {
    playlistToggle.addEventListener('click', () => {
      const open = !panel.isOpen();
      panel.setOpen(open);
      if (open && searchInput) searchInput.focus({ preventScroll: true });
    });
  }
  if (searchInput) searchInput.addEventListener('input', onSearchInput);
  if (trackList) {
    trackList.addEventListener('click', (event) => {
      const row = event.target.closest('.track-row');
      if (!row || !trackList.contains(row)) return;
      player.loadTrack(Number(row.dataset.index), true);
    });
  }
  player.shell.addEventListener('keydown', onEscape);

  if (rows) {
    player.on('track', (index, previous) => {
      rows.refresh(previous);
      rows.refresh(index);
    });
    player.on('trackstate', rows.refresh);
  }
  player.on('start', () => {
    panel.setOpen(panel.isOpen());
    showSearch(searchInput ? searchInput.value : '');
  });
  player.on('started', () => {
    if (rows) rows.watchListSize();
    model.gatherSearchTextsSoon();
  });
}
