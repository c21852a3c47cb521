// Following links and Back and Forward with history.pushState and popstate,
// where the Navigation API is missing: a plain click on a link to another
// page of the site is taken over, the page fetched, and only then is the new
// entry pushed. Scroll positions are kept per entry (and across loads, for
// this tab), since the browser's own restoring would act on the wrong page.
// The swap is not animated: the engines without the Navigation API include
// WebKit, whose GTK port crashes in a view transition when it draws without
// accelerated compositing.
import { clickedLink, samePage } from './page_links.js';
import { scrollToFragmentOrTop } from './page_view.js';

const STATE_KEY = 'tunedockEntry';
const POSITIONS_KEY = 'tunedock:scroll-positions';
const KEPT_POSITIONS = 100;

let entryCount = 0;
const newEntryId = () => `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}-${(entryCount += 1)}`;

function readPositions() {
  try {
    return new Map(JSON.parse(window.sessionStorage.getItem(POSITIONS_KEY) || '[]'));
  } catch {
    return new Map();
  }
}

function writePositions(positions) {
  try {
    const kept = Array.from(positions).slice(-KEPT_POSITIONS);
    window.sessionStorage.setItem(POSITIONS_KEY, JSON.stringify(kept));
  } catch {
    // storage refused: positions last as long as the page
  }
}

// The current entry's id, given to it when it has none (the first entry, or
// one that a fragment made).
function currentEntryId() {
  const state = window.history.state;
  if (state && typeof state === 'object' && typeof state[STATE_KEY] === 'string') return state[STATE_KEY];
  const id = newEntryId();
  const kept = state && typeof state === 'object' ? state : {};
  window.history.replaceState({ ...kept, [STATE_KEY]: id }, '');
  return id;
}

export function startHistoryRouter({ load, show, shownAddress }) {
  const positions = readPositions();
  let shownEntry = currentEntryId();
  let pending = null;
  window.history.scrollRestoration = 'manual';

  const rememberPosition = () => positions.set(shownEntry, { x: window.scrollX, y: window.scrollY });

  // The saved position when coming back to an entry, else the fragment, else the top.
  function placeView(address, entry, { traversal }) {
    const saved = traversal ? positions.get(entry) : null;
    if (saved) window.scrollTo(saved.x, saved.y);
    else scrollToFragmentOrTop(address);
    shownEntry = entry;
    rememberPosition();
  }

  async function visit(address, { traversal }) {
    if (pending) pending.abort();
    const controller = new AbortController();
    const { signal } = controller;
    pending = controller;
    const plan = await load(address, signal);
    if (signal.aborted) return;
    if (!plan) {
      if (traversal) window.location.reload();
      else window.location.assign(address);
      return;
    }
    let atAddress = traversal; // whether the address shown is the one visited
    try {
      const entry = traversal ? currentEntryId() : newEntryId();
      if (!traversal) {
        rememberPosition();
        // A link to the address shown replaces its entry, as browsers do.
        const record = address === window.location.href ? 'replaceState' : 'pushState';
        window.history[record]({ [STATE_KEY]: entry }, '', address);
        window.history.scrollRestoration = 'manual';
        atAddress = true;
      }
      await show(plan, { placeView: () => placeView(address, entry, { traversal }), animate: false, signal });
    } catch {
      if (atAddress) window.location.reload();
      else window.location.assign(address);
    }
  }

  window.addEventListener('click', (event) => {
    const link = clickedLink(event);
    if (!link) return;
    event.preventDefault();
    visit(link.href, { traversal: false });
  });

  window.addEventListener('popstate', () => {
    const address = window.location.href;
    if (!samePage(address, shownAddress())) {
      visit(address, { traversal: true });
      return;
    }
    // Only the fragment changed: the browser has scrolled to a new one; an
    // entry seen before gets its position back.
    if (pending) pending.abort();
    const entry = currentEntryId();
    const saved = positions.get(entry);
    if (saved) window.scrollTo(saved.x, saved.y);
    shownEntry = entry;
    rememberPosition();
  });

  window.addEventListener('scroll', rememberPosition, { passive: true });
  window.addEventListener('pagehide', () => {
    rememberPosition();
    writePositions(positions);
  });

  // Back into an entry of an earlier page of this tab, loaded anew.
  const saved = positions.get(shownEntry);
  if (saved) window.scrollTo(saved.x, saved.y);
  rememberPosition();
}
