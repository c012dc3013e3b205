// The sets of a framework that a classical semantics starts from, as clauses
// over a clause-learning search: per argument whether it is in the set,
// whether the set attacks it, and whether it is in the set's range.
#pragma once

#include <vector>

#include "framework/DLFile.hpp"
#include "search/ClauseSolver.hpp"

namespace AF {

class LabellingClauses {
 public:
  // The sets the clauses hold of: conflict-free, admissible (conflict-free
  // and defending each member), complete (admissible and holding each
  // argument it defends) or stable (conflict-free and attacking every
  // argument outside it).
  enum Kind { CONFLICT_FREE, ADMISSIBLE, COMPLETE, STABLE };

  LabellingClauses(const DLFile& af, Kind kind, ClauseSolver::Tuning tuning = ClauseSolver::NEAR_LAST);
  // The sets of the kind inside part alone, which holds every attacker of
  // each of its arguments (as the arguments reaching one do); the others
  // are out. For an argument of part, the admissible and preferred sets
  // there are the parts inside it of those of the framework.
  LabellingClauses(const DLFile& af, Kind kind, const std::vector<char>& part,
                   ClauseSolver::Tuning tuning = ClauseSolver::NEAR_LAST);

  Literal in(int a) const { return positive(a); }
  // Whether the set attacks a, and whether a is in the set or attacked by
  // it. The clauses of conflict-free and complete sets say so exactly;
  // those of admissible sets only that an attacked argument is attacked,
  // and those of stable sets nothing of either.
  Literal attacked(int a) const { return positive(arguments + a); }
  Literal ranged(int a) const { return positive(2 * arguments + a); }
  // Narrows the clauses of admissible sets to those of complete ones, with
  // attacked exact, keeping what the searches so far have learnt.
  void narrowToComplete(const DLFile& af) {
    addAttackedIfSo(af);
    addDefended(af);
  }

  ClauseSolver& solver() { return clauses; }
  // Whether some set of the kind makes every assumption true; where one does,
  // member() and inRange() tell that set.
  bool solve(const std::vector<Literal>& assumptions) { return clauses.solve(assumptions); }
  bool member(int a) const { return clauses.model(variableOf(in(a))); }
  bool inRange(int a) const { return clauses.model(variableOf(ranged(a))); }
  int size() const { return arguments; }

 private:
  bool inPart(int a) const { return part.empty() || part[a] != 0; }
  // each(b, a, back) for every attack of b on an argument a of part, back
  // telling whether a attacks b too.
  template <class Each>
  void forEachAttack(const DLFile& af, Each each);
  void addConflictFree(const DLFile& af);
  void addUnattackedMembers();
  // For each argument a of part: first(a), or some attacker of a is in.
  template <class First>
  void addOrSomeAttackerIn(const DLFile& af, First first);
  // attacked(a) implies some attacker of a is in, and the converse.
  void addAttackedOnlyIfSo(const DLFile& af);
  void addAttackedIfSo(const DLFile& af);
  void addDefence(const DLFile& af);
  void addDefended(const DLFile& af);
  void addRange();
  void addStable(const DLFile& af);

  const int arguments;
  // Empty for the whole framework.
  const std::vector<char> part;
  ClauseSolver clauses;
};

// The argument at index and those from which a path of attacks leads to it.
std::vector<char> argumentsReaching(const DLFile& af, int index);

}  // namespace AF
