// The player script's one global, window.tunedock(selector), wires the
// published player whose shell the selector finds: the core (elements,
// tracks, state, audio graph, transport), then each feature module.
import { createPlayer } from './core/player.js';
import { installEqualiser } from './features/equaliser.js';
import { installFailedMedia } from './features/failed_media.js';
import { installFullText } from './features/full_text.js';
import { installKeyboard } from './features/keyboard.js';
import { installLoudness } from './features/loudness.js';
import { installMediaSession } from './features/media_session.js';
import { installMoreControls } from './features/more_controls.js';
import { installNotices } from './features/notices.js';
import { installNowPlaying } from './features/now_playing.js';
import { installPagePadding } from './features/page_padding.js';
import { installPageSwap } from './features/page_swap/page_swap.js';
import { installPlaylist } from './features/playlist/playlist.js';
import { installRememberedPlace } from './features/remembered_place.js';
import { installSoundOutput } from './features/sound_output.js';
import { installSwitches } from './features/switches.js';
import { installTimeline } from './features/timeline.js';
import { installTrackLengths } from './features/track_lengths.js';
import { installVolume } from './features/volume.js';
import { installWaveform } from './features/waveform.js';

// In install order: a module may use what the ones before it added to the
// player, and their start-up runs in this order too (the remembered place
// late, as it sets what the others show; the page swap last, once the
// player is whole).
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
  installMoreControls,
  installFullText,
  installEqualiser,
  installFailedMedia,
  installSoundOutput,
  installMediaSession,
  installKeyboard,
  installPagePadding,
  installRememberedPlace,
  installPageSwap,
];

// A page swapped in runs its start-up call again for the player that kept
// playing: a shell is wired once.
const wiredShells = new WeakSet();

window.tunedock = function tunedock(selector) {
  const shell = document.querySelector(selector);
  if (!shell || wiredShells.has(shell)) return;
  wiredShells.add(shell);
  const player = createPlayer(shell);
  if (!player) return;
  for (const install of FEATURES) install(player);
  player.start();
};
