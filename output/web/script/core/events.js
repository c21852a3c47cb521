// The player's event bus: the core tells the feature modules what happened,
// and a module may take over an action the core would otherwise do.
//
// Events, with what they carry:
//   start            start-up: the modules set themselves up, in install order
//   started          start-up is over: the first track is loaded
//   track            (index, previous) a track became the current one
//   trackstate       (index) a track's look (current, failed) may have changed
//   play             the visitor asked for sound; the element's play() follows
//   playstate        (playing) the player's look turned to playing or paused
//   pause            the visitor paused
//   time             (seconds) the heard position moved while nobody drags the seek bar
//   seek             (seconds) the position was set
//   failure          (generation) the media of that load cannot be played
//   graph            (stages) the audio graph's stages are connected
//   change           a remembered choice changed (volume, mute, shuffle, loop)
//   resume, ended    claimable: play pressed while paused, a track ended without loop
//   mediaerror       (error) claimable: the element reports an error; unclaimed,
//                    the current track failed
export function createEvents() {
  const listeners = new Map();
  return {
    on(name, listener) {
      if (!listeners.has(name)) listeners.set(name, []);
      listeners.get(name).push(listener);
    },
    // Every listener runs; the answer tells whether one of them took the
    // action over by returning true.
    emit(name, ...details) {
      let taken = false;
      for (const listener of listeners.get(name) || []) {
        if (listener(...details) === true) taken = true;
      }
      return taken;
    },
  };
}
