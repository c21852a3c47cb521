// The bar's sizes and in-page checks of its layout, run in any engine: every
// control shown lies inside the viewport, is at least a fingertip's 24 × 24
// px, is the element found at its own centre (so nothing covers or clips it)
// and overlaps no other control.

// Every control, in the order Tab reaches them.
export const CONTROLS = [
  'moreBtn',
  'prevBtn',
  'playBtn',
  'nextBtn',
  'seek',
  'volumeIcon',
  'volume',
  'playlistToggle',
  'shuffleBtn',
  'loopBtn',
];
// What a phone's bar shows while "More controls" is closed.
export const COMPACT_CONTROLS = ['moreBtn', 'playBtn', 'nextBtn', 'seek'];
export const PHONE_WIDTH = 640; // the widest phone bar

// Widths that catch every breakpoint, and the window heights they are seen at.
export const SWEEP_WIDTHS = [
  320, 360, 375, 414, 480, 540, 600, 640, 641, 700, 768, 800, 900, 1024, 1100, 1101, 1280, 1440, 1920, 2560,
];
const WINDOW_HEIGHTS = { 320: 568, 375: 667, 800: 600, 1024: 768 };
export const windowHeight = (width) => WINDOW_HEIGHTS[width] ?? (width <= PHONE_WIDTH ? 700 : 900);

// The tallest closed bar at a width (the full bar's own height above the
// tablet widths), and the share of the window that the open playlist and
// the bar may take together.
export const closedBarLimit = (width) => (width <= PHONE_WIDTH ? 88 : 120);
export const OPEN_SHARE = 0.6;

// The controls a bar of that width shows, "More controls" open or not.
export function expectedControls(width, moreOpen) {
  if (width > PHONE_WIDTH) return CONTROLS.filter((id) => id !== 'moreBtn');
  return moreOpen ? CONTROLS : COMPACT_CONTROLS;
}

// Runs in the page: { shellSelector, ids } -> the ids of those shown.
export function shownControls({ shellSelector, ids }) {
  const shell = document.querySelector(shellSelector);
  return ids.filter((id) => {
    const element = shell.querySelector(`#${id}`);
    return element && element.getClientRects().length > 0 && getComputedStyle(element).visibility === 'visible';
  });
}

// Runs in the page: the bar's height, the window's, and the page's bottom padding.
export function barFigures({ shellSelector }) {
  return {
    bar: document.querySelector(shellSelector).getBoundingClientRect().height,
    window: window.innerHeight,
    padding: parseFloat(getComputedStyle(document.body).paddingBottom),
  };
}

// Runs in the page: { shellSelector, ids } -> list of problems of the shown ones.
export function layoutProblems({ shellSelector, ids }) {
  const MIN_TARGET_PX = 24; // a fingertip's target
  const shell = document.querySelector(shellSelector);
  const problems = [];
  const width = document.documentElement.clientWidth;
  const height = window.innerHeight;
  const open = !shell.querySelector('#playlistPanel').classList.contains('is-hidden');
  const wanted = (open ? [...ids, 'searchInput'] : ids).filter((id) => {
    const element = shell.querySelector(`#${id}`);
    return element.getClientRects().length > 0 && getComputedStyle(element).visibility === 'visible';
  });
  const boxes = wanted.map((id) => {
    const element = shell.querySelector(`#${id}`);
    const box = element.getBoundingClientRect();
    if (box.width < MIN_TARGET_PX - 0.5 || box.height < MIN_TARGET_PX - 0.5)
      problems.push(`${id} is only ${box.width.toFixed(1)} x ${box.height.toFixed(1)} px`);
    if (box.left < 0 || box.top < 0 || box.right > width + 0.5 || box.bottom > height + 0.5)
      problems.push(`${id} leaves the viewport: ${JSON.stringify(box)}`);
    const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    if (!hit || !(hit === element || element.contains(hit))) problems.push(`${id} is covered at its centre`);
    return { id, box };
  });
  for (let i = 0; i < boxes.length; i += 1) {
    for (let j = i + 1; j < boxes.length; j += 1) {
      const a = boxes[i].box;
      const b = boxes[j].box;
      const across = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const down = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (across > 0.5 && down > 0.5) problems.push(`${boxes[i].id} overlaps ${boxes[j].id}`);
    }
  }
  // The now-playing block stays whole: cover, title, artist and equaliser inside it.
  const block = shell.querySelector('.now-playing').getBoundingClientRect();
  for (const part of ['.cover-wrap', '.song-title', '.song-artist', '.eq']) {
    const box = shell.querySelector(part).getBoundingClientRect();
    if (
      box.left < block.left - 0.5 ||
      box.right > block.right + 0.5 ||
      box.top < block.top - 0.5 ||
      box.bottom > block.bottom + 0.5
    )
      problems.push(`${part} leaves the now-playing block`);
  }
  if (block.left < 0 || block.right > width + 0.5) problems.push('now-playing leaves the viewport');
  return problems;
}

// Runs in the page: whether the equaliser rests, every bar on its floor.
export function equaliserAtRest(shellSelector) {
  const eq = document.querySelector(`${shellSelector} .eq`);
  const floor = eq.getBoundingClientRect().height * 0.16;
  return (
    !eq.classList.contains('is-moving') &&
    Array.from(eq.children).every(
      (bar) => !bar.getAttribute('style') && Math.abs(bar.getBoundingClientRect().height - floor) < 0.6,
    )
  );
}

// The font of every control against the shell's own.
export function foreignFonts({ shellSelector }) {
  const shell = document.querySelector(shellSelector);
  const family = getComputedStyle(shell).fontFamily;
  return Array.from(shell.querySelectorAll('button, input'))
    .filter((element) => getComputedStyle(element).fontFamily !== family)
    .map((element) => `${element.id || element.className}: ${getComputedStyle(element).fontFamily}`);
}
