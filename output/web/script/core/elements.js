// The elements of the player's markup that the script uses. Each is looked up
// inside the player's shell, so several players on one page stay apart.
const ELEMENT_IDS = [
  'audio',
  'cover',
  'songTitle',
  'songArtist',
  'playBtn',
  'prevBtn',
  'nextBtn',
  'moreBtn',
  'seek',
  'currentTime',
  'duration',
  'volume',
  'volumeIcon',
  'playlistPanel',
  'playlistToggle',
  'shuffleBtn',
  'loopBtn',
  'trackList',
  'searchInput',
  'emptyNote',
  'notice',
  'fullText',
  'announcer',
];

// An element the markup leaves out is null; the features check before use.
export function findElements(shell) {
  const elements = {};
  for (const id of ELEMENT_IDS) elements[id] = shell.querySelector(`#${id}`);
  elements.eq = shell.querySelector('.eq');
  elements.eqBars = shell.querySelectorAll('.eq span');
  return elements;
}
