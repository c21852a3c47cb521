// Following links and Back and Forward through the Navigation API: the
// navigate event of a link to another page of the site is intercepted, the
// page fetched before the address changes (so a page that cannot be swapped
// in is loaded for real, from this page), and a traversal to an entry of
// another page swaps that page in again.
import { isLink, linkMaySwap, samePage } from './page_links.js';
import { scrollToFragmentOrTop } from './page_view.js';

export const hasNavigationApi = () =>
  'navigation' in window && typeof window.NavigationPrecommitController === 'function';

export function startNavigationRouter({ load, show, shownAddress }) {
  const { navigation } = window;
  let letThrough = null; // the address of a real navigation started here

  function navigateForReal(address) {
    letThrough = address;
    window.location.assign(address);
  }

  function interceptLink(event) {
    const address = event.destination.url;
    let plan = null;
    event.intercept({
      scroll: 'manual',
      focusReset: 'manual',
      async precommitHandler() {
        plan = await load(address, event.signal);
        if (plan || event.signal.aborted) return;
        navigateForReal(address);
        throw new DOMException('loaded by the browser', 'AbortError');
      },
      async handler() {
        if (!plan) return;
        try {
          // Placed here, not by event.scroll(): Firefox's does not find the fragment.
          const placeView = () => scrollToFragmentOrTop(address);
          await show(plan, { placeView, animate: true, signal: event.signal });
        } catch {
          window.location.reload();
        }
      },
    });
  }

  function interceptTraversal(event) {
    const address = event.destination.url;
    event.intercept({
      scroll: 'manual',
      focusReset: 'manual',
      async handler() {
        const plan = await load(address, event.signal);
        if (event.signal.aborted) return;
        try {
          if (!plan) throw new Error('not swappable');
          // The browser kept each entry's scroll position; scroll() restores it.
          await show(plan, { placeView: () => event.scroll(), animate: true, signal: event.signal });
        } catch {
          window.location.reload();
        }
      },
    });
  }

  // Intercepts the navigation when it leads to another page of the site.
  function interceptIfSwappable(event) {
    const address = event.destination.url;
    if (address === letThrough) {
      letThrough = null;
      return;
    }
    if (!event.canIntercept || event.hashChange || event.downloadRequest !== null || event.formData) return;
    if (event.navigationType === 'traverse') {
      if (!samePage(address, shownAddress())) interceptTraversal(event);
      return;
    }
    const link = event.sourceElement;
    if (event.navigationType !== 'reload' && isLink(link) && linkMaySwap(link)) interceptLink(event);
  }

  navigation.addEventListener('navigate', (event) => {
    try {
      interceptIfSwappable(event);
    } catch {
      // not intercepted: the browser navigates as it would without the player
    }
  });
}
