// Tracks that cannot be played: every track is tried once, a failed one is
// marked in the list and skipped, and when none plays the player stops and
// waits. A network that stops answering gives no error event, so a track
// that makes no progress for a few seconds while wanted counts as failed.
const STALL_LIMIT_MS = 4000;
const SKIP_DELAY_MS = 1500;
const HAVE_FUTURE_DATA = 3;

export function installFailedMedia(player) {
  const { audio, tracks, state } = player;
  let failedGeneration = -1; // the load whose failure was handled last
  let stallTimer = null;
  let skipTimer = null;

  function nextPlayable(from) {
    if (state.shuffle) {
      const left = tracks.map((_, i) => i).filter((i) => i !== from && !state.failed.has(i));
      return left.length ? left[Math.floor(Math.random() * left.length)] : null;
    }
    for (let step = 1; step < tracks.length; step += 1) {
      const index = (from + step) % tracks.length;
      if (!state.failed.has(index)) return index;
    }
    return null;
  }

  function forgetFailures() {
    const before = [...state.failed];
    state.failed.clear();
    before.forEach((index) => player.emit('trackstate', index));
  }

  function sayCouldNotPlay(index) {
    player.showNotice(`Could not play \u201c${tracks[index].title}\u201d`);
  }

  function trackFailed(generation) {
    if (generation !== state.loadGeneration || generation === failedGeneration || !tracks.length) return;
    failedGeneration = generation;
    const wanted = state.wantsToPlay;
    state.failed.add(state.currentIndex);
    player.emit('trackstate', state.currentIndex);
    disarmStallWatch();
    state.wantsToPlay = false;
    player.showPlaying(false);
    const next = nextPlayable(state.currentIndex);
    if (next === null) {
      audio.pause();
      player.showNotice('None of the tracks could be played', { lasting: true });
      return;
    }
    // A track that fails while nobody listens is only marked in the list.
    if (!wanted) return;
    sayCouldNotPlay(state.currentIndex);
    skipTimer = window.setTimeout(() => player.loadTrack(next, true), SKIP_DELAY_MS);
  }

  // An error that another module explains (the sound output's) is no track's.
  function mediaFailed(generation) {
    if (audio.error && player.emit('mediaerror', audio.error)) return;
    trackFailed(generation);
  }

  function armStallWatch() {
    disarmStallWatch();
    const generation = state.loadGeneration;
    stallTimer = window.setTimeout(() => {
      if (state.wantsToPlay && audio.readyState < HAVE_FUTURE_DATA) trackFailed(generation);
    }, STALL_LIMIT_MS);
  }

  function disarmStallWatch() {
    window.clearTimeout(stallTimer);
    stallTimer = null;
  }

  // Play after a failure: skip to a playable track, or try them all again.
  function resumeAfterFailure() {
    if (!state.failed.has(state.currentIndex)) return false;
    const next = nextPlayable(state.currentIndex);
    if (next === null) {
      forgetFailures();
      player.loadTrack(state.currentIndex, true, { reload: true });
    } else {
      sayCouldNotPlay(state.currentIndex);
      player.loadTrack(next, true);
    }
    return true;
  }

  // Playing on passes over the tracks that failed.
  function playOnAfterEnd() {
    const next = nextPlayable(state.currentIndex);
    if (next === null) return false;
    player.loadTrack(next, true);
    return true;
  }

  player.on('play', armStallWatch);
  player.on('playstate', (playing) => {
    if (!playing) disarmStallWatch();
  });
  player.on('time', () => {
    if (!audio.paused) disarmStallWatch();
  });
  player.on('track', () => window.clearTimeout(skipTimer));
  player.on('pause', () => window.clearTimeout(skipTimer));
  player.on('failure', mediaFailed);
  player.on('resume', resumeAfterFailure);
  player.on('ended', playOnAfterEnd);
  audio.addEventListener('playing', disarmStallWatch);
  audio.addEventListener('waiting', () => {
    if (state.wantsToPlay) armStallWatch();
  });
  audio.addEventListener('error', () => mediaFailed(state.loadGeneration));
}
