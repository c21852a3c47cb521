// Which track plays, and whether: loading, playing, pausing, skipping and
// seeking. The feature modules follow through the player's events.
import { knownDuration } from './duration.js';

const RESTART_AFTER_SECONDS = 4;

export function createTransport(player) {
  const { audio, tracks, state, shell, el } = player;

  function loadTrack(index, autoplay = false, { reload = false } = {}) {
    if (!tracks.length) return;
    const previous = state.currentIndex;
    state.currentIndex = (index + tracks.length) % tracks.length;
    const track = tracks[state.currentIndex];
    // A track already loaded keeps its place.
    if (reload || !audio.src.includes(track.src)) {
      state.loadGeneration += 1;
      audio.src = track.src;
      audio.load();
    }
    state.loaded = true;
    player.emit('track', state.currentIndex, previous);
    if (autoplay) play();
  }

  function showPlaying(playing) {
    shell.classList.toggle('is-playing', playing);
    if (el.playBtn) el.playBtn.setAttribute('aria-label', playing ? 'Pause' : 'Play');
    player.emit('playstate', playing);
  }

  async function play() {
    try {
      // Browsers leave play() pending forever on an element with no source.
      if (!audio.src) throw new Error('there is no track to play');
      state.wantsToPlay = true;
      const generation = state.loadGeneration;
      const graphStarting = player.graph.start();
      if (graphStarting) {
        await graphStarting;
        // Paused, or another track asked for, while the graph started.
        if (!state.wantsToPlay || generation !== state.loadGeneration) return;
      }
      player.emit('play');
      await audio.play();
      if (generation !== state.loadGeneration && audio.paused) return;
      showPlaying(true);
    } catch (error) {
      if (error && error.name === 'AbortError') return; // a newer load replaced this one
      // Media that cannot be decoded fail; a refusal by the autoplay
      // policy, or no source at all, only leaves the paused look.
      if (error && error.name === 'NotSupportedError') {
        player.emit('failure', state.loadGeneration);
        return;
      }
      state.wantsToPlay = false;
      showPlaying(false);
      console.warn('Playback was blocked or failed:', error);
    }
  }

  function pause() {
    state.wantsToPlay = false;
    audio.pause();
    showPlaying(false);
    player.emit('pause');
  }

  function togglePlay() {
    if (!audio.paused || state.wantsToPlay) {
      pause();
      return;
    }
    if (player.emit('resume')) return;
    play();
  }

  function randomOtherIndex() {
    let next = state.currentIndex;
    while (tracks.length > 1 && next === state.currentIndex) next = Math.floor(Math.random() * tracks.length);
    return next;
  }

  function next() {
    loadTrack(state.shuffle ? randomOtherIndex() : state.currentIndex + 1, true);
  }

  function previous() {
    // Past the first seconds, previous restarts the track instead.
    if (audio.currentTime > RESTART_AFTER_SECONDS) {
      audio.currentTime = 0;
      return;
    }
    loadTrack(state.currentIndex - 1, true);
  }

  // Answers whether it moved: a track whose length is not known yet stays
  // where it is, as a seek past its unknown end would end it.
  function seekTo(seconds) {
    const duration = knownDuration(audio);
    if (!Number.isFinite(seconds) || duration === null) return false;
    const to = Math.min(duration, Math.max(0, seconds));
    audio.currentTime = to;
    player.emit('seek', to);
    return true;
  }

  function seekBy(seconds) {
    return seekTo((audio.currentTime || 0) + seconds);
  }

  if (el.playBtn) el.playBtn.addEventListener('click', () => player.commands.togglePlay());
  if (el.nextBtn) el.nextBtn.addEventListener('click', () => player.commands.next());
  if (el.prevBtn) el.prevBtn.addEventListener('click', () => player.commands.previous());

  audio.addEventListener('timeupdate', () => {
    if (!state.isSeeking) player.emit('time', player.graph.heardTime());
  });
  audio.addEventListener('ended', () => {
    if (state.loop) {
      audio.currentTime = 0;
      play();
      return;
    }
    if (!player.emit('ended')) next();
  });

  Object.assign(player.commands, { togglePlay, next, previous, pause, seekTo, seekBy });
  return { loadTrack, play, pause, showPlaying, togglePlay, next, previous, seekTo, seekBy };
}
