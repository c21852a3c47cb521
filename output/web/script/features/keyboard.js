// Keys inside the player: K, N, P and M anywhere but in text fields, and the
// usual slider keys on the seek bar.
import { knownDuration } from '../core/duration.js';

const SEEK_STEP_SECONDS = 5;
const PLAYER_KEYS = { k: 'togglePlay', n: 'next', p: 'previous', m: 'toggleMute' };
const NOT_TEXT_INPUTS = ['range', 'button', 'checkbox', 'radio', 'submit', 'reset'];

// Keys typed into fields are the visitor's text, never player commands.
function isTextField(element) {
  if (!element) return false;
  if (element.isContentEditable) return true;
  if (element.tagName === 'TEXTAREA' || element.tagName === 'SELECT') return true;
  if (element.tagName !== 'INPUT') return false;
  return !NOT_TEXT_INPUTS.includes(element.type);
}

export function installKeyboard(player) {
  const { audio, commands } = player;
  const { seek } = player.el;

  // The moves of the seek bar's keys, in seconds; Home and End go to the ends.
  function seekMoves() {
    const page = (knownDuration(audio) || 0) / 10;
    return {
      ArrowLeft: -SEEK_STEP_SECONDS,
      ArrowDown: -SEEK_STEP_SECONDS,
      ArrowRight: SEEK_STEP_SECONDS,
      ArrowUp: SEEK_STEP_SECONDS,
      PageDown: -page,
      PageUp: page,
    };
  }

  function onSeekKey(event) {
    const moves = seekMoves();
    if (event.key === 'Home') commands.seekTo(0);
    else if (event.key === 'End') commands.seekTo(knownDuration(audio) || 0);
    else if (event.key in moves) commands.seekBy(moves[event.key]);
    else if (event.key === ' ') commands.togglePlay();
    else return;
    event.preventDefault();
  }

  function onPlayerKey(event) {
    if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
    if (isTextField(event.target)) return;
    if (event.target === seek) {
      onSeekKey(event);
      if (event.defaultPrevented) return;
    }
    const command = commands[PLAYER_KEYS[event.key.toLowerCase()]];
    if (!command) return;
    event.preventDefault();
    command();
  }

  player.shell.addEventListener('keydown', onPlayerKey);
}
