#pragma once
// The fourteen short effects, each a mono sound that starts and ends at silence.
#include <string>
#include <vector>

#include "synth.h"

namespace synth {

extern const std::vector<std::string> EFFECTS;
Buffer effect(const std::string& name);

}  // namespace synth
