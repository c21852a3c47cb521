// The audio element's sound through Web Audio, in named stages:
//   source (the element) -> level (a gain, 1 unless a module sets it)
//   -> analyser (the equaliser reads it) -> output (the speakers).
// The element is routed into the graph only once the context runs, so
// playing never waits for it: where it cannot start, the music plays on
// directly and the stages stay null.
const AudioContextClass = window.AudioContext || window.webkitAudioContext;
const ANALYSER_SIZE = 64;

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

function canRouteThroughWebAudio(tracks) {
  if (!AudioContextClass) return false;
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

export function createAudioGraph(player) {
  const { audio, tracks } = player;
  let usable = null; // decided at the first play
  let context = null;
  let stages = null;

  function connectWhenRunning() {
    if (stages || context.state !== 'running') return;
    try {
      stages = connectStages(context, audio);
    } catch {
      usable = false;
      return;
    }
    player.emit('graph', stages);
  }

  // Called at each play: the first one builds the graph.
  function start() {
    if (usable === null) usable = canRouteThroughWebAudio(tracks);
    if (!usable) return;
    if (context) {
      if (context.state === 'suspended') context.resume().catch(() => {});
      return;
    }
    try {
      context = new AudioContextClass();
    } catch {
      usable = false;
      return;
    }
    context.addEventListener('statechange', connectWhenRunning);
    if (context.state === 'suspended') context.resume().then(connectWhenRunning, () => {});
    connectWhenRunning();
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
