// Music that keeps playing while the visitor moves between the site's pages.
// A link to another page of the site that has the same player (element id
// and playlist) does not load that page: the page is fetched and swapped in
// around the player, whose element and audio element stay in the document,
// playing. Back and Forward swap the earlier pages in again. Every other
// navigation is the browser's, after which the remembered place resumes.
import { startHistoryRouter } from './history_router.js';
import { hasNavigationApi, startNavigationRouter } from './navigation_router.js';
import { fetchPage } from './page_fetch.js';
import { addNewStyles, adoptPageStyles } from './page_head.js';
import { knownScripts, runScripts, scriptsToRun } from './page_scripts.js';
import { focusNewPage } from './page_view.js';
import { planSwap, playerPlaylistKey } from './swap_plan.js';
import { swapDocument } from './swap_document.js';

// Told on the window once a new page is in place, for the site's own scripts.
export const PAGE_SWAP_EVENT = 'tunedock:pageswap';
const TRANSITION_TYPE = 'tunedock-page';

// One player per document keeps playing across pages: the first that may.
let owner = null;

const reducedMotion = () => window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches;

// A short cross-fade where the engine has view transitions and the router
// asks for it, none with reduced motion; update runs in any case.
async function inTransition(update, animate) {
  const animates =
    animate &&
    typeof document.startViewTransition === 'function' &&
    !reducedMotion() &&
    document.visibilityState === 'visible';
  if (!animates) {
    update();
    return;
  }
  let transition;
  try {
    transition = document.startViewTransition({ update, types: [TRANSITION_TYPE] });
  } catch {
    transition = document.startViewTransition(update); // an engine without transition types
  }
  transition.ready.catch(() => {});
  await transition.updateCallbackDone;
  await transition.finished.catch(() => {});
}

export function installPageSwap(player) {
  if (owner || player.shell.getAttribute('data-persist') === '0') return;
  if (typeof window.fetch !== 'function' || typeof window.DOMParser !== 'function') return;
  owner = player;
  const placeKey = playerPlaylistKey(player);
  let shownAddress = window.location.href;
  adoptPageStyles();

  // The plan of the swap to the page at the address, or null.
  async function load(address, signal) {
    try {
      return planSwap(await fetchPage(address, signal), address, player, placeKey);
    } catch {
      return null;
    }
  }

  // The planned page in place of this one; placeView scrolls as the
  // navigation wants, animate allows a cross-fade. Nothing happens once the
  // signal is aborted.
  async function show(plan, { placeView, animate, signal }) {
    const removeOldStyles = await addNewStyles(plan.doc, plan.address, shownAddress);
    if (signal.aborted) return;
    const known = knownScripts();
    const scripts = Array.from(plan.doc.head.querySelectorAll('script'));
    await inTransition(() => {
      if (signal.aborted) return;
      scripts.push(...swapDocument(plan));
      removeOldStyles();
      shownAddress = plan.address;
      try {
        placeView();
      } catch {
        window.scrollTo(0, 0);
      }
    }, animate);
    if (signal.aborted) return;
    focusNewPage(player.shell);
    if (player.announce) player.announce(document.title);
    await runScripts(scriptsToRun(scripts, known, plan.address));
    window.dispatchEvent(new CustomEvent(PAGE_SWAP_EVENT, { detail: { address: shownAddress } }));
  }

  const router = hasNavigationApi() ? startNavigationRouter : startHistoryRouter;
  router({ load, show, shownAddress: () => shownAddress });
}
