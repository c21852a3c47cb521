// What the visitor sees first of a new page, as after a load: the element
// its fragment names (else the top), and the focus on its first heading.

export function fragmentTarget(address) {
  const hash = new URL(address).hash.slice(1);
  if (!hash) return null;
  let name = hash;
  try {
    name = decodeURIComponent(hash);
  } catch {
    // a broken escape names the element as written
  }
  return document.getElementById(name) || document.getElementsByName(name)[0] || null;
}

export function scrollToFragmentOrTop(address) {
  const target = fragmentTarget(address);
  if (target) target.scrollIntoView();
  else window.scrollTo(0, 0);
}

// The focus on the first heading (else the main landmark, else nothing)
// outside the player.
export function focusNewPage(shell) {
  const outside = (element) => !shell.contains(element);
  const target =
    Array.from(document.querySelectorAll('h1')).find(outside) ||
    Array.from(document.querySelectorAll('main, [role="main"]')).find(outside);
  if (!target) {
    if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
    return;
  }
  if (!target.hasAttribute('tabindex')) target.setAttribute('tabindex', '-1');
  target.focus({ preventScroll: true });
}
