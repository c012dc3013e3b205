// Refusals of graded runs whose thresholds or attack weights lie outside the
// semiring's domain: the model would fail silently and the run would look
// like a framework without extensions.
#pragma once

#include <sstream>
#include <string>

#include "framework/DLFile.hpp"
#include "framework/Settings.hpp"

namespace AF {

// The largest cost the model holds (the largest finite single-precision value).
constexpr double LARGEST_COST = 3.4028234663852886e38;

// The refusal line for a threshold of a graded run, or empty when it is
// usable or not given.
inline std::string thresholdRefusal(const std::string& name, double value) {
  if (value == THRESHOLD_NOT_GIVEN || (value >= 0.0 && value <= LARGEST_COST)) return "";
  std::ostringstream line;
  line << "Invalid " << name << " value " << value << ": a graded semantic needs a threshold from 0 to "
       << LARGEST_COST << " (--help for more info)";
  return line.str();
}

// The refusal line for the first attack whose weight lies outside the domain
// of the semiring (0 to 1 for FUZZY), or empty.
inline std::string weightRefusal(const DLFile& af, int semiring) {
  const bool fuzzy = semiring == SEMIRING_FUZZY;
  const double largest = fuzzy ? 1.0 : LARGEST_COST;
  for (int k = 0; k < af.getNumAttacks(); k++) {
    const double w = af.getAttackWeight(k);
    if (w >= 0.0 && w <= largest) continue;
    const std::pair<std::string, std::string> names = af.getAttack(k);
    std::ostringstream line;
    line << "Invalid weight " << w << " of the attack (" << names.first << ", " << names.second << "): the "
         << (fuzzy ? "fuzzy" : "weighted") << " semiring needs weights from 0 to " << largest;
    return line.str();
  }
  return "";
}

// The refusal line for a graded question under the semiring: its alpha, its
// gamma, then the framework's weights; empty when the question may run.
inline std::string gradedRefusal(const DLFile& af, int semiring, double alpha, double gamma) {
  std::string bad = thresholdRefusal("alpha", alpha);
  if (bad.empty()) bad = thresholdRefusal("gamma", gamma);
  if (bad.empty()) bad = weightRefusal(af, semiring);
  return bad;
}

}  // namespace AF
