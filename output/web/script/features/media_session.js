// The system's media controls (Media Session): the player that played last
// owns them, shows its track there and answers their actions.
import { knownDuration } from '../core/duration.js';

const SESSION_SEEK_SECONDS = 10;
const IMAGE_TYPES = {
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  png: 'image/png',
  gif: 'image/gif',
  webp: 'image/webp',
  svg: 'image/svg+xml',
  avif: 'image/avif',
};

const mediaSession = navigator.mediaSession || null;
let sessionOwner = null;

function absoluteAddress(address) {
  try {
    return new URL(address, document.baseURI).href;
  } catch {
    return '';
  }
}

function imageType(address) {
  const match = /\.([a-z0-9]+)(?:[?#].*)?$/i.exec(address || '');
  return match ? IMAGE_TYPES[match[1].toLowerCase()] || '' : '';
}

function artworkOf(track) {
  const address = track.cover ? absoluteAddress(track.cover) : '';
  if (!address) return [];
  const type = imageType(address);
  return [type ? { src: address, type } : { src: address }];
}

function setSessionHandler(action, handler) {
  try {
    mediaSession.setActionHandler(action, handler);
  } catch {
    // this browser does not know the action
  }
}

export function installMediaSession(player) {
  const { audio, shell, commands } = player;
  const isOwner = () => mediaSession !== null && sessionOwner === shell;

  function showSession() {
    const track = player.tracks[player.state.currentIndex];
    if (!track || !window.MediaMetadata) return;
    try {
      mediaSession.metadata = new window.MediaMetadata({
        title: track.title || '',
        artist: track.artist || '',
        artwork: artworkOf(track),
      });
    } catch {
      // metadata refused: the session shows the page instead
    }
  }

  function showSessionState() {
    if (!isOwner()) return;
    try {
      mediaSession.playbackState = audio.paused ? 'paused' : 'playing';
      const duration = knownDuration(audio);
      if (mediaSession.setPositionState && duration !== null) {
        mediaSession.setPositionState({
          duration,
          playbackRate: audio.playbackRate || 1,
          position: Math.min(duration, Math.max(0, audio.currentTime || 0)),
        });
      }
    } catch {
      // an engine without position state
    }
  }

  const offset = (details) => (details && details.seekOffset) || SESSION_SEEK_SECONDS;
  const handlers = {
    play: () => {
      if (audio.paused) commands.togglePlay();
    },
    pause: () => commands.pause(),
    stop: () => {
      commands.pause();
      commands.seekTo(0);
    },
    previoustrack: () => commands.previous(),
    nexttrack: () => commands.next(),
    seekbackward: (details) => commands.seekBy(-offset(details)),
    seekforward: (details) => commands.seekBy(offset(details)),
    seekto: (details) => {
      if (details) commands.seekTo(details.seekTime);
    },
  };

  function takeSession() {
    if (!mediaSession) return;
    sessionOwner = shell;
    showSession();
    Object.entries(handlers).forEach(([action, handler]) => setSessionHandler(action, handler));
    showSessionState();
  }

  player.on('track', () => {
    if (isOwner()) showSession();
  });
  player.on('playstate', (playing) => {
    if (playing) takeSession();
  });
  player.on('seek', showSessionState);
  for (const event of ['durationchange', 'playing', 'pause']) audio.addEventListener(event, showSessionState);
}
