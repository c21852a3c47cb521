// Even loudness: each analysed track carries its gain (data-g, in dB, worked
// out at publish time so that no track is pushed into clipping). Through the
// audio graph it is the level stage's value, ramped at track changes; where
// the sound does not pass the graph (media of another origin, or before it
// runs) only loud tracks are turned down, through the element's volume times
// the visitor's. The volume slider always shows the visitor's own value, and
// the equaliser, after the level stage, follows the levelled sound.
const DOWN_SECONDS = 0.02; // quick, before the next track's sound begins
const UP_SECONDS = 0.06; // once the next track plays, so it is never louder than its gain
// WebKit keeps the element's volume at its sound system's precision (0.8 reads
// back as 0.79999077), and each write fires volumechange: a closer match would
// write it again at every event, without end. A thousandth is not heard.
const VOLUME_TOLERANCE = 0.001;

// The linear gain of a track, 1 without one (or with a broken one).
export function trackGain(track) {
  const text = track && track.span ? track.span.getAttribute('data-g') : null;
  const db = text === null ? NaN : Number(text);
  return Number.isFinite(db) ? 10 ** (db / 20) : 1;
}

export function installLoudness(player) {
  const { audio, tracks } = player;
  const { volume: slider } = player.el;
  let wanted = 1; // the current track's gain
  let level = null; // the graph's level stage, once connected
  let asked = false; // sound was asked for: until then the element keeps the visitor's volume

  const visitorVolume = () => (slider ? Number(slider.value) : 1);

  // Without the graph the element's volume carries the turning down, from
  // the first play (the graph, where it can be, follows a moment later).
  function applyToElement() {
    const expected = visitorVolume() * (level || !asked ? 1 : Math.min(1, wanted));
    if (Math.abs(audio.volume - expected) > VOLUME_TOLERANCE) audio.volume = Math.min(1, Math.max(0, expected));
  }

  function rampTo(value, seconds) {
    const gain = level.gain;
    const now = level.context.currentTime;
    gain.cancelScheduledValues(now);
    gain.setValueAtTime(gain.value, now);
    gain.linearRampToValueAtTime(value, now + seconds);
  }

  function onTrack(index) {
    wanted = trackGain(tracks[index]);
    if (!level) return applyToElement();
    // Down at once; up only when the new track's sound has begun.
    if (wanted < level.gain.value) rampTo(wanted, DOWN_SECONDS);
    else if (!audio.paused && audio.readyState >= 3) rampTo(wanted, UP_SECONDS);
  }

  player.on('track', onTrack);
  player.on('play', () => {
    asked = true;
    applyToElement();
  });
  audio.addEventListener('playing', () => {
    if (level && level.gain.value < wanted) rampTo(wanted, UP_SECONDS);
  });
  // The visitor's changes (slider, mute, a remembered volume) set the element
  // as they always did; the turning down is laid over them again.
  audio.addEventListener('volumechange', applyToElement);
  player.on('graph', (stages) => {
    level = stages.level;
    level.gain.value = wanted;
    applyToElement();
  });
}
