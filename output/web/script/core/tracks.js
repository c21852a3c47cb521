// A track of the markup's data spans. Its address is read at once (the
// remembered place is found by it); the other texts are read from the span
// the first time they are asked for, so a long list starts quickly.
class Track {
  constructor(span) {
    this.span = span;
    this.src = span.getAttribute('data-url');
    this.texts = null;
  }

  read() {
    if (this.texts) return this.texts;
    const span = this.span;
    this.texts = {
      title: span.getAttribute('data-title'),
      artist: span.getAttribute('data-artist'),
      genre: span.getAttribute('data-genre'),
      cover: span.getAttribute('data-cover'),
    };
    return this.texts;
  }

  get title() {
    return this.read().title;
  }

  get artist() {
    return this.read().artist;
  }

  get genre() {
    return this.read().genre;
  }

  get cover() {
    return this.read().cover;
  }

  searchText() {
    return `${this.title} ${this.artist} ${this.genre}`.toLowerCase();
  }
}

// An indexed loop: much quicker than Array.from over a long node list.
export function readTracks(spans) {
  const tracks = new Array(spans.length);
  for (let i = 0; i < spans.length; i += 1) tracks[i] = new Track(spans[i]);
  return tracks;
}
