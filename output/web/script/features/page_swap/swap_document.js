// The new page in place of the old one around the player: the title, the
// attributes of the html element and of every level above the player, and
// every node beside the player at each level. The player's element, and so
// its audio element, is never moved, copied or made again.

function copyAttributes(target, source) {
  for (const { name } of Array.from(target.attributes)) {
    if (!source.hasAttribute(name)) target.removeAttribute(name);
  }
  for (const { name, value } of Array.from(source.attributes)) {
    if (target.getAttribute(name) !== value) target.setAttribute(name, value);
  }
}

// The body's bottom padding keeps the page's end above the player's bar
// (page_padding.js); the new body's attributes must not take it away.
function copyBodyAttributes(body, source) {
  const padding = body.style.paddingBottom;
  copyAttributes(body, source);
  if (padding) body.style.paddingBottom = padding;
}

// Every node of the parent but the kept child goes; the new parent's nodes
// come in its place, those before its kept child before ours. Answers the
// nodes that came.
function replaceAround({ parent, kept, incomingParent, incomingKept }) {
  for (const node of Array.from(parent.childNodes)) {
    if (node !== kept) node.remove();
  }
  const arrived = [];
  let before = true;
  for (const node of Array.from(incomingParent.childNodes)) {
    if (node === incomingKept) {
      before = false;
      continue;
    }
    const adopted = document.adoptNode(node);
    if (before) parent.insertBefore(adopted, kept);
    else parent.append(adopted);
    arrived.push(adopted);
  }
  return arrived;
}

// Answers the scripts that came with the page's body, in document order,
// still inert (a parsed page's scripts never run by themselves).
export function swapDocument(plan) {
  const { doc, levels } = plan;
  document.title = doc.title;
  copyAttributes(document.documentElement, doc.documentElement);
  const scripts = [];
  for (const level of levels) {
    for (const node of replaceAround(level)) {
      if (node.nodeType !== Node.ELEMENT_NODE) continue;
      if (node.localName === 'script') scripts.push(node);
      else scripts.push(...node.querySelectorAll('script'));
    }
    if (level.parent === document.body) copyBodyAttributes(level.parent, level.incomingParent);
    else copyAttributes(level.parent, level.incomingParent);
  }
  const follows = (a, b) => a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING;
  return scripts.sort((a, b) => (follows(a, b) ? -1 : 1));
}
