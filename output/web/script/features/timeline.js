// The seek bar and the played and total times beside it.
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
    seek.setAttribute('aria-valuetext', `${formatTime(seconds)} of ${formatTime(audio.duration)}`);
    showFill(seek);
  }

  function showPosition(seconds) {
    if (seek) seek.value = seconds;
    showTimes(seconds);
  }

  player.on('track', () => {
    if (seek) seek.value = 0;
    if (duration) duration.textContent = formatTime(audio.duration);
    showTimes(0);
  });
  player.on('time', showPosition);
  player.on('seek', showPosition);
  audio.addEventListener('loadedmetadata', () => {
    if (duration) duration.textContent = formatTime(audio.duration);
    if (seek) seek.max = audio.duration || 100;
    showTimes(player.graph.heardTime());
  });

  if (seek) {
    seek.addEventListener('input', () => {
      state.isSeeking = true;
      showTimes(Number(seek.value));
    });
    seek.addEventListener('change', () => {
      state.isSeeking = false;
      player.seekTo(Number(seek.value));
    });
  }
  player.showPosition = showPosition;
}
