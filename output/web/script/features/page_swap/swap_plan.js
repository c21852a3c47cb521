// Whether a fetched page can take this one's place around the playing
// player, and how: the page has the same player (element id and playlist),
// does not opt out, and holds the player at the same depth of the same
// elements, so that every level around it can be exchanged while the player
// itself stays where it is.
import { readTracks } from '../../core/tracks.js';
import { playlistKey } from '../remembered_place.js';
import { RELOAD_ATTRIBUTE } from './page_links.js';

const baseAddress = (doc) => {
  const base = doc.querySelector('base[href]');
  return base ? base.getAttribute('href') : '';
};

// From the player's parent up to the body: each level's element in this
// document and in the new one, and the child on the way to the player.
function pairLevels(shell, incoming, doc) {
  const levels = [];
  let kept = shell;
  let arriving = incoming;
  while (kept !== document.body) {
    const parent = kept.parentElement;
    const incomingParent = arriving.parentElement;
    if (!parent || !incomingParent || parent.localName !== incomingParent.localName) return null;
    levels.push({ parent, kept, incomingParent, incomingKept: arriving });
    kept = parent;
    arriving = incomingParent;
  }
  return arriving === doc.body ? levels : null;
}

// The player's playlist key, for comparing pages with it.
export const playerPlaylistKey = (player) => playlistKey(player.tracks);

// The plan of the swap, or null when the page must be loaded for real.
export function planSwap(doc, address, player, placeKey) {
  if (!doc || !doc.body || doc.documentElement.hasAttribute(RELOAD_ATTRIBUTE)) return null;
  const shell = player.shell;
  const incoming = doc.getElementById(shell.id);
  if (!shell.isConnected || !incoming || incoming.getAttribute('data-persist') === '0') return null;
  if (playlistKey(readTracks(incoming.querySelectorAll('.track-row-data'))) !== placeKey) return null;
  if (baseAddress(doc) !== baseAddress(document)) return null;
  const levels = pairLevels(shell, incoming, doc);
  return levels ? { doc, address, levels } : null;
}
