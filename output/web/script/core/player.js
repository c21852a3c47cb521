// One player: its elements, tracks, state, audio graph and transport, and the
// bus through which the feature modules follow and extend it.
import { createAudioGraph } from './audio_graph.js';
import { findElements } from './elements.js';
import { createEvents } from './events.js';
import { readTracks } from './tracks.js';
import { createTransport } from './transport.js';

export function createPlayer(shell) {
  const el = findElements(shell);
  if (!el.audio) return null;
  const events = createEvents();
  const player = {
    shell,
    el,
    audio: el.audio,
    tracks: readTracks(shell.querySelectorAll('.track-row-data')),
    state: {
      currentIndex: 0,
      loaded: false,
      shuffle: false,
      loop: false,
      wantsToPlay: false, // the visitor asked for sound
      isSeeking: false, // the visitor drags the seek bar
      loadGeneration: 0, // tells a stale failure from the current one
      failed: new Set(), // indexes of tracks that could not be played
    },
    on: events.on,
    emit: events.emit,
    // What the visitor can ask for, by name: the transport's, and what the
    // modules add (the keys and the system's media controls call these).
    commands: {},
  };
  player.graph = createAudioGraph(player);
  Object.assign(player, createTransport(player));
  player.start = () => {
    player.emit('start');
    if (!player.state.loaded) player.loadTrack(0, false);
    player.emit('started');
  };
  return player;
}
