// The visitor's place (track, time, playing, volume, switches) is kept in
// local storage and found again on the next page or visit.
import { whenDurationKnown } from '../core/duration.js';
import { isFraction } from '../core/slider.js';

const PLACE_VERSION = 1;
const SAVE_INTERVAL_MS = 500;
// The events after which the place is saved, and whether at once.
const SAVE_AFTER = { track: false, time: false, seek: false, change: false, pause: true };

// The same playlist finds the same place on every page of the site,
// whatever the element id: the key is a hash of its track addresses.
export function playlistKey(tracks) {
  // FNV-1a over the addresses joined by line feeds, without building the
  // joined text; the hash stays a 32-bit integer until it is written.
  let hash = 0x811c9dc5 | 0;
  for (let index = 0; index < tracks.length; index += 1) {
    if (index > 0) hash = Math.imul(hash ^ 10, 0x01000193);
    const text = tracks[index].src || '';
    for (let i = 0; i < text.length; i += 1) hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193);
  }
  hash >>>= 0;
  return `tunedock:${tracks.length}:${hash.toString(16)}`;
}

// Private modes and blocked cookies throw on any use of storage.
function readPlace(key) {
  try {
    const text = window.localStorage.getItem(key);
    if (!text) return null;
    const place = JSON.parse(text);
    return place && typeof place === 'object' ? place : null;
  } catch {
    return null;
  }
}

function writePlace(key, place) {
  try {
    window.localStorage.setItem(key, JSON.stringify(place));
  } catch {
    // storage refused: the place is simply not kept
  }
}

function findPlaceIndex(tracks, place) {
  if (typeof place.src === 'string') {
    const bySrc = tracks.findIndex((track) => track.src === place.src);
    if (bySrc >= 0) return bySrc;
  }
  return Number.isInteger(place.index) && place.index >= 0 && place.index < tracks.length ? place.index : 0;
}

export function installRememberedPlace(player) {
  const { audio, tracks, state } = player;
  const remembers = player.shell.getAttribute('data-remember') !== '0';
  const placeKey = remembers && tracks.length ? playlistKey(tracks) : null;
  let saveTimer = null;
  let lastSaved = 0;
  let started = false; // nothing is stored before the remembered place is read

  function currentPlace() {
    return {
      version: PLACE_VERSION,
      src: tracks[state.currentIndex] ? tracks[state.currentIndex].src : '',
      index: state.currentIndex,
      time: audio.currentTime || 0,
      playing: state.wantsToPlay,
      volume: player.el.volume ? Number(player.el.volume.value) : audio.volume,
      muted: audio.muted,
      shuffle: state.shuffle,
      loop: state.loop,
    };
  }

  // Writes are gathered: at most one every SAVE_INTERVAL_MS.
  function scheduleSave(now = false) {
    if (!placeKey || !started) return;
    window.clearTimeout(saveTimer);
    const wait = now ? 0 : Math.max(0, lastSaved + SAVE_INTERVAL_MS - Date.now());
    saveTimer = window.setTimeout(() => {
      lastSaved = Date.now();
      writePlace(placeKey, currentPlace());
    }, wait);
  }

  function saveAtOnce() {
    if (!placeKey || !started) return;
    window.clearTimeout(saveTimer);
    writePlace(placeKey, currentPlace());
  }

  function goTo(time, end) {
    audio.currentTime = Math.min(time, end);
    player.showPosition(audio.currentTime);
  }

  // Without a place the core loads the first track.
  function restorePlace() {
    const place = placeKey ? readPlace(placeKey) : null;
    if (!place) return;
    if (isFraction(place.volume)) player.volume.set(place.volume);
    audio.muted = place.muted === true;
    player.setSwitch('shuffle', place.shuffle === true);
    player.setSwitch('loop', place.loop === true);
    player.volume.show();
    player.loadTrack(findPlaceIndex(tracks, place), false);
    const time = Number(place.time);
    if (Number.isFinite(time) && time > 0) whenDurationKnown(player, (end) => goTo(time, end));
    // Resume where the browser allows it; a refusal leaves it paused there.
    if (place.playing === true) player.play();
  }

  for (const [event, now] of Object.entries(SAVE_AFTER)) player.on(event, () => scheduleSave(now));
  player.on('start', restorePlace);
  player.on('started', () => {
    started = true;
  });
  window.addEventListener('pagehide', saveAtOnce);
}
