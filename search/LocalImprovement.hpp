// Local improvements of conflict-free sets: a change confined to a few
// arguments that strictly grows a set's range, and the clause that rules out
// every set the same change grows.
#pragma once

#include <gecode/search.hh>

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

// The sets that hold every argument of in and none of out.
struct Pattern {
  std::vector<int> in;
  std::vector<int> out;
};

// For conflict-free sets x and t, the range of t strictly including that of
// x: the arguments whose values let the change from x to t grow any set. A
// set with x's values where x and t differ, with the members of t that
// cover what x's leaving members covered, and with none of the neighbours of
// t's new members nor one argument t gains and its attackers, stays
// conflict-free and strictly grows its range by taking t's values where they
// differ. So no set of the pattern has a maximal range.
Pattern improvedPattern(const AttackGraph& g, const Flags& x, const Flags& t);

// t with each of its differences from x taken back where the result stays
// conflict-free and its range still strictly includes x's: a smaller change,
// whose pattern covers more sets.
Flags closestImprovement(const AttackGraph& g, const Flags& x, Flags t);

// Searches for an improvement of a set inside the neighbourhood of one
// argument the set leaves out of its range.
class RegionSearch {
 public:
  explicit RegionSearch(const AttackGraph& g);
  // A conflict-free set that agrees with x outside the arguments within
  // radius steps of target (either way along attacks, at most kMaxRegion of
  // them), covers everything x covers (covered) and target too, and, with
  // fixed a valid argument inside the region, gives it x's value. Empty
  // where there is none.
  Flags improve(const Flags& x, const Flags& covered, int target, int radius, int fixed);
  // The arguments within radius steps of target (either way along attacks,
  // at most kMaxRegion of them), nearest first; valid until the next call.
  const std::vector<int>& region(int target, int radius, std::size_t most = kMaxRegion);
  // Whether argument i lies in the last region.
  bool inside(int i) const { return place[i] >= 0; }
  Gecode::Search::Statistics statistics() const { return stats; }

  static constexpr int kMaxRegion = 200;

 private:
  void clear();

  const AttackGraph& graph;
  std::vector<int> members;
  std::vector<int> place;
  Gecode::Search::Statistics stats;
};

}  // namespace AF
