// A failure of the sound output rather than of the track, such as Firefox's
// on a machine without a sound server: the element reports a media error
// naming its audio sink. The player says so once, stops in the paused look
// and marks no track as failed; Play tries again from the same place.
const SINK_ERROR_MARKERS = ['OnMediaSinkAudioError'];

const isSoundOutputError = (error) =>
  Boolean(error && typeof error.message === 'string') &&
  SINK_ERROR_MARKERS.some((marker) => error.message.includes(marker));

export function installSoundOutput(player) {
  const { audio, state } = player;
  let stoppedAt = null; // the place to play on from, while stopped by the output

  function onMediaError(error) {
    if (!isSoundOutputError(error)) return false;
    if (stoppedAt === null) {
      stoppedAt = audio.currentTime || 0;
      // Firefox's element plays on in silence to the end, and would move on.
      state.wantsToPlay = false;
      audio.pause();
      player.showPlaying(false);
      player.showNotice('No sound output', { lasting: true });
    }
    return true;
  }

  // The element is spent after such an error: Play loads the track afresh.
  function resumeAfterOutputFailure() {
    if (stoppedAt === null) return false;
    const place = stoppedAt;
    stoppedAt = null;
    player.loadTrack(state.currentIndex, true, { reload: true });
    if (place > 0) audio.addEventListener('loadedmetadata', () => player.seekTo(place), { once: true });
    return true;
  }

  player.on('mediaerror', onMediaError);
  player.on('resume', resumeAfterOutputFailure);
  player.on('track', () => {
    stoppedAt = null;
  });
}
