// Whether a file starts the way audio of an accepted type starts, asked
// before the tag reader looks at it: a reader that searches a large file of
// anything else for an audio frame would take minutes.
#pragma once

#include <cstddef>
#include <string>

#include "import/opened_file.h"

namespace tunedock::import {

// How far past its ID3v2 tags a file is searched for an MPEG frame.
constexpr std::size_t kAudioSearchBytes = std::size_t{1024} * 1024;

// Empty when the file, past any ID3v2 tags, starts with a FLAC, Ogg, RIFF
// WAVE or MP4 header, or holds an MPEG audio frame header within
// kAudioSearchBytes; else why it is not taken for audio.
std::string NotAudioReason(const OpenedFile& file);

}  // namespace tunedock::import
