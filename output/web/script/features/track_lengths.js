// Each track's length for the playlist rows: from the analysis made at
// publish time (data-d, in seconds), else once the browser has read the
// track's own, which the row then shows.
import { formatTime } from './timeline.js';

function publishedSeconds(track) {
  const text = track.span.getAttribute('data-d');
  const seconds = text === null ? NaN : Number(text);
  return Number.isFinite(seconds) && seconds > 0 ? seconds : null;
}

export function installTrackLengths(player) {
  const { audio, tracks, state } = player;
  const learned = new Map(); // track index -> seconds the browser read

  // "3:58", or the empty text while the length is not known.
  player.trackLength = (index) => {
    const track = tracks[index];
    if (!track) return '';
    const seconds = publishedSeconds(track) ?? learned.get(index);
    return seconds ? formatTime(seconds) : '';
  };

  audio.addEventListener('loadedmetadata', () => {
    const index = state.currentIndex;
    if (!Number.isFinite(audio.duration) || learned.has(index) || !tracks[index]) return;
    if (publishedSeconds(tracks[index])) return;
    learned.set(index, audio.duration);
    player.emit('trackstate', index);
  });
}
