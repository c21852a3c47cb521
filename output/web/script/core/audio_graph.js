// The audio element's sound through Web Audio, in named stages:
//   source (the element) -> level (a gain, 1 unless a module sets it)
//   -> analyser (the equaliser reads it) -> output (the speakers).
// The element is routed into the graph once the context runs, before it
// first plays; where the context cannot start in time, the music plays
// directly and the stages stay null.
const AudioContextClass = window.AudioContext || window.webkitAudioContext;
const ANALYSER_SIZE = 64;
const START_WAIT_MS = 1500;

// Routing a media element through Web Audio silences it when its media
// comes from another origin without CORS permission, or when the page was
// opened from disk. The graph is only used when every track is safe.
function isSameOriginAddress(address) {
  try {
    const url = new URL(address, document.baseURI);
    if (url.protocol === 'data:' || url.protocol === 'blob:') return true;
    return url.origin === window.location.origin;
  } catch {
    return false;
  }
}

// The engines whose element, once routed through Web Audio, goes unheard for
// its first second or more while its clock runs on (WebKitGTK 2.50 cut the
// first 1.5 s so), named by the vendor they report: each engine of WebKit
// names the same. Played directly they are heard from the first sample, and
// the equaliser keeps the stylesheet's bounce.
const VENDORS_WITHOUT_GRAPH = ['Apple Computer, Inc.'];

function canRouteThroughWebAudio(tracks) {
  if (!AudioContextClass) return false;
  if (VENDORS_WITHOUT_GRAPH.includes(navigator.vendor)) return false;
  if (window.location.protocol === 'file:') return false;
  return tracks.every((track) => isSameOriginAddress(track.src));
}

function connectStages(context, audio) {
  const source = context.createMediaElementSource(audio);
  const level = context.createGain();
  const analyser = context.createAnalyser();
  analyser.fftSize = ANALYSER_SIZE;
  source.connect(level);
  level.connect(analyser);
  analyser.connect(context.destination);
  return { source, level, analyser, output: context.destination };
}

// Whether the context runs within the time given.
function runsWithin(context, milliseconds) {
  if (context.state === 'running') return Promise.resolve(true);
  return new Promise((resolve) => {
    const timer = window.setTimeout(() => resolve(context.state === 'running'), milliseconds);
    const settle = () => {
      if (context.state !== 'running') return;
      window.clearTimeout(timer);
      resolve(true);
    };
    context.addEventListener('statechange', settle);
    context.resume().then(settle, () => {});
  });
}

// A context made before the visitor ever touched the page stays suspended
// (a remembered place resuming on its own): the graph waits for a play of
// theirs. Where the browser cannot tell, it is tried.
const visitorHasActed = () => !navigator.userActivation || navigator.userActivation.hasBeenActive;

export function createAudioGraph(player) {
  const { audio, tracks } = player;
  let usable = null; // decided at the first play
  let context = null;
  let stages = null;
  let starting = null; // the first start, while it waits for the context

  async function build() {
    try {
      context = new AudioContextClass();
    } catch {
      usable = false;
      return;
    }
    if (!(await runsWithin(context, START_WAIT_MS))) {
      usable = false;
      context.close().catch(() => {});
      return;
    }
    try {
      stages = connectStages(context, audio);
    } catch {
      usable = false;
      return;
    }
    player.emit('graph', stages);
  }

  // Called at each play, before the element plays. The first builds the
  // graph and waits until its context runs, so the element's sound passes
  // the graph from its first sample instead of being cut over mid-play;
  // where the context does not run in time, the music plays without it.
  // Answers a promise while there is something to wait for, else null.
  function start() {
    if (usable === null) usable = canRouteThroughWebAudio(tracks);
    if (!usable) return null;
    if (stages) {
      if (context.state === 'suspended') context.resume().catch(() => {});
      return null;
    }
    if (!starting && !visitorHasActed()) return null;
    if (!starting) starting = build();
    return starting;
  }

  // What the visitor hears lags the element's clock by the graph's latency.
  function heardTime() {
    const time = audio.currentTime || 0;
    if (!stages) return time;
    const latency = (context.outputLatency || 0) + (context.baseLatency || 0);
    return Math.max(0, time - (audio.paused ? 0 : latency));
  }

  return {
    start,
    heardTime,
    // A stage by name, or null while the sound does not pass the graph.
    stage: (name) => (stages ? stages[name] : null),
  };
}
