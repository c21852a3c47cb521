// The seek bar and the played and total times beside it. The length shows as
// soon as the browser knows it, which some engines tell only after the
// metadata or not at all, and until then the seek bar cannot move.
import { knownDuration, whenDurationKnown } from '../core/duration.js';
import { showFill } from '../core/slider.js';

export function formatTime(seconds) {
  if (!Number.isFinite(seconds) || seconds < 0) return '0:00';
  const minutes = Math.floor(seconds / 60);
  const rest = Math.floor(seconds % 60);
  return `${minutes}:${String(rest).padStart(2, '0')}`;
}

export function installTimeline(player) {
  const { audio, state } = player;
  const { seek, currentTime, duration } = player.el;

  function showTimes(seconds) {
    if (currentTime) currentTime.textContent = formatTime(seconds);
    if (!seek) return;
    seek.setAttribute('aria-valuetext', `${formatTime(seconds)} of ${formatTime(knownDuration(audio) || 0)}`);
    showFill(seek);
  }

  function showPosition(seconds) {
    if (seek) seek.value = seconds;
    showTimes(seconds);
  }

  function showDuration() {
    const length = knownDuration(audio) || 0;
    if (duration) duration.textContent = formatTime(length);
    if (seek) seek.max = length;
  }

  player.on('track', () => {
    showDuration();
    showPosition(0);
    whenDurationKnown(player, showDuration);
  });
  player.on('time', showPosition);
  player.on('seek', showPosition);
  for (const name of ['loadedmetadata', 'durationchange']) {
    audio.addEventListener(name, () => {
      showDuration();
      if (!state.isSeeking) showPosition(player.graph.heardTime());
    });
  }

  if (seek) {
    seek.addEventListener('input', () => {
      state.isSeeking = true;
      showTimes(Number(seek.value));
    });
    seek.addEventListener('change', () => {
      state.isSeeking = false;
      if (!player.seekTo(Number(seek.value))) showPosition(player.graph.heardTime());
    });
  }
  player.showPosition = showPosition;
}
