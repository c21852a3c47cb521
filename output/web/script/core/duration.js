// The track's length, once the browser knows it. Some engines report 0 or
// NaN at first and tell the real length later with durationchange; a stream
// without an end reports Infinity. Until it is known, nothing may seek.
export function knownDuration(audio) {
  const duration = audio.duration;
  return Number.isFinite(duration) && duration > 0 ? duration : null;
}

// Calls back once the current load's length is known; a newer load drops it.
export function whenDurationKnown(player, callback) {
  const { audio, state } = player;
  const generation = state.loadGeneration;
  const attempt = () => {
    if (generation !== state.loadGeneration) return;
    if (knownDuration(audio) === null) {
      audio.addEventListener('durationchange', attempt, { once: true });
      return;
    }
    callback(knownDuration(audio));
  };
  attempt();
}
