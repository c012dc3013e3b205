// The semiring cost model of the graded semantics: the costs of the attacks
// that touch the chosen set, the cost of the set itself, and which arguments
// are attacked and defended within the thresholds; plus the semiring
// operations that combine and compare the costs.
#include <cfloat>
#include <map>
#include <utility>
#include <vector>

#include "models/Extension.hpp"

namespace AF {

using namespace Gecode;

namespace {

const double FMAX = 3.4028234663852886e38;
const FloatVal TOLERANCE(1e-11);

// The attack lines of a framework grouped by argument and by pair. A pair
// given on several lines counts with every line, as it does in the cost of
// a set; the other end ascending, file order within a pair.
struct AttackLines {
  std::map<std::pair<int, int>, std::vector<int>> ofPair;
  std::vector<std::vector<int>> from;  // the lines whose attacker is i
  std::vector<std::vector<int>> to;    // the lines whose target is i

  explicit AttackLines(const DLFile& af) : from(af.getNumArgs()), to(af.getNumArgs()) {
    for (int k = 0; k < af.getNumAttacks(); k++) ofPair[af.getAttackPair(k)].push_back(k);
    for (const auto& entry : ofPair) {
      const std::vector<int>& lines = entry.second;
      from[entry.first.first].insert(from[entry.first.first].end(), lines.begin(), lines.end());
    }
    for (int i = 0; i < af.getNumArgs(); i++)
      for (int j : af.attackersOf(i)) {
        const std::vector<int>& lines = ofPair[{j, i}];
        to[i].insert(to[i].end(), lines.begin(), lines.end());
      }
  }
  const std::vector<int>& pair(int a, int b) const { return ofPair.at({a, b}); }
};

}  // namespace

LinFloatExpr Extension::combine(const FloatVarArgs& costs) const {
  if (costs.size() == 0) return LinFloatExpr(semiringOne);
  if (costs.size() == 1) return LinFloatExpr(costs[0]);
  return fuzzy() ? Gecode::min(costs) : Gecode::sum(costs);
}

LinFloatExpr Extension::combine(const FloatVar& x, const FloatVar& y) const {
  return fuzzy() ? Gecode::min(LinFloatExpr(x), LinFloatExpr(y)) : x + y;
}

LinFloatRel Extension::atLeastAsGood(const FloatVar& x, const FloatVar& y) const {
  return fuzzy() ? (x + TOLERANCE >= y) : (x <= y + TOLERANCE);
}

LinFloatRel Extension::combinedAtLeastAsGood(const FloatVar& x, const FloatVarArgs& costs) const {
  return fuzzy() ? (x <= combine(costs) + TOLERANCE) : (x + TOLERANCE >= combine(costs));
}

BoolVar Extension::reifyGammaDefence(const FloatVarArgs& counter, const FloatVarArgs& attack) {
  if (fuzzy())
    return expr(*this, BoolExpr(combine(counter) <= combine(attack) + TOLERANCE) ||
                           BoolExpr(combine(attack) + TOLERANCE >= gammaVar));
  return expr(*this, BoolExpr(combine(attack) - combine(counter) <= gammaVar + TOLERANCE));
}

void Extension::postCostModel() {
  const bool fz = fuzzy();
  const int n = numArgs;
  // A variable of its own for a combined cost, within the bounds of every
  // cost: a variable of the library's full range makes the linear
  // relations on it overflow the float limits.
  const double costBound = conflictCost.max();
  const auto costVar = [this, costBound](const LinFloatExpr& e) {
    FloatVar v(*this, 0.0, costBound);
    rel(*this, v == e);
    return v;
  };
  for (int i = 0; i < n; i++) {
    channel(*this, args[i], inInt[i]);
    channel(*this, inInt[i], inFloat[i]);
    rel(*this, out[i] == !args[i]);
    channel(*this, out[i], outInt[i]);
    channel(*this, outInt[i], outFloat[i]);
  }
  rel(*this, semiringOne, FRT_EQ, fz ? 1.0 : 0.0);
  rel(*this, semiringZero, FRT_EQ, fz ? 0.0 : FMAX);
  alpha = settings->getAlpha();
  if (alpha == DBL_MAX)
    rel(*this, alphaVar, FRT_EQ, semiringOne);
  else
    rel(*this, alphaVar, FRT_EQ, alpha);
  gamma = settings->getGamma();
  if (gamma == DBL_MAX)
    rel(*this, gammaVar, FRT_EQ, semiringOne);
  else
    rel(*this, gammaVar, FRT_EQ, gamma);

  const int attacks = af->getNumAttacks();
  for (int k = 0; k < attacks; k++) {
    const std::pair<int, int> ab = af->getAttackPair(k);
    const int a = ab.first, b = ab.second;
    rel(*this, attackWeight[k], FRT_EQ, af->getAttackWeight(k));
    rel(*this, attackInside[k] == inInt[a] * inInt[b]);
    channel(*this, attackInside[k], attackInsideFloat[k]);
    if (fz) {
      // An attack that does not count costs 1, the weight when it counts:
      // 1 - x (1 - w), written 1 - x + x w with the product in a variable of
      // its own, since a product inside a linear relation gets a variable of
      // the library's full range, on which the relation overflows.
      const auto fuzzyCost = [this, k](FloatVar& cost, const FloatVar& x) {
        FloatVar counted(*this, 0.0, 1.0);
        rel(*this, counted == x * attackWeight[k]);
        rel(*this, cost == 1.0 - x + counted);
      };
      fuzzyCost(insideCost[k], attackInsideFloat[k]);
      fuzzyCost(sourceInCost[k], inFloat[a]);
      fuzzyCost(targetInCost[k], inFloat[b]);
    } else {
      rel(*this, insideCost[k] == attackInsideFloat[k] * attackWeight[k]);
      rel(*this, sourceInCost[k] == inFloat[a] * attackWeight[k]);
      rel(*this, targetInCost[k] == inFloat[b] * attackWeight[k]);
    }
  }
  rel(*this, conflictCost == combine(FloatVarArgs(insideCost)));

  const AttackLines lines(*af);
  for (int i = 0; i < n; i++) {
    FloatVarArgs outgoing, incident, incoming;
    for (int k : lines.from[i]) {
      outgoing << targetInCost[k];
      if (af->getAttackPair(k).second != i) incident << targetInCost[k];
    }
    // A self-attack of i counts in the cost of the set with i added whether
    // or not i is a member already.
    for (int k : lines.to[i]) incident << (af->getAttackPair(k).first == i ? attackWeight[k] : sourceInCost[k]);
    for (int k : lines.to[i]) incoming << sourceInCost[k];
    const BoolVarArgs attackers = memberVars(af->attackersOf(i));
    const bool attacksSome = !lines.from[i].empty(), isAttacked = !lines.to[i].empty();
    if (attacksSome) {
      rel(*this, incidentCost[i] == combine(incident));
      rel(*this, outgoingCost[i] == combine(outgoing));
    } else {
      rel(*this, outgoingCost[i], FRT_EQ, semiringOne);
    }
    if (isAttacked)
      alphaAttacked[i] = expr(*this, sum(attackers) > 0);
    else
      rel(*this, alphaAttacked[i], IRT_EQ, 0);
    if (isAttacked) {
      if (!attacksSome) rel(*this, incidentCost[i] == combine(incident));
      rel(*this, incomingCost[i] == combine(incoming));
    } else {
      rel(*this, incomingCost[i], FRT_EQ, semiringOne);
      if (!attacksSome) rel(*this, incidentCost[i], FRT_EQ, semiringOne);
    }
    if (fz) {
      rel(*this, costWithArg[i] == combine(conflictCost, incidentCost[i]));
    } else {
      rel(*this, addedCost[i] == outFloat[i] * incidentCost[i]);
      rel(*this, costWithArg[i] == combine(conflictCost, addedCost[i]));
    }
  }

  std::vector<bool> sourceOutPosted(attacks, false);
  for (int k = 0; k < attacks; k++) {
    const std::pair<int, int> ab = af->getAttackPair(k);
    const int a = ab.first, b = ab.second;
    if (a == b) {
      rel(*this, attackCountered[k], IRT_EQ, 1);
      continue;
    }
    // The cost of the attacks of a on the set with b added, and of the
    // set with b added on a.
    FloatVarArgs attackCosts, counterCosts;
    if (!fz) rel(*this, targetOutCost[k] == outFloat[b] * attackWeight[k]);
    attackCosts << outgoingCost[a];
    for (int j : lines.pair(a, b)) attackCosts << (fz ? attackWeight[j] : targetOutCost[j]);
    counterCosts << incomingCost[a];
    if (af->isAttackedBy(a, b)) {
      for (int m : lines.pair(b, a)) {
        if (!fz && !sourceOutPosted[m]) {
          rel(*this, sourceOutCost[m] == outFloat[b] * attackWeight[m]);
          sourceOutPosted[m] = true;
        }
        counterCosts << (fz ? attackWeight[m] : sourceOutCost[m]);
      }
    }
    FloatVarArgs attackList, counterList;
    attackList << costVar(combine(attackCosts));
    counterList << (counterCosts.size() == 1 ? counterCosts[0] : costVar(combine(counterCosts)));
    if (!lines.to[a].empty()) {
      const BoolVar within = reifyGammaDefence(counterList, attackList);
      attackCountered[k] = expr(*this, args[a] || (alphaAttacked[a] && within));
    } else {
      attackCountered[k] = expr(*this, args[a] || combinedAtLeastAsGood(semiringOne, attackList));
    }
  }

  for (int i = 0; i < n; i++) {
    const IndexRow attackers = af->attackersOf(i);
    const int m = static_cast<int>(attackers.size());
    if (m > 0) {
      BoolVarArgs countered;
      for (int j : attackers) countered << attackCountered[af->getAttackIndex(j, i)];
      gammaDefended[i] = expr(*this, atLeastAsGood(costWithArg[i], alphaVar) && (sum(countered) >= m));
    } else {
      gammaDefended[i] = expr(*this, BoolExpr(atLeastAsGood(costWithArg[i], alphaVar)));
    }
  }
}

}  // namespace AF
