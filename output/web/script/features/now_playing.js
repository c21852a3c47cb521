// Cover, title, artist and genre of the current track in the bar.
export function installNowPlaying(player) {
  const { cover, songTitle, songArtist } = player.el;
  player.on('track', (index) => {
    const track = player.tracks[index];
    if (cover) cover.src = track.cover;
    if (songTitle) songTitle.textContent = track.title;
    if (songArtist) songArtist.textContent = `${track.artist} \u2022 ${track.genre}`;
  });
}
