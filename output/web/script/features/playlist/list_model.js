// The playlist's model: the indexes of the tracks a search shows, in list
// order, and each track's position among them (-1 when not shown).
const SEARCH_TEXT_STEP = 500; // tracks per step of gathering the search texts

export function createListModel(tracks) {
  const allIndexes = tracks.map((_, index) => index);
  const positionOf = new Int32Array(tracks.length);
  allIndexes.forEach((index) => {
    positionOf[index] = index;
  });
  const searchTexts = new Array(tracks.length);
  let searchTextsReady = 0; // texts of the tracks before this index are there
  const model = { shown: allIndexes, query: null, positionOf };

  function gatherSearchTexts(upTo) {
    for (; searchTextsReady < upTo; searchTextsReady += 1) {
      searchTexts[searchTextsReady] = tracks[searchTextsReady].searchText();
    }
  }

  function matchingIndexes(query) {
    if (!query) return allIndexes;
    gatherSearchTexts(tracks.length);
    // A query holding the last one can only narrow the last result.
    const from = model.query !== null && query.includes(model.query) ? model.shown : allIndexes;
    return from.filter((index) => searchTexts[index].includes(query));
  }

  // query: lower case and trimmed.
  model.filter = (query) => {
    const matching = matchingIndexes(query);
    model.query = query;
    if (matching === model.shown) return; // the whole list again: the positions stand
    model.shown = matching;
    positionOf.fill(-1);
    matching.forEach((index, position) => {
      positionOf[index] = position;
    });
  };

  // Once the player shows, the search texts are gathered a step at a time
  // between other tasks, so that the first keystroke finds them ready.
  model.gatherSearchTextsSoon = () => {
    const step = () => {
      gatherSearchTexts(Math.min(tracks.length, searchTextsReady + SEARCH_TEXT_STEP));
      if (searchTextsReady < tracks.length) window.setTimeout(step, 0);
    };
    requestAnimationFrame(() => window.setTimeout(step, 0));
  };

  return model;
}
