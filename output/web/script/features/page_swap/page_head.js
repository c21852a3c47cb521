// The styles of the new page's head: those that this page lacks come in (and
// have loaded) before the swap, this page's that the new one lacks go after.
import { absoluteAddress } from './page_links.js';

const STYLES = 'style, link[rel~="stylesheet" i]';
const STYLE_WAIT_MS = 2000;

// The head's styles that came with a page: only these may go with it, never
// those that a script of the site put there.
const pageStyles = new WeakSet();

export function adoptPageStyles() {
  for (const style of document.head.querySelectorAll(STYLES)) pageStyles.add(style);
}

// Two styles are the same when they say the same from the same place.
function styleKey(style, base) {
  const media = style.getAttribute('media') || '';
  if (style.localName === 'link') return `link ${media} ${absoluteAddress(style.getAttribute('href') || '', base)}`;
  return `style ${media} ${style.textContent}`;
}

function loaded(link) {
  return new Promise((resolve) => {
    link.addEventListener('load', resolve, { once: true });
    link.addEventListener('error', resolve, { once: true });
  });
}

// Adds the new page's styles; answers the function that removes the old
// page's styles that the new one does not have.
export async function addNewStyles(doc, address, shownAddress) {
  const current = new Map();
  for (const style of document.head.querySelectorAll(STYLES)) {
    if (pageStyles.has(style)) current.set(styleKey(style, shownAddress), style);
  }
  const wanted = new Set();
  const loading = [];
  for (const style of doc.head.querySelectorAll(STYLES)) {
    const key = styleKey(style, address);
    wanted.add(key);
    if (current.has(key)) continue;
    const copy = document.importNode(style, true);
    if (copy.localName === 'link') copy.href = absoluteAddress(style.getAttribute('href') || '', address);
    pageStyles.add(copy);
    document.head.append(copy);
    if (copy.localName === 'link') loading.push(loaded(copy));
  }
  let timer;
  await Promise.race([
    Promise.all(loading),
    new Promise((resolve) => (timer = window.setTimeout(resolve, STYLE_WAIT_MS))),
  ]);
  window.clearTimeout(timer);
  return () => {
    for (const [key, style] of current) if (!wanted.has(key)) style.remove();
  };
}
