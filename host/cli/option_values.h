// How each option's value is taken: the `take` of the command rows. A value
// that does not fit gives a message naming the option and what it needs.
#pragma once

#include <string>
#include <string_view>

#include "host/cli/command_options.h"

namespace tunedock::host::take {

// A switch: the field becomes true.
template <bool CommandOptions::*Field>
bool Switch(CommandOptions& options, std::string_view, std::string&) {
    options.*Field = true;
    return true;
}

template <std::string CommandOptions::*Field>
bool Text(CommandOptions& options, std::string_view value, std::string&) {
    options.*Field = value;
    return true;
}

// A folder as hosts hand them over: ending in "/".
template <std::string HostOptions::*Field>
bool HostFolder(CommandOptions& options, std::string_view value, std::string&) {
    options.host.*Field = AsFolder(std::string(value));
    return true;
}

template <std::string HostOptions::*Field>
bool HostText(CommandOptions& options, std::string_view value, std::string&) {
    options.host.*Field = value;
    return true;
}

bool HostId(CommandOptions& options, std::string_view value, std::string& error);
bool HostBreakpoint(CommandOptions& options, std::string_view value, std::string& error);
bool HostRule(CommandOptions& options, std::string_view value, std::string& error);

bool Track(CommandOptions& options, std::string_view value, std::string& error);
bool NoTracks(CommandOptions& options, std::string_view value, std::string& error);
bool PictureSize(CommandOptions& options, std::string_view value, std::string& error);
bool DotsPerInch(CommandOptions& options, std::string_view value, std::string& error);
bool Port(CommandOptions& options, std::string_view value, std::string& error);
// --serve [PORT]: serving, on the port when one is given.
bool ServeOnPort(CommandOptions& options, std::string_view value, std::string& error);
bool TrackCount(CommandOptions& options, std::string_view value, std::string& error);
bool ElementId(CommandOptions& options, std::string_view value, std::string& error);
bool Breakpoints(CommandOptions& options, std::string_view value, std::string& error);
bool Title(CommandOptions& options, std::string_view value, std::string& error);
bool PageName(CommandOptions& options, std::string_view value, std::string& error);

// The largest values the counting options take.
constexpr int kLargestSide = 16384;
constexpr int kLargestDotsPerInch = 4800;
constexpr int kMostDemoTracks = 100000;

}  // namespace tunedock::host::take
