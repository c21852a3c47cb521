// The equaliser's bars follow the sound where the analyser hears it; elsewhere
// (or with reduced motion) they keep the stylesheet's animation.
const FLOOR_PERCENT = 16;

function prefersReducedMotion() {
  try {
    return window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  } catch {
    return false;
  }
}

export function installEqualiser(player) {
  const { audio, state } = player;
  const { eq, eqBars } = player.el;
  let frame = null;
  let levels = null;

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

  function update() {
    frame = requestAnimationFrame(update);
    if (prefersReducedMotion()) {
      if (eq && eq.classList.contains('is-live')) {
        eq.classList.remove('is-live');
        eqBars.forEach((bar) => bar.removeAttribute('style'));
      }
      return;
    }
    if (eq) eq.classList.add('is-live');
    showLevels(player.graph.stage('analyser'));
  }

  function start() {
    if (!player.graph.stage('analyser') || frame !== null) return;
    if (eq) eq.classList.add('is-live');
    frame = requestAnimationFrame(update);
  }

  function stop() {
    if (frame !== null) cancelAnimationFrame(frame);
    frame = null;
  }

  player.on('playstate', (playing) => (playing ? start() : stop()));
  player.on('graph', () => {
    if (state.wantsToPlay && !audio.paused) start();
  });
}
