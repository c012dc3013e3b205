/*
 * Resolves heuristic settings into what the variable selection needs: a concrete decay and whether
 * AFC is used.
 */
#include "models/Decay.hpp"

#include "framework/Settings.hpp"

namespace AF {

namespace {

const double DEFAULT_DECAY = 0.99;

}  // namespace

double decayOf(double factor) { return factor == FACTOR_NOT_GIVEN ? DEFAULT_DECAY : factor; }

bool selectsByAfc(int varHeuristic) {
  switch (varHeuristic) {
    case VAR_CHB_MAX:
    case VAR_CHB_MIN:
    case VAR_DEGREE_MAX:
    case VAR_DEGREE_MIN:
    case VAR_RANDOM:
    case VAR_ACTION_MAX:
    case VAR_ACTION_MIN:
      return false;
    // Both AFC codes and VAR_UNKNOWN end here, as would a new code without its own case.
    default:
      return true;
  }
}

}  // namespace AF
