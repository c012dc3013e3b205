// Whether some stage extension holds an argument, or leaves it out, without
// listing the extensions.
#pragma once

#include <gecode/search.hh>
#include <map>
#include <optional>
#include <vector>

#include "framework/DLFile.hpp"
#include "search/ClauseSolver.hpp"
#include "search/LocalImprovement.hpp"

namespace AF {

// The conflict-free sets of a framework and their ranges as clauses, asked
// in a loop that ends in a stage extension with the argument's value or in
// the proof that none exists. A candidate (a conflict-free set with the
// value) grows, range by range: by a change of one argument that keeps the
// value where one does, else to a set with the value whose range strictly
// includes its own. Where no set has a larger range, the candidate is a
// stage extension. Where only sets without the value have, no set with a
// range inside the candidate's is an extension, and a clause rules those out
// for good before the next candidate; so does one for the sets with the value
// whose range lies inside the larger set's, which no set with the value
// reaches. The larger set without the value is asked for at each step, even
// where one with it is found: its change, which on a question whose answer
// is no lies near the argument, rules out at once the sets around the
// argument that it beats, where the candidate would otherwise grow far from
// the argument first.
//
// Each change also teaches a pattern: the sets that the same change, taken
// back where it need not reach, would grow, none of which is an extension.
// A pattern is a few arguments long where the change is local, and its
// clause rules out at once every set that differs only far from it, which
// the ranges alone would rule out one by one.
//
// Every candidate, and every larger set that no change of one argument
// gives, is found by a satisfiability search over the same clauses, with
// the range to beat as assumptions, so what the conflicts of one teach (the
// learnt clauses, the activity of the variables, the last values) holds for
// the next; depth-first searches over a constraint model relearn the same
// failures in every search, and their time on frameworks of a few thousand
// arguments hung on the order they met them in. The range is assumed in the
// order its arguments came into it, so the searches along one candidate's
// growth share their first assumptions, whose levels a solver that keeps
// them from one search to the next need not propagate again.
//
// The loop ends: each growth strictly grows the range, and each candidate's
// range is ruled out before the next.
//
// Every clause holds of the framework's stage extensions, whatever the
// argument asked about: the searches about several arguments share them.
class StageWitness {
 public:
  explicit StageWitness(const DLFile& af);
  // Whether some stage extension gives the argument at index the value (1
  // in, 0 out); nothing where budget more candidates did not tell, and a
  // later call goes on where this one stopped.
  std::optional<bool> exists(int index, int value, unsigned long budget);
  Gecode::Search::Statistics statistics() const;

 private:
  Literal member(int i) const { return positive(i); }
  Literal covered(int i) const { return positive(arguments + i); }
  // A set whose range strictly includes range, that of set, and where keeps
  // holds: the closest change to set of one the clauses give, which leaves
  // the argument at index as it is in that one. Empty where none has.
  Flags larger(const Flags& set, const Flags& range, int index, Literal keeps);
  // Rules out the sets that the change from set to better would grow.
  void learn(const Flags& set, const Flags& better);
  // clause, with a literal for each argument outside range that holds where
  // the set's range reaches it.
  std::vector<Literal> outside(const Flags& range, std::vector<Literal> clause) const;
  // The arguments of range, those that were in the range asked about last
  // first, as far as that range lies inside this one: the assumptions of the
  // searches along a growing range then share their first levels.
  const std::vector<int>& inOrder(const Flags& range);
  Flags found() const;
  // A variable that holds where the set holds some argument of group.
  Literal someMember(const std::vector<int>& group);

  const AttackGraph graph;
  const int arguments;
  ClauseSolver clauses;
  std::map<std::vector<int>, Literal> groups;
  std::vector<int> rangeOrder;
  Flags ordered;
  // Whether the framework has a stable extension, once asked.
  std::optional<bool> stable;
};

// Whether some stage extension of af gives the argument at index the value.
// A set without the argument is a stage extension only where it holds an
// argument that attacks it or that it attacks: else adding the argument
// grows its range. So where the value is 0, the searches for an extension
// with each such argument take turns with the one without it, under budgets
// that double each round, and whichever finds an extension answers; where
// every such argument is in none, the argument is in all. One search can
// take long where another's is short, and what each rules out serves the
// others.
bool stageExtensionExists(const DLFile& af, int index, int value, Gecode::Search::Statistics& stats);

}  // namespace AF
