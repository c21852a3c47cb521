// The fixed bars cover the bottom of the page; the page keeps a bottom
// padding as tall as the tallest bar so its last line can scroll above it.
const barHeights = new Map();
let pagePadding = null;

function updatePagePadding() {
  const body = document.body;
  if (!body) return;
  if (pagePadding === null) pagePadding = parseFloat(window.getComputedStyle(body).paddingBottom) || 0;
  const tallest = Math.max(0, ...barHeights.values());
  body.style.paddingBottom = `${pagePadding + tallest}px`;
}

function watchBarHeight(shell) {
  const measure = () => {
    barHeights.set(shell, shell.getBoundingClientRect().height);
    updatePagePadding();
  };
  if (window.ResizeObserver) {
    try {
      new ResizeObserver(measure).observe(shell);
      return;
    } catch {
      // fall back to window resizes below
    }
  }
  window.addEventListener('resize', measure);
  measure();
}

export function installPagePadding(player) {
  player.on('started', () => watchBarHeight(player.shell));
}
