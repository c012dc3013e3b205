#include "search/ClauseQuestions.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "framework/GroundedLabelling.hpp"
#include "framework/Settings.hpp"
#include "search/LabellingClauses.hpp"

namespace AF {

namespace {

// Whether some set of the kind holds x (with), or lacks it: one search.
bool someSet(const DLFile& af, LabellingClauses::Kind kind, int x, bool with, ClauseSolver::Counts& counts) {
  LabellingClauses clauses(af, kind);
  const bool found = clauses.solve({with ? clauses.in(x) : negation(clauses.in(x))});
  counts += clauses.solver().counts();
  return found;
}

// A set of the last model, grown set by set to one that no set of the kind
// with the kept assumptions strictly includes. The members are assumed in
// the order they joined, so the searches along one growth share the levels
// of the members they have in common.
class Growth {
 public:
  explicit Growth(LabellingClauses& clauses)
      : clauses(clauses), inSet(clauses.size(), 0), inRange(clauses.size(), 0) {
    take();
  }

  void grow(const std::vector<Literal>& kept) {
    while (larger(kept)) take();
  }
  bool holds(int a) const { return inSet[a] != 0; }
  // The clause that some argument outside the set is in.
  std::vector<Literal> outside() const { return someIn(inSet); }

 private:
  void take() {
    for (int a = 0; a < clauses.size(); a++) {
      inRange[a] = clauses.inRange(a);
      if (clauses.member(a) && !inSet[a]) {
        inSet[a] = 1;
        order.push_back(a);
      }
    }
  }
  std::vector<Literal> someIn(const std::vector<char>& leftOut) const {
    std::vector<Literal> clause;
    for (int a = 0; a < clauses.size(); a++)
      if (!leftOut[a]) clause.push_back(clauses.in(a));
    return clause;
  }
  // Whether a set with the kept assumptions strictly includes this one. Such
  // a set holds an argument outside this one's range, which it attacks
  // otherwise: the clause that asks for one is shorter as the set grows,
  // where one over every argument outside the set made a growth quadratic
  // in the framework. It holds only while its switch is assumed, and is
  // dropped for good after.
  bool larger(const std::vector<Literal>& kept) {
    std::vector<Literal> more = someIn(inRange);
    if (more.empty()) return false;
    ClauseSolver& solver = clauses.solver();
    const int toggle = solver.newVariable();
    more.push_back(negative(toggle));
    solver.addClause(more);
    std::vector<Literal> assumed = kept;
    for (int a : order) assumed.push_back(clauses.in(a));
    assumed.push_back(positive(toggle));
    const bool found = clauses.solve(assumed);
    solver.addClause({negative(toggle)});
    return found;
  }

  LabellingClauses& clauses;
  std::vector<char> inSet;
  // The range of the set.
  std::vector<char> inRange;
  std::vector<int> order;
};

// Whether every preferred extension holds x: a search for one without it.
// A candidate is a complete set without x that no preferred extension found
// so far includes; it grows first as far as x stays out, then as far as it
// goes. A preferred extension without x answers no; one with x rules out
// for good the sets it includes, all of which grow to it. The search for a
// complete set that attacks x comes first: without it, frameworks of a few
// thousand arguments took a hundred times the searches (measured), and the
// complete clauses took about as many as the admissible ones.
bool inEveryPreferred(const DLFile& af, int x, ClauseSolver::Counts& counts) {
  if (groundedLabelling(af)[x] == Label::IN) return true;
  LabellingClauses clauses(af, LabellingClauses::COMPLETE);
  const std::vector<Literal> without{negation(clauses.in(x))};
  // A complete set that attacks x grows to a preferred one that lacks it;
  // where none does, the clause says so to every later search.
  bool answer = !clauses.solve({clauses.attacked(x)});
  if (answer) clauses.solver().addClause({negation(clauses.attacked(x))});
  while (answer && clauses.solve(without)) {
    Growth candidate(clauses);
    candidate.grow(without);
    // Where a larger set still exists, it holds x, and so does every
    // preferred extension that includes the candidate.
    candidate.grow({});
    answer = candidate.holds(x);
    if (answer && !clauses.solver().addClause(candidate.outside())) break;
  }
  counts += clauses.solver().counts();
  return answer;
}

bool credulous(const DLFile& af, int code, int x, ClauseSolver::Counts& counts) {
  switch (code) {
    case EXT_CONFLICTFREE:
      return !af.isAttackedBy(x, x);
    case EXT_STABLE:
      return someSet(af, LabellingClauses::STABLE, x, true, counts);
    default:
      // An admissible set with x grows to a complete and a preferred one.
      return someSet(af, LabellingClauses::ADMISSIBLE, x, true, counts);
  }
}

bool sceptical(const DLFile& af, int code, int x, ClauseSolver::Counts& counts) {
  switch (code) {
    case EXT_STABLE:
      return !someSet(af, LabellingClauses::STABLE, x, false, counts);
    case EXT_COMPLETE:
      // The grounded extension is the least complete one.
      return groundedLabelling(af)[x] == Label::IN;
    case EXT_PREFERRED:
      return inEveryPreferred(af, x, counts);
    default:
      // The empty set is conflict-free and admissible.
      return false;
  }
}

bool answers(int code, int task) {
  const bool semantics = code == EXT_CONFLICTFREE || code == EXT_ADMISSIBLE || code == EXT_COMPLETE ||
                         code == EXT_PREFERRED || code == EXT_STABLE;
  return semantics && isAcceptanceTask(task);
}

}  // namespace

bool clauseAccepted(const DLFile& af, int code, int task, int index, ClauseSolver::Counts& counts) {
  if (!answers(code, task)) throw std::invalid_argument("no clause answer for this semantics and task");
  if (index < 0 || index >= af.getNumArgs()) throw std::invalid_argument("no such argument");
  return task == TASK_CREDULOUS ? credulous(af, code, index, counts) : sceptical(af, code, index, counts);
}

}  // namespace AF
