// The volume slider and the mute button.
import { isFraction, showFill } from '../core/slider.js';

const DEFAULT_VOLUME = 0.8;

export function installVolume(player) {
  const { audio } = player;
  const { volume, volumeIcon } = player.el;

  function showVolume() {
    const silent = audio.muted || audio.volume === 0;
    if (volumeIcon) {
      volumeIcon.classList.toggle('is-muted', silent);
      volumeIcon.setAttribute('aria-pressed', String(silent));
    }
    if (!volume) return;
    volume.setAttribute('aria-valuetext', `${Math.round(Number(volume.value) * 100)} %`);
    showFill(volume);
  }

  function setVolume(value) {
    audio.volume = value;
    if (volume) volume.value = value;
  }

  function toggleMute() {
    const silent = audio.muted || audio.volume === 0;
    audio.muted = !silent;
    setVolume(silent ? DEFAULT_VOLUME : 0);
    showVolume();
    player.emit('change');
  }

  if (volume) {
    volume.addEventListener('input', () => {
      audio.volume = Number(volume.value);
      // Moving the slider up after a mute brings the sound back.
      if (audio.muted && audio.volume > 0) audio.muted = false;
      showVolume();
      player.emit('change');
    });
  }
  if (volumeIcon) volumeIcon.addEventListener('click', toggleMute);

  // The markup's slider holds the starting volume.
  player.on('start', () => {
    const startVolume = volume ? Number(volume.value) : DEFAULT_VOLUME;
    audio.volume = isFraction(startVolume) ? startVolume : DEFAULT_VOLUME;
    showVolume();
  });
  player.commands.toggleMute = toggleMute;
  player.volume = { set: setVolume, show: showVolume };
}
