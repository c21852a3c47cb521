// What publishing does with a player: the page head, the copied files and the
// playlist's files as assets.
#pragma once

#include <string>

#include <tunedock/extension.h>

namespace tunedock::publish {

// The script tag and the start-up call for the page head.
std::u16string HeadText(CArdvaneExtension& player);

// Copies the playlist's local files, writes each analysed audio file's peaks
// beside it (with the waveform on) and the player script under folder,
// telling the observer (which may be null) about every file; 1 when every
// file arrived whole, else 0.
int CopyPlayerFiles(CArdvaneExtension& player, const char16_t* folder, CCopyFilesObserver* observer);

// Each track line gives two assets: its audio file (0..n-1) and its cover
// (n..2n-1); with the waveform on, a third: its peaks file (2n..3n-1), named
// by its audio file and ".peaks" when that file was analysed, else empty.
// Renaming a peaks file changes nothing: it follows its audio file's name.
int AssetCount(const CArdvaneExtension& player);
std::u16string AssetFileName(const CArdvaneExtension& player, int index);
void SetAssetFileName(CArdvaneExtension& player, int index, const char16_t* name);

}  // namespace tunedock::publish
