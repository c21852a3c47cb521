// The seek slider's track as the current track's waveform. The page names
// each analysed track's peaks file after its address (the shell's
// data-peaks); the file is fetched when its track becomes the current one,
// checked, and drawn once per track and per size, at device pixels: bars in
// the range-track colour, and over them the same bars in the accent, clipped
// to the played share, so progress only moves the clip. The slider stays on
// top, the same "Seek" for keys and screen readers; without peaks (none
// named, none fetched, a file that is not one) it is the plain slider.
const HEADER_BYTES = 8;
const PEAK_COUNT = 1024;
const FILE_BYTES = HEADER_BYTES + PEAK_COUNT;
const VERSION = 1;
const FLOOR_DB = 48;
const BAR_CSS_PX = 2;
const GAP_CSS_PX = 1;

// The peaks of a peaks file's bytes, or null for anything else.
export function readPeaks(buffer) {
  if (!(buffer instanceof ArrayBuffer) || buffer.byteLength !== FILE_BYTES) return null;
  const bytes = new Uint8Array(buffer);
  const magic = String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]);
  const count = bytes[6] | (bytes[7] << 8);
  if (magic !== 'TDPK' || bytes[4] !== VERSION || bytes[5] !== FLOOR_DB || count !== PEAK_COUNT) return null;
  return bytes.subarray(HEADER_BYTES);
}

// After the next frame is shown: the first frame of a page never waits for it.
const afterNextFrame = () => new Promise((resolve) => requestAnimationFrame(() => window.setTimeout(resolve, 0)));

async function fetchPeaks(address) {
  try {
    await afterNextFrame();
    const response = await fetch(address);
    return response.ok ? readPeaks(await response.arrayBuffer()) : null;
  } catch {
    return null;
  }
}

// The loudest peak of each bar's share of the track.
function barHeights(peaks, bars) {
  const heights = new Float32Array(bars);
  for (let bar = 0; bar < bars; bar += 1) {
    const from = Math.floor((bar * peaks.length) / bars);
    const to = Math.max(from + 1, Math.floor(((bar + 1) * peaks.length) / bars));
    let loudest = 0;
    for (let i = from; i < to; i += 1) loudest = Math.max(loudest, peaks[i]);
    heights[bar] = loudest / 255;
  }
  return heights;
}

function drawBars(canvas, heights, color, bar, step) {
  const context = canvas.getContext('2d');
  if (!context) return;
  context.clearRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = color;
  heights.forEach((share, i) => {
    const height = Math.max(1, Math.round(share * canvas.height));
    context.fillRect(i * step, Math.floor((canvas.height - height) / 2), bar, height);
  });
}

function createWave(timeline, seek) {
  const box = document.createElement('div');
  box.className = 'waveform';
  box.setAttribute('aria-hidden', 'true');
  const base = document.createElement('canvas');
  base.className = 'waveform-base';
  const played = document.createElement('canvas');
  played.className = 'waveform-played';
  box.append(base, played);
  timeline.insertBefore(box, seek);
  return { box, base, played };
}

export function installWaveform(player) {
  const { shell, tracks, audio } = player;
  const { seek } = player.el;
  const suffix = shell.getAttribute('data-peaks');
  if (!suffix || !seek || !seek.parentElement || typeof window.fetch !== 'function') return;
  const timeline = seek.parentElement;
  const heard = new Map(); // peaks address -> its peaks (null when there are none), as a promise
  let wave = null;
  let peaks = null; // the current track's
  let generation = 0; // tells a late answer for an earlier track from the current one

  // Device pixels of the box's size; the bars drawn once for it.
  function draw() {
    if (!wave || !peaks) return;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(wave.box.clientWidth * ratio);
    const height = Math.round(wave.box.clientHeight * ratio);
    if (width < 1 || height < 1) return;
    const bar = Math.max(1, Math.round(BAR_CSS_PX * ratio));
    const step = bar + Math.max(1, Math.round(GAP_CSS_PX * ratio));
    const heights = barHeights(peaks, Math.max(1, Math.floor((width + step - bar) / step)));
    const colors = getComputedStyle(shell);
    for (const [canvas, color] of [
      [wave.base, colors.getPropertyValue('--track')],
      [wave.played, colors.getPropertyValue('--accent')],
    ]) {
      canvas.width = width;
      canvas.height = height;
      drawBars(canvas, heights, color.trim() || 'currentColor', bar, step);
    }
  }

  function showProgress() {
    if (!wave) return;
    const max = Number(seek.max) || 0;
    const share = max > 0 ? Math.min(1, Math.max(0, Number(seek.value) / max)) : 0;
    wave.box.style.setProperty('--played', `${(share * 100).toFixed(2)}%`);
  }

  function show(trackPeaks) {
    peaks = trackPeaks;
    timeline.classList.toggle('has-waveform', Boolean(peaks));
    if (!peaks) return;
    if (!wave) {
      wave = createWave(timeline, seek);
      if (window.ResizeObserver) new ResizeObserver(draw).observe(wave.box);
    }
    draw();
    showProgress();
  }

  // Only an analysed track has a peaks file, and only the current one is asked for.
  async function load(index) {
    generation += 1;
    const asked = generation;
    const track = tracks[index];
    show(null);
    if (!track || !track.span.hasAttribute('data-d')) return;
    const address = track.src + suffix;
    if (!heard.has(address)) heard.set(address, fetchPeaks(address));
    const trackPeaks = await heard.get(address);
    if (asked === generation) show(trackPeaks);
  }

  player.on('track', load);
  player.on('time', showProgress);
  player.on('seek', showProgress);
  seek.addEventListener('input', showProgress);
  audio.addEventListener('loadedmetadata', showProgress);
}
