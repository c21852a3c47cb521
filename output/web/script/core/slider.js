// What the range inputs (seek bar, volume) share.

// The played or set share of a slider, drawn by the stylesheet from --fill.
export function showFill(slider) {
  const max = Number(slider.max) || 1;
  const min = Number(slider.min) || 0;
  const share = ((Number(slider.value) - min) / (max - min)) * 100;
  slider.style.setProperty('--fill', `${Math.min(100, Math.max(0, share))}%`);
}

export const isFraction = (value) => typeof value === 'number' && value >= 0 && value <= 1;
