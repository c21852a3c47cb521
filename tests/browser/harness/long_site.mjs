// A published player with a long playlist: a few tones and covers shared
// by every track, each track with its own title, artist and genre.
import { makeTracks } from './media.mjs';
import { publishSite } from './site.mjs';

const GENRES = ['Rock', 'Jazz', 'Soul', 'Funk'];
const COLORS = ['#446', '#644', '#464', '#664'];

export function longTracks(count) {
  const sources = makeTracks(
    COLORS.map((color, i) => ({
      name: `tone${i}`,
      seconds: 2,
      frequency: 440 + 110 * i,
      title: `Tone ${i}`,
      artist: 'Tones',
      genre: 'Test',
      color,
    })),
  );
  return Array.from({ length: count }, (_, i) => ({
    ...sources[i % sources.length],
    title: `Song number ${i}`,
    artist: `Artist ${i % 97}`,
    genre: GENRES[i % GENRES.length],
  }));
}

// Answers the site folder of one player with the element id given.
export function publishLongSite(id, count, options = {}) {
  return publishSite([{ id, tracks: longTracks(count) }], options);
}
