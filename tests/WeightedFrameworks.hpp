// Small weighted frameworks for the graded comparison tests: the classical
// generated shapes with weights, repeated attack lines carrying other
// weights, and a pair of thresholds. Weights and thresholds are multiples of
// 1/8 or 1/16, so every sum and comparison is exact in binary floating point
// and no rounding can decide a set.
#pragma once

#include <cfloat>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RandomFrameworks.hpp"
#include "framework/Settings.hpp"

namespace testaf {

struct WeightedAttack {
  int from;
  int to;
  double weight;
  bool written;  // the file line carries ":-" and the weight; otherwise it weighs 1
};

struct WeightedFramework {
  int numArgs = 0;
  std::vector<WeightedAttack> attacks;  // in file order, repeats allowed
  bool fuzzy = false;
  double alpha = AF::THRESHOLD_NOT_GIVEN;
  double gamma = AF::THRESHOLD_NOT_GIVEN;
};

inline std::string thresholdString(double t) {
  if (t == AF::THRESHOLD_NOT_GIVEN) return "default";
  std::ostringstream os;
  os << t;
  return os.str();
}

// "FUZZY alpha 0.5 gamma default, n=2: a0->a1:0.25 a1->a1:1"
inline std::string describe(const WeightedFramework& af) {
  std::ostringstream os;
  os << (af.fuzzy ? "FUZZY" : "WEIGHTED") << " alpha " << thresholdString(af.alpha) << " gamma "
     << thresholdString(af.gamma) << ", n=" << af.numArgs << ":";
  if (af.attacks.empty()) os << " no attacks";
  for (const WeightedAttack& a : af.attacks) os << " " << argName(a.from) << "->" << argName(a.to) << ":" << a.weight;
  return os.str();
}

inline bool writeApx(const WeightedFramework& af, const std::string& path) {
  std::ofstream out(path);
  out.precision(17);
  for (int i = 0; i < af.numArgs; i++) out << "arg(" << argName(i) << ").\n";
  for (const WeightedAttack& a : af.attacks) {
    out << "att(" << argName(a.from) << "," << argName(a.to) << ")";
    if (a.written) out << " :- " << a.weight;
    out << ".\n";
  }
  return static_cast<bool>(out);
}

inline WeightedFramework weighted(const Framework& base, Rng& rng, bool fuzzy) {
  static const double weightedWeights[] = {0.0, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 0.125};
  static const double fuzzyWeights[] = {0.0, 0.125, 0.25, 0.5, 0.75, 0.875, 1.0};
  static const double weightedAlphas[] = {AF::THRESHOLD_NOT_GIVEN, 0.0, 0.5, 1.0, 1.75, 2.5, 4.0};
  static const double fuzzyAlphas[] = {AF::THRESHOLD_NOT_GIVEN, 0.0, 0.25, 0.5, 0.625, 0.75, 1.0};
  static const double weightedGammas[] = {AF::THRESHOLD_NOT_GIVEN, 0.25, 1.0, 2.0};
  static const double fuzzyGammas[] = {AF::THRESHOLD_NOT_GIVEN, 0.0, 0.375, 0.75, 1.0};
  const auto pick = [&rng](const auto& values) { return values[rng.below(std::size(values))]; };
  WeightedFramework af;
  af.numArgs = base.numArgs;
  af.fuzzy = fuzzy;
  af.alpha = fuzzy ? pick(fuzzyAlphas) : pick(weightedAlphas);
  af.gamma = fuzzy ? pick(fuzzyGammas) : pick(weightedGammas);
  for (const auto& a : base.attacks) {
    const bool written = !rng.chance(15);
    const double w = written ? (fuzzy ? pick(fuzzyWeights) : pick(weightedWeights)) : 1.0;
    af.attacks.push_back({a.first, a.second, w, written});
    // The same attack once more, with another weight.
    if (rng.chance(8)) af.attacks.push_back({a.first, a.second, fuzzy ? pick(fuzzyWeights) : pick(weightedWeights), true});
  }
  rng.shuffle(af.attacks);
  return af;
}

// The classical shapes and random frameworks of up to nine arguments, with
// weights and thresholds of one semiring.
inline std::vector<WeightedFramework> weightedFrameworks(int total, uint64_t seed, bool fuzzy) {
  Rng rng(seed);
  std::vector<WeightedFramework> all;
  for (const Framework& base : testFrameworks(total, seed, 9)) all.push_back(weighted(base, rng, fuzzy));
  return all;
}

}  // namespace testaf
