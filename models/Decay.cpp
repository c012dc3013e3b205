#include "models/Decay.hpp"

#include <gecode/kernel.hh>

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
    case VAR_DEFENDERS:
      return false;
    default:
      return true;
  }
}

void checkBranchingSettings(const Settings& settings) {
  const double decay = decayOf(settings.getFactor());
  // The library's own test: a NaN passes it.
  if (selectsByAfc(settings.getVarHeuristic()) && (decay < 0.0 || decay > 1.0)) throw Gecode::IllegalDecay("AFC");
}

}  // namespace AF
