// The decay of the AFC and action variable selections.
#pragma once

namespace AF {

// The decay a selection is given: the default where the settings name none.
double decayOf(double factor);

// Whether the variable selection of a heuristic code is AFC: as named, or as
// the fallback of a code that names no other selection.
bool selectsByAfc(int varHeuristic);

}  // namespace AF
