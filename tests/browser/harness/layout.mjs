// In-page checks of the bar's layout, run in any engine: every control lies
// inside the viewport, is the element found at its own centre (so nothing
// covers or clips it) and overlaps no other control.
export const CONTROLS = [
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

// Runs in the page: { shellSelector, ids } -> list of problems.
export function layoutProblems({ shellSelector, ids }) {
  const shell = document.querySelector(shellSelector);
  const problems = [];
  const width = document.documentElement.clientWidth;
  const height = window.innerHeight;
  const open = !shell.querySelector('#playlistPanel').classList.contains('is-hidden');
  const wanted = open ? [...ids, 'searchInput'] : ids;
  const boxes = wanted.map((id) => {
    const element = shell.querySelector(`#${id}`);
    const box = element.getBoundingClientRect();
    if (box.width < 1 || box.height < 1) problems.push(`${id} has no size`);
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

// The font of every control against the shell's own.
export function foreignFonts({ shellSelector }) {
  const shell = document.querySelector(shellSelector);
  const family = getComputedStyle(shell).fontFamily;
  return Array.from(shell.querySelectorAll('button, input'))
    .filter((element) => getComputedStyle(element).fontFamily !== family)
    .map((element) => `${element.id || element.className}: ${getComputedStyle(element).fontFamily}`);
}
