#pragma once
// The five looping music tracks and the three jingles.
#include <string>

#include "synth.h"

namespace synth {

// One loop of a track: its end joins its start without a seam.
Buffer track(const std::string& name);
Buffer jingle(const std::string& name);

}  // namespace synth
