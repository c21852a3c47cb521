// A title or artist line cut short by its ellipsis shows its whole text in a
// box beside it: while the pointer rests on it, and while its playlist row
// has the keyboard's focus. Readers already have the whole text, as the
// lines are only cut on screen, so the box is hidden from them.
const HOVER_DELAY_MS = 400;
const MARGIN = 8; // from the window's edges
const GAP = 6; // between the box and its line
const GROUPS = [
  { owner: '.track-row', lines: '.mini-title, .mini-meta' },
  { owner: '.track-copy', lines: '.song-title, .song-artist' },
];

const isCut = (line) => line.scrollWidth > line.clientWidth + 1;

function copyOfText(line) {
  const copy = document.createElement('div');
  copy.textContent = line.textContent;
  return copy;
}

export function installFullText(player) {
  const { shell } = player;
  const { fullText, trackList } = player.el;
  if (!fullText) return;
  let shownFor = null;
  let hoverTimer = null;

  // The element whose lines a target stands in, if any.
  function ownerOf(target) {
    if (!target || !target.closest) return null;
    for (const group of GROUPS) {
      const owner = target.closest(group.owner);
      if (owner && shell.contains(owner)) return { owner, lines: group.lines };
    }
    return null;
  }

  function place(owner) {
    const box = owner.getBoundingClientRect();
    const tip = fullText.getBoundingClientRect();
    const left = Math.max(MARGIN, Math.min(box.left, window.innerWidth - tip.width - MARGIN));
    const above = box.top - tip.height - GAP;
    fullText.style.left = `${left}px`;
    fullText.style.top = `${above >= MARGIN ? above : box.bottom + GAP}px`;
  }

  function show(found) {
    const cut = [...found.owner.querySelectorAll(found.lines)].filter(isCut);
    if (cut.length === 0) {
      hide();
      return;
    }
    shownFor = found.owner;
    fullText.replaceChildren(...cut.map(copyOfText));
    fullText.hidden = false;
    place(found.owner);
  }

  function hide() {
    window.clearTimeout(hoverTimer);
    hoverTimer = null;
    shownFor = null;
    fullText.hidden = true;
  }

  // The pointer shows the box after a rest, as a tooltip would; touch does not.
  function onPointerOver(event) {
    if (event.pointerType === 'touch') return;
    const found = ownerOf(event.target);
    if (found && found.owner === shownFor) return;
    hide();
    if (!found) return;
    hoverTimer = window.setTimeout(() => {
      hoverTimer = null;
      show(found);
    }, HOVER_DELAY_MS);
  }

  function onFocusIn(event) {
    const found = ownerOf(event.target);
    if (found && event.target.matches(':focus-visible')) show(found);
    else if (shownFor) hide();
  }

  shell.addEventListener('pointerover', onPointerOver);
  shell.addEventListener('pointerleave', hide);
  shell.addEventListener('focusin', onFocusIn);
  shell.addEventListener('focusout', (event) => {
    if (!shell.contains(event.relatedTarget)) hide();
  });
  shell.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') hide();
  });
  // A row moved by the keys keeps its box; one scrolled away loses it.
  function onListScroll() {
    if (shownFor && shownFor === document.activeElement) place(shownFor);
    else if (shownFor || hoverTimer !== null) hide();
  }

  if (trackList) trackList.addEventListener('scroll', onListScroll, { passive: true });
  player.on('track', hide);
}
