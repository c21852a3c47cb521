// The equaliser moves only while the music plays: its bars follow the sound
// where the analyser hears it, and elsewhere (or with reduced motion) keep
// the stylesheet's bounce. Whatever stops the music (pause, a failure, the
// end, a seek past the end) lays them to rest on the floor.
const FLOOR_PERCENT = 16;
// The element's events after which it may have started or stopped.
const AUDIO_EVENTS = ['playing', 'pause', 'ended', 'emptied', 'error'];

function prefersReducedMotion() {
  try {
    return window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  } catch {
    return false;
  }
}

export function installEqualiser(player) {
  const { audio, shell } = player;
  const { eq, eqBars } = player.el;
  let frame = null;
  let levels = null;

  const isPlaying = () => shell.classList.contains('is-playing') && !audio.paused && !audio.ended;

  function showLevels(analyser) {
    if (!levels) levels = new Uint8Array(analyser.frequencyBinCount);
    analyser.getByteFrequencyData(levels);
    eqBars.forEach((bar, i) => {
      const value = levels[i * 2] || 0;
      const height = Math.max(FLOOR_PERCENT, (value / 255) * 100);
      bar.style.height = `${height}%`;
      bar.style.opacity = String((height / 100) * 0.5 + 0.5);
    });
  }

  const restBars = () => eqBars.forEach((bar) => bar.removeAttribute('style'));

  function update() {
    frame = requestAnimationFrame(update);
    if (prefersReducedMotion()) {
      if (eq && eq.classList.contains('is-live')) {
        eq.classList.remove('is-live');
        restBars();
      }
      return;
    }
    if (eq) eq.classList.add('is-live');
    showLevels(player.graph.stage('analyser'));
  }

  function startLive() {
    if (!player.graph.stage('analyser') || frame !== null) return;
    if (eq) eq.classList.add('is-live');
    frame = requestAnimationFrame(update);
  }

  function stopLive() {
    if (frame !== null) cancelAnimationFrame(frame);
    frame = null;
    restBars();
  }

  function follow() {
    const moving = isPlaying();
    if (eq) eq.classList.toggle('is-moving', moving);
    if (moving) startLive();
    else stopLive();
  }

  player.on('playstate', follow);
  player.on('graph', follow);
  for (const name of AUDIO_EVENTS) audio.addEventListener(name, follow);
}
