// The graded semantics computed from their definitions by trying every
// subset: the cost of a set, the cost with each argument added, the
// countering of each attack within gamma and the gamma-defence of each
// argument, under FUZZY (minimum, higher is better) or WEIGHTED (sum, lower
// is better), with the solver's tolerance of 1e-11.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "BruteForce.hpp"
#include "WeightedFrameworks.hpp"

namespace testaf {

class GradedBruteForce {
 public:
  explicit GradedBruteForce(const WeightedFramework& af)
      : af(af),
        n(af.numArgs),
        one(af.fuzzy ? 1.0 : 0.0),
        alpha(af.alpha == AF::THRESHOLD_NOT_GIVEN ? one : af.alpha),
        gamma(af.gamma == AF::THRESHOLD_NOT_GIVEN ? one : af.gamma),
        attackers(af.numArgs, 0) {
    for (const WeightedAttack& a : af.attacks) attackers[a.to] |= ArgSet(1) << a.from;
  }

  // The combined weight of the attack lines from a member of from to a
  // member of to.
  double combined(ArgSet from, ArgSet to) const {
    double c = one;
    for (const WeightedAttack& a : af.attacks)
      if (has(from, a.from) && has(to, a.to)) c = af.fuzzy ? std::min(c, a.weight) : c + a.weight;
    return c;
  }
  double cost(ArgSet s) const { return combined(s, s); }
  double costWith(ArgSet s, int i) const { return cost(s | bit(i)); }

  // x is at least as good as y.
  bool atLeastAsGood(double x, double y) const { return af.fuzzy ? x + kTolerance >= y : x <= y + kTolerance; }

  // The attack a -> b does not count against the defence of b.
  bool countered(ArgSet s, const WeightedAttack& k) const {
    if (k.from == k.to || has(s, k.from)) return true;
    const ArgSet withTarget = s | bit(k.to);
    const double attack = combined(bit(k.from), withTarget);
    const double counter = combined(withTarget, bit(k.from));
    if (attackers[k.from] == 0) return atLeastAsGood(attack, one);
    if ((attackers[k.from] & s) == 0) return false;
    if (af.fuzzy) return counter <= attack + kTolerance || attack + kTolerance >= gamma;
    return attack - counter <= gamma + kTolerance;
  }

  bool gammaDefended(ArgSet s, int i) const {
    if (!atLeastAsGood(costWith(s, i), alpha)) return false;
    for (const WeightedAttack& k : af.attacks)
      if (k.to == i && !countered(s, k)) return false;
    return true;
  }

  bool conflictFree(ArgSet s) const { return af.fuzzy ? cost(s) >= alpha : cost(s) <= alpha; }

  bool admissible(ArgSet s) const {
    if (!conflictFree(s)) return false;
    for (int i = 0; i < n; i++)
      if (has(s, i) && !gammaDefended(s, i)) return false;
    return true;
  }

  bool complete(ArgSet s) const {
    if (!admissible(s)) return false;
    for (int i = 0; i < n; i++)
      if (!has(s, i) && gammaDefended(s, i) && atLeastAsGood(costWith(s, i), alpha)) return false;
    return true;
  }

  bool stable(ArgSet s) const {
    if (!admissible(s)) return false;
    for (int i = 0; i < n; i++)
      if (!has(s, i) && (attackers[i] & s) == 0) return false;
    return true;
  }

  // The extensions of a graded code; for graded grounded, every set the
  // solver may rightly give (the maximal graded admissible subsets of the
  // intersection of the graded complete sets; none without a complete set).
  Family extensions(int code) const {
    switch (code) {
      case AF::EXT_ALPHA_CONFLICTFREE:
        return where([this](ArgSet s) { return conflictFree(s); });
      case AF::EXT_ALPHA_ADMISSIBLE:
        return where([this](ArgSet s) { return admissible(s); });
      case AF::EXT_ALPHA_COMPLETE:
        return where([this](ArgSet s) { return complete(s); });
      case AF::EXT_ALPHA_PREFERRED:
        return maximal(extensions(AF::EXT_ALPHA_ADMISSIBLE));
      case AF::EXT_ALPHA_STABLE:
        return maximal(where([this](ArgSet s) { return stable(s); }));
      case AF::EXT_ALPHA_GROUNDED: {
        const Family completeSets = extensions(AF::EXT_ALPHA_COMPLETE);
        if (completeSets.empty()) return {};
        ArgSet common = all();
        for (ArgSet s : completeSets) common &= s;
        return maximal(where([&](ArgSet s) { return isSubset(s, common) && admissible(s); }));
      }
      default:
        return {};
    }
  }

 private:
  static constexpr double kTolerance = 1e-11;
  static ArgSet bit(int i) { return ArgSet(1) << i; }
  ArgSet all() const { return n == 0 ? 0 : (ArgSet(1) << n) - 1; }

  template <class Predicate>
  Family where(Predicate p) const {
    Family f;
    for (ArgSet s = 0; s <= all(); s++) {
      if (p(s)) f.insert(s);
      if (s == all()) break;
    }
    return f;
  }

  static Family maximal(const Family& f) {
    Family out;
    for (ArgSet s : f) {
      bool dominated = false;
      for (ArgSet t : f) dominated = dominated || (s != t && isSubset(s, t));
      if (!dominated) out.insert(s);
    }
    return out;
  }

  const WeightedFramework& af;
  int n;
  double one, alpha, gamma;
  std::vector<ArgSet> attackers;
};

}  // namespace testaf
