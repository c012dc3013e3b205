// The decay of the AFC and action variable selections.
#pragma once

#include "framework/Settings.hpp"

namespace AF {

// The decay a selection is given: the default where the settings name none.
double decayOf(double factor);

// Whether the variable selection of a heuristic code is AFC: as named, or as
// the fallback of a code that names no other selection.
bool selectsByAfc(int varHeuristic);

// Throws the library's illegal-decay exception for settings whose branching
// would throw it when posted: an AFC selection with a decay outside [0, 1].
// The questions that are answered without posting a branching refuse such
// settings all the same, so a mistyped factor never depends on the route.
void checkBranchingSettings(const Settings& settings);

}  // namespace AF
