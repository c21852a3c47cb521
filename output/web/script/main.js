// The player script's one global, window.tunedock(selector), wires the
// published player whose shell the selector finds: the core (elements,
// tracks, state, audio graph, transport), then each feature module.
import { createPlayer } from './core/player.js';
import { installEqualiser } from './features/equaliser.js';
import { installFailedMedia } from './features/failed_media.js';
import { installKeyboard } from './features/keyboard.js';
import { installLoudness } from './features/loudness.js';
import { installMediaSession } from './features/media_session.js';
import { installNotices } from './features/notices.js';
import { installNowPlaying } from './features/now_playing.js';
import { installPagePadding } from './features/page_padding.js';
import { installPlaylist } from './features/playlist/playlist.js';
import { installRememberedPlace } from './features/remembered_place.js';
import { installSwitches } from './features/switches.js';
import { installTimeline } from './features/timeline.js';
import { installTrackLengths } from './features/track_lengths.js';
import { installVolume } from './features/volume.js';
import { installWaveform } from './features/waveform.js';

// In install order: a module may use what the ones before it added to the
// player, and their start-up runs in this order too (the remembered place
// last, as it sets what the others show).
const FEATURES = [
  installNotices,
  installNowPlaying,
  installTimeline,
  installWaveform,
  installVolume,
  installLoudness,
  installSwitches,
  installTrackLengths,
  installPlaylist,
  installEqualiser,
  installFailedMedia,
  installMediaSession,
  installKeyboard,
  installPagePadding,
  installRememberedPlace,
];

window.tunedock = function tunedock(selector) {
  const shell = document.querySelector(selector);
  if (!shell) return;
  const player = createPlayer(shell);
  if (!player) return;
  for (const install of FEATURES) install(player);
  player.start();
};
