// The "More controls" button of narrow bars: it opens the row of the
// controls that do not fit beside play and next (previous, volume and the
// switches) above them; pressing it again or Escape closes the row, and
// Escape gives the focus back to the button.
export function installMoreControls(player) {
  const { shell } = player;
  const { moreBtn } = player.el;
  if (!moreBtn) return;

  const isOpen = () => shell.classList.contains('is-more-open');
  // The button only shows on narrow bars; wider ones show every control.
  const isShown = () => moreBtn.getClientRects().length > 0;

  function setOpen(open) {
    shell.classList.toggle('is-more-open', open);
    moreBtn.setAttribute('aria-expanded', String(open));
  }

  // The playlist's Escape, installed before, closes an open panel first.
  function onEscape(event) {
    if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key !== 'Escape' || !isOpen()) return;
    setOpen(false);
    if (!isShown()) return;
    moreBtn.focus();
    event.preventDefault();
  }

  moreBtn.addEventListener('click', () => setOpen(!isOpen()));
  shell.addEventListener('keydown', onEscape);
}
