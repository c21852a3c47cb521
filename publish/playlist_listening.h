// What publishing hears of a player's playlist: the analysis of each local
// audio file (its length, waveform, loudness and true peak), made once per
// file however many tracks and calls ask, through this process's memo and
// the per-user cache. Web addresses are never analysed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <tunedock/extension.h>

#include "analysis/track_analysis.h"

namespace tunedock::publish {

using HeardTrack = std::shared_ptr<const analysis::TrackAnalysis>;

// Whether publishing listens at all: the waveform or even loudness is on.
bool ListensToMusic(const CArdvaneExtension& player);

// One entry per track line, in order: its audio file's analysis, or null
// (a web address, a file that is missing or did not decode, or a player
// that does not listen). The observer, which may be null, hears of each
// distinct file that has a result.
std::vector<HeardTrack> HearPlaylist(const CArdvaneExtension& player, CAnalysisObserver* observer = nullptr);

// The same for one track; the whole playlist is heard when this track's
// file is new to the process, so a host asking track by track still
// decodes on every core.
HeardTrack HearTrack(const CArdvaneExtension& player, std::size_t index);

// AnalyseTracks: the number of distinct files with an analysis.
int AnalysePlaylist(const CArdvaneExtension& player, CAnalysisObserver* observer);

}  // namespace tunedock::publish
