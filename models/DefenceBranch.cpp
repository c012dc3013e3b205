/*
 * Branches on arguments that can defend the current members. An attacker of a member that no
 * member attacks yet is an open demand, and its undecided attackers are the candidates. status()
 * picks the heaviest candidate and stores it, choice() wraps it, and commit() tries it in, then
 * out. Once no candidate is left, a single alternative puts all undecided arguments out.
 */
#include "models/DefenceBranch.hpp"

#include <cmath>

namespace AF {

using namespace Gecode;

typedef PosValChoice<int> Decision;

// The position of the choice made once no demand is open: its one
// alternative puts every open argument out.
const int SETTLED = -1;

void DefenceBranch::post(Home home, const BoolVarArgs& x, const DLFile& af) {
  ViewArray<Int::BoolView> views(home, x);
  (void)new (home) DefenceBranch(home, views, af);
}

DefenceBranch::DefenceBranch(Home home, ViewArray<Int::BoolView>& x, const DLFile& af)
    : Brancher(home), x(x), af(af) {}

// The clone takes over start and chosen, so it neither rescans the assigned prefix nor loses a
// pick made before cloning.
DefenceBranch::DefenceBranch(Space& home, DefenceBranch& source)
    : Brancher(home, source), af(source.af), start(source.start), chosen(source.chosen) {
  x.update(home, source.x);
}

Actor* DefenceBranch::copy(Space& home) { return new (home) DefenceBranch(home, *this); }

std::size_t DefenceBranch::dispose(Space& home) {
  (void)Brancher::dispose(home);
  return sizeof(*this);
}

bool DefenceBranch::status(const Space&) const {
  while (start < x.size() && x[start].assigned()) start++;
  // Everything is assigned, so this brancher has nothing left to decide.
  if (start == x.size()) return false;
  // Gecode asks for status() before choice(), which relies on the pick stored here.
  chosen = heaviestDefender();
  return true;
}

int DefenceBranch::heaviestDefender() const {
  const int n = x.size();
  Region r;
  // seen[b]: the demand of attacker b is weighed already.
  bool* seen = r.alloc<bool>(n);
  double* weight = r.alloc<double>(n);
  for (int i = 0; i < n; i++) {
    seen[i] = false;
    weight[i] = 0.0;
  }
  for (int i = 0; i < n; i++) {
    if (!x[i].one()) continue;
    for (int b : af.attackersOf(i)) {
      // An attacker shared by several members is one demand and must be weighed once.
      if (seen[b]) continue;
      seen[b] = true;
      int open = 0;
      bool met = false;
      for (int c : af.attackersOf(b)) {
        if (x[c].one()) {
          met = true;
          break;
        }
        if (x[c].none()) open++;
      }
      if (met) continue;
      // The fewer candidates a demand has, the more each gains: one open defender gets 0.25, two
      // get 0.0625 each. Weights from different demands add up.
      const double w = std::ldexp(1.0, -2 * open);
      for (int c : af.attackersOf(b))
        if (x[c].none()) weight[c] += w;
    }
  }
  // Scaled by the failure count: of defenders that weigh alike, the one
  // whose constraints failed most.
  int best = -1;
  double bestWeight = 0.0;
  for (int c = start; c < n; c++)
    if (weight[c] > 0.0 && x[c].none()) {
      const double w = weight[c] * (1.0 + x[c].afc());
      // The strict comparison keeps the lowest index on a tie. If no candidate has weight, best
      // stays -1 and choice() settles the rest.
      if (w > bestWeight) {
        best = c;
        bestWeight = w;
      }
    }
  return best;
}

const Choice* DefenceBranch::choice(Space&) {
  return chosen >= 0 ? new Decision(*this, 2, chosen, 1) : new Decision(*this, 1, SETTLED, 0);
}

const Choice* DefenceBranch::choice(const Space&, Archive& e) {
  int pos, val;
  e >> pos >> val;
  // The number of alternatives is not read from the archive; it follows from the position, as in
  // the other choice().
  return new Decision(*this, pos == SETTLED ? 1 : 2, pos, val);
}

ExecStatus DefenceBranch::commit(Space& home, const Choice& c, unsigned int a) {
  const Decision& d = static_cast<const Decision&>(c);
  if (d.pos().pos != SETTLED) {
    // The stored value is 1, so alternative 0 puts the argument in and alternative 1 gives 1 - 1 =
    // 0, out.
    const int value = a == 0 ? d.val() : 1 - d.val();
    return me_failed(x[d.pos().pos].eq(home, value)) ? ES_FAILED : ES_OK;
  }
  // Positions below start are assigned already, so the sweep can skip them.
  for (int i = start; i < x.size(); i++)
    if (x[i].none() && me_failed(x[i].zero(home))) return ES_FAILED;
  return ES_OK;
}

void DefenceBranch::print(const Space&, const Choice& c, unsigned int a, std::ostream& o) const {
  const Decision& d = static_cast<const Decision&>(c);
  if (d.pos().pos == SETTLED)
    o << "every open argument = 0";
  else
    o << "x[" << d.pos().pos << "] = " << (a == 0 ? d.val() : 1 - d.val());
}

}  // namespace AF
