// The playlist's rows. The list is virtual: only the rows in view, plus a
// margin, exist as elements, placed absolutely in a sizer as tall as the
// whole list so that the scrollbar tells its length. Rows leaving the view
// are recycled for the ones coming in.
const ROW_MARGIN = 6;
const ASSUMED_ROW_HEIGHT = 64;
const ASSUMED_VIEW_HEIGHT = 285; // the list's height open, before it was ever seen
const HIDE_AFTER_CLOSE_MS = 350; // the panel's closing transition

// One-line texts keep every row as tall as the measured one.
function oneLine(element) {
  element.style.whiteSpace = 'nowrap';
  element.style.overflow = 'hidden';
  element.style.textOverflow = 'ellipsis';
  return element;
}

function buildRow() {
  const item = document.createElement('div');
  item.setAttribute('role', 'listitem');
  item.style.position = 'absolute';
  item.style.left = '0';
  item.style.right = '0';
  const row = document.createElement('button');
  row.type = 'button';
  row.className = 'track-row';

  // The cover is decorative: the row reads title, artist and genre once.
  const image = document.createElement('img');
  image.loading = 'lazy';
  image.alt = '';
  const text = document.createElement('div');
  text.style.minWidth = '0';
  const title = document.createElement('div');
  title.className = 'mini-title';
  const meta = oneLine(document.createElement('div'));
  meta.className = 'mini-meta';
  text.append(title, meta);
  const chip = document.createElement('span');
  chip.className = 'chip';
  chip.style.whiteSpace = 'nowrap';

  // The length, when known, in a fourth cell of the row's first line.
  const length = document.createElement('span');
  length.className = 'row-time';

  row.append(image, text, chip, length);
  item.append(row);
  return item;
}

function showLength(player, row, index) {
  const text = player.trackLength ? player.trackLength(index) : '';
  if (row.lastChild.textContent !== text) row.lastChild.textContent = text;
}

// Only a shown row sets its cover, so covers load for shown rows alone.
function fillRow(item, track, index) {
  const row = item.firstChild;
  const [image, text, chip] = row.children;
  row.dataset.index = String(index);
  if (track.cover) image.setAttribute('src', track.cover);
  else image.removeAttribute('src');
  text.firstChild.textContent = track.title;
  text.lastChild.textContent = track.artist;
  chip.textContent = track.genre;
}

export function createRows(player, model, trackList) {
  const { tracks, state } = player;
  const mounted = new Map(); // track index -> row item in the sizer
  const spareRows = [];
  let rowHeight = ASSUMED_ROW_HEIGHT;
  let listShown = false; // the sizer takes part in layout
  let savedScrollTop = 0;
  let openedViewHeight = ASSUMED_VIEW_HEIGHT; // the list's height when it was last open
  let hideTimer = null;
  const sizer = document.createElement('div');
  sizer.style.position = 'relative';
  sizer.style.display = 'none';
  trackList.append(sizer);

  function placeRow(item, position) {
    item.style.top = `${position * rowHeight}px`;
    item.setAttribute('aria-posinset', String(position + 1));
    item.setAttribute('aria-setsize', String(model.shown.length));
  }

  function showRowState(row, index) {
    const active = index === state.currentIndex;
    row.classList.toggle('is-active', active);
    row.classList.toggle('is-failed', state.failed.has(index));
    if (active) row.setAttribute('aria-current', 'true');
    else row.removeAttribute('aria-current');
  }

  function refresh(index) {
    const item = mounted.get(index);
    if (!item) return;
    showRowState(item.firstChild, index);
    showLength(player, item.firstChild, index);
  }

  function focusedRowIndex() {
    const active = document.activeElement;
    if (!active || !active.classList.contains('track-row') || !sizer.contains(active)) return null;
    return Number(active.dataset.index);
  }

  // The list grows with the panel as it slides open: until it is done, it
  // counts as tall as it was open last.
  const viewHeight = () => Math.max(trackList.clientHeight, openedViewHeight);

  // Shown positions in view plus the margin.
  function wantedIndexes() {
    const view = viewHeight();
    const top = trackList.scrollTop;
    const first = Math.max(0, Math.floor(top / rowHeight) - ROW_MARGIN);
    const last = Math.min(model.shown.length, Math.ceil((top + view) / rowHeight) + ROW_MARGIN);
    const wanted = model.shown.slice(first, last);
    // The focused row stays, wherever it is, so focus is never lost to a scroll.
    const focused = focusedRowIndex();
    if (focused !== null && model.positionOf[focused] >= 0 && !wanted.includes(focused)) {
      wanted.push(focused);
      wanted.sort((a, b) => a - b);
    }
    return wanted;
  }

  // Kept rows never move in the document (shown indexes only ever keep
  // their order), so a focused row keeps its focus; new rows are inserted
  // around them in list order, which is also the Tab order.
  // Rows are made only while the list is shown: a closed panel holds none
  // that would need styling or covers.
  function render() {
    if (!listShown) return;
    sizer.style.height = `${model.shown.length * rowHeight}px`;
    const wanted = wantedIndexes();
    const keep = new Set(wanted);
    mounted.forEach((item, index) => {
      if (keep.has(index)) return;
      item.remove();
      mounted.delete(index);
      spareRows.push(item);
    });
    let cursor = sizer.firstChild;
    wanted.forEach((index) => {
      let item = mounted.get(index);
      if (!item) {
        item = spareRows.pop() || buildRow();
        fillRow(item, tracks[index], index);
        showLength(player, item.firstChild, index);
        mounted.set(index, item);
      }
      placeRow(item, model.positionOf[index]);
      showRowState(item.firstChild, index);
      if (item === cursor) cursor = cursor.nextSibling;
      else sizer.insertBefore(item, cursor);
    });
  }

  function measureRowHeight() {
    let tallest = 0;
    mounted.forEach((item) => {
      tallest = Math.max(tallest, item.firstChild.offsetHeight);
    });
    if (tallest <= 0 || tallest === rowHeight) return false;
    rowHeight = tallest;
    return true;
  }

  function renderMeasured() {
    render();
    if (listShown && measureRowHeight()) render();
  }

  // The opened list shows the playing row, however far down it is.
  function revealCurrentRow() {
    const position = model.positionOf[state.currentIndex];
    if (position === undefined || position < 0) return false;
    const top = position * rowHeight;
    const view = viewHeight();
    if (top >= trackList.scrollTop && top + rowHeight <= trackList.scrollTop + view) return false;
    trackList.scrollTop = Math.max(0, top - (view - rowHeight) / 2);
    return true;
  }

  function hideList() {
    savedScrollTop = trackList.scrollTop;
    listShown = false;
    sizer.style.display = 'none';
  }

  // Rows stay while the panel slides shut, then leave layout altogether.
  function show(open) {
    window.clearTimeout(hideTimer);
    if (!open) {
      if (!listShown) return;
      // Still at its full height: the panel only starts to slide shut.
      openedViewHeight = trackList.clientHeight || openedViewHeight;
      hideTimer = window.setTimeout(hideList, HIDE_AFTER_CLOSE_MS);
      return;
    }
    if (!listShown) {
      listShown = true;
      sizer.style.display = '';
      sizer.style.height = `${model.shown.length * rowHeight}px`;
      trackList.scrollTop = savedScrollTop;
    }
    renderMeasured();
    if (revealCurrentRow()) render();
  }

  // A new search result is shown from its top.
  function showFromTop() {
    if (listShown) trackList.scrollTop = 0;
    savedScrollTop = 0;
    render();
  }

  function focusRowAt(position) {
    const listTop = sizer.getBoundingClientRect().top - trackList.getBoundingClientRect().top + trackList.scrollTop;
    const top = listTop + position * rowHeight;
    const view = trackList.clientHeight;
    if (top < trackList.scrollTop) trackList.scrollTop = top;
    else if (top + rowHeight > trackList.scrollTop + view) trackList.scrollTop = top + rowHeight - view;
    render();
    const item = mounted.get(model.shown[position]);
    if (item) item.firstChild.focus({ preventScroll: true });
  }

  // Arrow keys, Home and End move through every shown row, not only
  // through the ones that exist.
  function onRowKey(event) {
    const row = event.target.closest ? event.target.closest('.track-row') : null;
    if (!row || !sizer.contains(row) || event.altKey || event.ctrlKey || event.metaKey) return;
    const position = model.positionOf[Number(row.dataset.index)];
    const last = model.shown.length - 1;
    const targets = { ArrowDown: position + 1, ArrowUp: position - 1, Home: 0, End: last };
    if (!(event.key in targets) || position < 0) return;
    event.preventDefault();
    focusRowAt(Math.min(last, Math.max(0, targets[event.key])));
  }

  function watchListSize() {
    if (!window.ResizeObserver) return;
    try {
      new ResizeObserver(() => {
        if (listShown) renderMeasured();
      }).observe(trackList);
    } catch {
      // without it, rows are measured each time the panel opens
    }
  }

  trackList.addEventListener(
    'scroll',
    () => {
      if (listShown) render();
    },
    { passive: true },
  );
  trackList.addEventListener('keydown', onRowKey);
  return { show, showFromTop, refresh, watchListSize };
}
