// The track's length, once the browser knows it. Some engines report 0 or
// NaN at first and tell the real length later with durationchange; WebKit
// may report 0 at loadedmetadata and learn the length later without any
// event at all. A stream without an end reports Infinity. Until the length
// is known, nothing may seek.
const LENGTH_EVENTS = ['loadedmetadata', 'durationchange', 'timeupdate'];
const POLL_MS = 250;
const POLL_LIMIT_MS = 15000;

export function knownDuration(audio) {
  const duration = audio.duration;
  return Number.isFinite(duration) && duration > 0 ? duration : null;
}

// Calls back once the current load's length is known: at once, at one of
// the element's events, or when a short watch finds it; a newer load drops it.
export function whenDurationKnown(player, callback) {
  const { audio, state } = player;
  const generation = state.loadGeneration;
  const watchEnds = performance.now() + POLL_LIMIT_MS;
  let timer = null;

  function stop() {
    window.clearTimeout(timer);
    for (const name of LENGTH_EVENTS) audio.removeEventListener(name, attempt);
  }

  function attempt() {
    if (generation !== state.loadGeneration) {
      stop();
      return;
    }
    const duration = knownDuration(audio);
    if (duration !== null) {
      stop();
      callback(duration);
      return;
    }
    window.clearTimeout(timer);
    if (performance.now() < watchEnds) timer = window.setTimeout(attempt, POLL_MS);
  }

  for (const name of LENGTH_EVENTS) audio.addEventListener(name, attempt);
  attempt();
}
