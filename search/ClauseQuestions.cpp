#include "search/ClauseQuestions.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "framework/GroundedLabelling.hpp"
#include "framework/Settings.hpp"
#include "search/LabellingClauses.hpp"

namespace AF {

namespace {

// Whether some set of the kind over part holds the literal asked: one
// search, with the literal as a clause, which CaDiCaL can simplify with
// where it cannot with an assumption.
bool someSet(const DLFile& af, LabellingClauses::Kind kind, const std::vector<char>& part, bool with, int x,
             ClauseSolver::Counts& counts) {
  LabellingClauses clauses(af, kind, part, ClauseSolver::FEW);
  clauses.solver().addClause({with ? clauses.in(x) : negation(clauses.in(x))});
  const bool found = clauses.solve({});
  counts += clauses.solver().counts();
  return found;
}

// Whether some stable set holds x (with), or lacks it.
bool someStable(const DLFile& af, int x, bool with, ClauseSolver::Counts& counts) {
  return someSet(af, LabellingClauses::STABLE, {}, with, x, counts);
}

// Whether some admissible set holds x. The part of one inside the arguments
// that reach x is admissible too, so the search is over that part alone.
bool someAdmissible(const DLFile& af, int x, ClauseSolver::Counts& counts) {
  return someSet(af, LabellingClauses::ADMISSIBLE, argumentsReaching(af, x), true, x, counts);
}

// A set of the last model, grown set by set to one that no set of the kind
// with the kept assumptions strictly includes. The members are assumed in
// the order they joined, so the searches along one growth share the levels
// of the members they have in common.
class Growth {
 public:
  Growth(const DLFile& af, LabellingClauses& clauses)
      : af(af), clauses(clauses), inSet(clauses.size(), 0), inRange(clauses.size(), 0) {
    take();
  }

  void grow(const std::vector<Literal>& kept) {
    while (larger(kept)) take();
  }
  // Whether a set of the kind with a in includes this one; the model is
  // such a set where one does.
  bool includedWith(int a) {
    std::vector<Literal> assumed{clauses.in(a)};
    for (int m : order) assumed.push_back(clauses.in(m));
    return clauses.solve(assumed);
  }

 private:
  // The range from the members, which admissible sets' clauses leave open.
  void take() {
    for (int a = 0; a < clauses.size(); a++)
      if (clauses.member(a) && !inSet[a]) {
        inSet[a] = 1;
        order.push_back(a);
      }
    for (int a = 0; a < clauses.size(); a++) {
      inRange[a] = inSet[a];
      for (int b : af.attackersOf(a)) inRange[a] = inRange[a] || inSet[b];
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

  const DLFile& af;
  LabellingClauses& clauses;
  std::vector<char> inSet;
  // The range of the set.
  std::vector<char> inRange;
  std::vector<int> order;
};

// A small admissible part of the last model, which holds x: x, and for each
// attacker of a member one member of the model that attacks it, unless one
// taken already does.
std::vector<int> defenceOf(const DLFile& af, const LabellingClauses& clauses, int x) {
  std::vector<int> part{x};
  std::vector<char> taken(clauses.size(), 0), answered(clauses.size(), 0);
  taken[x] = 1;
  for (std::size_t next = 0; next < part.size(); next++)
    for (int y : af.attackersOf(part[next])) {
      if (answered[y]) continue;
      answered[y] = 1;
      for (int t : af.attackersOf(y))
        if (taken[t]) goto defended;
      for (int t : af.attackersOf(y))
        if (clauses.member(t)) {
          taken[t] = 1;
          part.push_back(t);
          break;
        }
    defended:;
    }
  return part;
}

// In how many preferred extensions x is: a search for one without it.
// A candidate is an admissible set without x, grown as far as x stays out.
// A candidate that no admissible set with x includes grows only to
// preferred extensions without x: x is in some at most. Where one does, it
// holds an admissible part W with x, and a preferred extension P without x
// attacks W (else P with W is admissible and larger), as the candidate does
// not: the clause that W is attacked rules out the candidate and every
// other set that leaves W alone, wherever the sets differ away from x.
// Two searches come first. Where no admissible set holds x, no preferred
// extension does: on random frameworks of a few hundred arguments that is
// the case most often met, and the quickest to answer. An admissible set
// that attacks x grows to a preferred one that lacks it: without that
// search, frameworks of a few thousand arguments took a hundred times the
// searches (measured). Admissible sets took three quarters of the time of
// complete ones on the random frameworks, and fewer clauses.
Membership inPreferred(const DLFile& af, int x, ClauseSolver::Counts& counts) {
  // The preferred extensions inside the arguments that reach x are the parts
  // there of those of the framework.
  LabellingClauses clauses(af, LabellingClauses::ADMISSIBLE, argumentsReaching(af, x), ClauseSolver::FEW);
  const auto answer = [&](Membership m) {
    counts += clauses.solver().counts();
    return m;
  };
  if (!clauses.solve({clauses.in(x)})) return answer(Membership::NONE);
  if (clauses.solve({clauses.attacked(x)})) return answer(Membership::SOME);
  // No admissible set attacks x: the clauses say so to every later search.
  for (int b : af.attackersOf(x)) clauses.solver().addClause({negation(clauses.in(b))});
  const std::vector<Literal> without{negation(clauses.in(x))};
  while (clauses.solve(without)) {
    Growth candidate(af, clauses);
    candidate.grow(without);
    if (!candidate.includedWith(x)) return answer(Membership::SOME);
    std::vector<Literal> attacksPart;
    for (int w : defenceOf(af, clauses, x)) attacksPart.push_back(clauses.attacked(w));
    if (!clauses.solver().addClause(attacksPart)) break;
  }
  return answer(Membership::ALL);
}

bool credulous(const DLFile& af, int code, int x, ClauseSolver::Counts& counts) {
  switch (code) {
    case EXT_CONFLICTFREE:
      return !af.isAttackedBy(x, x);
    case EXT_STABLE:
      return someStable(af, x, true, counts);
    default:
      // An admissible set with x grows to a complete and a preferred one.
      return someAdmissible(af, x, counts);
  }
}

bool sceptical(const DLFile& af, int code, int x, ClauseSolver::Counts& counts) {
  switch (code) {
    case EXT_STABLE:
      return !someStable(af, x, false, counts);
    case EXT_PREFERRED:
      return inPreferred(af, x, counts) == Membership::ALL;
    default:
      // The empty set is conflict-free and admissible; the grounded
      // extension, the least complete set, leaves x out, as below.
      return false;
  }
}

// The answer where the grounded labelling gives it: its members are in
// every complete set, which holds none of the arguments they attack. A
// stable set is complete, but there may be none.
std::optional<bool> groundedAnswer(const DLFile& af, int code, int task, int x) {
  if (code == EXT_CONFLICTFREE || (code == EXT_ADMISSIBLE && task == TASK_SCEPTICAL)) return std::nullopt;
  const Label label = groundedLabelling(af)[x];
  if (label == Label::IN && (task == TASK_SCEPTICAL || code != EXT_STABLE)) return true;
  if (label == Label::OUT && (task == TASK_CREDULOUS || code != EXT_STABLE)) return false;
  if (code == EXT_COMPLETE && task == TASK_SCEPTICAL) return false;
  return std::nullopt;
}

bool answers(int code, int task) {
  const bool semantics = code == EXT_CONFLICTFREE || code == EXT_ADMISSIBLE || code == EXT_COMPLETE ||
                         code == EXT_PREFERRED || code == EXT_STABLE;
  return semantics && isAcceptanceTask(task);
}

}  // namespace

Membership preferredMembership(const DLFile& af, int index, ClauseSolver::Counts& counts) {
  const Label label = groundedLabelling(af)[index];
  if (label != Label::UNDECIDED) return label == Label::IN ? Membership::ALL : Membership::NONE;
  return inPreferred(af, index, counts);
}

bool clauseAccepted(const DLFile& af, int code, int task, int index, ClauseSolver::Counts& counts) {
  if (!answers(code, task)) throw std::invalid_argument("no clause answer for this semantics and task");
  if (index < 0 || index >= af.getNumArgs()) throw std::invalid_argument("no such argument");
  if (const auto known = groundedAnswer(af, code, task, index)) return *known;
  return task == TASK_CREDULOUS ? credulous(af, code, index, counts) : sceptical(af, code, index, counts);
}

}  // namespace AF
