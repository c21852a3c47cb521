// The new page's scripts run once, as on a load: each inert script that came
// with the page is replaced by a new script element, in document order, an
// external one loaded before the next runs; an external script that this
// page already has (the player's own, say) is not run again. Listeners for
// DOMContentLoaded and load that they add are called once all have run,
// since those events will not come again for this document.
import { absoluteAddress } from './page_links.js';

const SCRIPT_WAIT_MS = 3000;
const HELD_EVENTS = new Set(['DOMContentLoaded', 'load']);
const RUNNABLE_TYPE = /^(?:|module|(?:text|application)\/(?:java|ecma)script)$/i;

// The addresses of this page's external scripts, before the swap.
export const knownScripts = () => new Set(Array.from(document.scripts, (script) => script.src).filter(Boolean));

// Of a page's scripts, those that run: every inline one, and each external
// one whose address is not known.
export function scriptsToRun(scripts, known, pageAddress) {
  return scripts.filter((script) => {
    if (!script.hasAttribute('src')) return true;
    return !known.has(absoluteAddress(script.getAttribute('src'), pageAddress));
  });
}

function runsWhenInserted(script) {
  return RUNNABLE_TYPE.test((script.getAttribute('type') || '').trim()) && !script.hasAttribute('nomodule');
}

function loadedOrFailed(script) {
  return new Promise((resolve) => {
    const timer = window.setTimeout(resolve, SCRIPT_WAIT_MS);
    const done = () => {
      window.clearTimeout(timer);
      resolve();
    };
    script.addEventListener('load', done, { once: true });
    script.addEventListener('error', done, { once: true });
  });
}

// In the body, the script takes the inert one's place; from the head it is
// added to the head, where an inline classic script is removed once it ran.
async function runScript(inert) {
  const script = document.createElement('script');
  for (const { name, value } of Array.from(inert.attributes)) script.setAttribute(name, value);
  script.textContent = inert.textContent;
  const external = script.hasAttribute('src');
  const waits = external && runsWhenInserted(script) ? loadedOrFailed(script) : null;
  if (inert.isConnected) {
    inert.replaceWith(script);
  } else {
    document.head.append(script);
    // An inline classic script has run once inserted; it need not pile up.
    if (!external && script.type !== 'module') script.remove();
  }
  if (waits) await waits;
}

// While the scripts run, DOMContentLoaded and load listeners on the window
// and the document are kept back; answers the function that lets go.
function holdLoadListeners(held) {
  const restores = [];
  for (const target of [window, document]) {
    const own = Object.getOwnPropertyDescriptor(target, 'addEventListener');
    const original = target.addEventListener;
    target.addEventListener = function hold(type, listener, options) {
      if (HELD_EVENTS.has(type)) {
        if (listener) held.push({ target, type, listener });
        return;
      }
      original.call(this, type, listener, options);
    };
    restores.push(() => {
      if (own) Object.defineProperty(target, 'addEventListener', own);
      else delete target.addEventListener;
    });
  }
  return () => restores.forEach((restore) => restore());
}

function callHeld({ target, type, listener }) {
  const event = new Event(type);
  try {
    if (typeof listener === 'function') listener.call(target, event);
    else if (listener && typeof listener.handleEvent === 'function') listener.handleEvent(event);
  } catch (error) {
    // As an uncaught error of a listener would be on a load.
    if (window.reportError) window.reportError(error);
    else console.error(error);
  }
}

export async function runScripts(scripts) {
  const held = [];
  const letGo = holdLoadListeners(held);
  try {
    for (const script of scripts) {
      try {
        await runScript(script);
      } catch (error) {
        console.error(error);
      }
    }
  } finally {
    letGo();
  }
  // DOMContentLoaded before load, as on a load.
  held.sort((a, b) => (a.type === b.type ? 0 : a.type === 'load' ? 1 : -1)).forEach(callHeld);
}
