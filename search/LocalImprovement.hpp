// Local improvements of conflict-free sets: a change confined to a few
// arguments that strictly grows a set's range, and the clause that rules out
// every set the same change grows.
#pragma once

#include <vector>

#include "framework/DLFile.hpp"

namespace AF {

// A set of arguments as one flag per argument.
using Flags = std::vector<char>;

// The attack relation both ways, self-attacks apart, for the walks over
// neighbourhoods.
class AttackGraph {
 public:
  explicit AttackGraph(const DLFile& af);
  int size() const { return static_cast<int>(attackers.size()); }
  const std::vector<int>& attackersOf(int i) const { return attackers[i]; }
  const std::vector<int>& attackedBy(int i) const { return attacked[i]; }
  bool selfAttacking(int i) const { return self[i] != 0; }
  // What a set holds or attacks.
  Flags rangeOf(const Flags& members) const;

 private:
  std::vector<std::vector<int>> attackers;
  std::vector<std::vector<int>> attacked;
  Flags self;
};

// The sets that hold every argument of in, none of out and one argument at
// least of each group of coveredBy, and leave outOfRange (where valid) out
// of their range.
struct Pattern {
  std::vector<int> in;
  std::vector<int> out;
  std::vector<std::vector<int>> coveredBy;
  int outOfRange = -1;
};

// For conflict-free sets x and t, the range of t strictly including that of
// x: the sets that the change from x to t grows. A set with x's values where
// x and t differ, with none of the neighbours of t's new members, where
// what x's leaving members covered is covered by a new member or a member
// that does not change, and without one argument t gains in its range, stays
// conflict-free and strictly grows its range by taking t's values where they
// differ. So no set of the pattern has a maximal range.
Pattern improvedPattern(const AttackGraph& g, const Flags& x, const Flags& t);

// For a conflict-free t whose range strictly includes x's: a smaller change
// from x that still grows its range strictly, whose pattern covers more
// sets. It starts from the smallest part of the change from x to t that
// grows the range alone, and takes back each of the part's differences
// where the result still grows the range. The argument at fixed, where
// valid, keeps t's value, with the part of the change around it.
Flags closestImprovement(const AttackGraph& g, const Flags& x, const Flags& t, int fixed = -1);

// x with one argument brought in and its neighbours in x taken out, where
// that strictly grows x's range: an argument x leaves out of its range or
// one of its attackers, the first that does; the argument at fixed, where
// valid, keeps its value. Empty where none does.
Flags oneArgumentImprovement(const AttackGraph& g, const Flags& x, int fixed);

}  // namespace AF
