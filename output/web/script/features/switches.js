// The shuffle and loop switches: state the transport reads.
const SWITCH_BUTTONS = { shuffle: 'shuffleBtn', loop: 'loopBtn' };

export function installSwitches(player) {
  function setSwitch(name, on) {
    player.state[name] = on;
    const button = player.el[SWITCH_BUTTONS[name]];
    if (!button) return;
    button.classList.toggle('is-on', on);
    button.setAttribute('aria-pressed', String(on));
  }

  for (const [name, id] of Object.entries(SWITCH_BUTTONS)) {
    const button = player.el[id];
    if (!button) continue;
    button.addEventListener('click', () => {
      setSwitch(name, !player.state[name]);
      player.emit('change');
    });
  }
  player.setSwitch = setSwitch;
}
