// Which links the player follows itself, so the music goes on: a link to
// another page of the same site, opened in this tab, that neither downloads
// nor opts out. Every other link is left to the browser.
export const RELOAD_ATTRIBUTE = 'data-tunedock-reload';

// The address as the page at base would resolve it; as written when it
// cannot be resolved.
export function absoluteAddress(address, base) {
  try {
    return new URL(address, base).href;
  } catch {
    return address;
  }
}

function withoutFragment(address) {
  const url = new URL(address, document.baseURI);
  url.hash = '';
  return url.href;
}

// Two addresses of the same page, whatever their fragments.
export const samePage = (a, b) => withoutFragment(a) === withoutFragment(b);

export function isSiteAddress(address) {
  try {
    const url = new URL(address, document.baseURI);
    return (url.protocol === 'http:' || url.protocol === 'https:') && url.origin === window.location.origin;
  } catch {
    return false;
  }
}

// Frame names that are this tab's own in a page that is not in a frame.
const THIS_TAB = new Set(['', '_self', '_top', '_parent']);

function opensInThisTab(link) {
  const base = document.querySelector('base[target]');
  const target = (link.getAttribute('target') ?? (base ? base.getAttribute('target') : '')).trim().toLowerCase();
  if (target === '' || target === '_self') return true;
  return window.top === window && THIS_TAB.has(target);
}

export const isLink = (node) => node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement;

export function linkMaySwap(link) {
  if (!link.href || link.hasAttribute('download') || !opensInThisTab(link)) return false;
  if (link.closest(`[${RELOAD_ATTRIBUTE}]`) || !isSiteAddress(link.href)) return false;
  // A fragment of the page shown is the browser's to scroll to.
  return !(new URL(link.href).hash && samePage(link.href, window.location.href));
}

// The link that a plain click (the main button, no modifier key) follows
// and the player may take over, or null.
export function clickedLink(event) {
  if (event.defaultPrevented || event.button !== 0) return null;
  if (event.metaKey || event.ctrlKey || event.shiftKey || event.altKey) return null;
  const link = event.composedPath().find(isLink);
  return link && linkMaySwap(link) ? link : null;
}
