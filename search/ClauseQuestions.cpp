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

// What a set C without x, with which some admissible set M holds x, leaves
// to refute: a small part S of M outside C, with x, that C and S defend
// together, and the attackers of S that only C attacks.
struct Refutation {
  std::vector<int> part;
  std::vector<int> leftToSet;
};

// S is x and, for each attacker of a member that neither C nor S attacks
// yet, one member of M outside C that does: C attacks the attackers of S
// everywhere else, so S stays near x.
Refutation refutationOf(const DLFile& af, const std::vector<char>& set, const std::vector<char>& model, int x) {
  const int n = af.getNumArgs();
  std::vector<char> bySet(n, 0), byPart(n, 0);
  const auto markTargets = [&af](int a, std::vector<char>& by) {
    for (auto t = af.attackedRange(a); t.first != t.second; ++t.first) by[t.first->first] = 1;
  };
  for (int a = 0; a < n; a++)
    if (set[a]) markTargets(a, bySet);
  Refutation r;
  const auto take = [&](int a) {
    r.part.push_back(a);
    markTargets(a, byPart);
  };
  take(x);
  for (std::size_t next = 0; next < r.part.size(); next++)
    for (int y : af.attackersOf(r.part[next])) {
      if (bySet[y] || byPart[y]) continue;
      // M is admissible, and C does not attack y: a member of M outside C does.
      for (int t : af.attackersOf(y))
        if (model[t] && !set[t]) {
          take(t);
          break;
        }
    }
  std::vector<char> listed(n, 0);
  for (int a : r.part)
    for (int y : af.attackersOf(a))
      if (!byPart[y] && !listed[y]) {
        listed[y] = 1;
        r.leftToSet.push_back(y);
      }
  return r;
}

std::vector<char> modelMembers(const LabellingClauses& clauses) {
  std::vector<char> members(clauses.size(), 0);
  for (int a = 0; a < clauses.size(); a++) members[a] = clauses.member(a);
  return members;
}

// In how many preferred extensions x is: a search for one without it.
// A candidate is a complete set C without x. Where no admissible set
// holds C and x, every preferred extension that includes C, and one does,
// lacks x: x is in some at most. Where one, M, does, take its part S as
// above: a preferred extension P without x that attacks no member of S and
// every attacker of S that C attacks would defend S too, and P with S would
// be admissible and larger. So P attacks a member of S or leaves one of
// those attackers alone, and C does neither: the clause that says so rules
// out C and every set that agrees with it near x, wherever the sets differ
// further away. On small-world frameworks with mutual attacks, a part of M
// that defends itself without C took most of M, and its clause (that P
// attacks it) ruled out so few sets that a question took tens of thousands
// of candidates and minutes, where this one takes a few (measured).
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
  // A complete candidate holds what it defends, which leaves less of M to
  // S: admissible candidates, the empty set first, took a hundred times the
  // candidates on small-world frameworks with mutual attacks (measured). The
  // clauses then also tell which arguments a candidate leaves unattacked.
  clauses.narrowToComplete(af);
  // The clauses that rule candidates out hold only while candidate is
  // assumed: a set with x breaks them.
  const Literal candidate = positive(clauses.solver().newVariable());
  while (clauses.solve({candidate, negation(clauses.in(x))})) {
    const std::vector<char> set = modelMembers(clauses);
    std::vector<Literal> withX{clauses.in(x)};
    for (int a = 0; a < clauses.size(); a++)
      if (set[a]) withX.push_back(clauses.in(a));
    if (!clauses.solve(withX)) return answer(Membership::SOME);
    const Refutation r = refutationOf(af, set, modelMembers(clauses), x);
    std::vector<Literal> ruledOut{negation(candidate)};
    for (int s : r.part) ruledOut.push_back(clauses.attacked(s));
    for (int y : r.leftToSet) ruledOut.push_back(negation(clauses.attacked(y)));
    clauses.solver().addClause(ruledOut);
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

std::optional<bool> someStableIfAny(const DLFile& af, int index, bool with, ClauseSolver::Counts& counts) {
  LabellingClauses clauses(af, LabellingClauses::STABLE, ClauseSolver::FEW);
  const auto answer = [&](std::optional<bool> a) {
    counts += clauses.solver().counts();
    return a;
  };
  if (!clauses.solve({})) return answer(std::nullopt);
  // The first stable set found may answer already; else the search goes on
  // with what it has learnt.
  if (clauses.member(index) == with) return answer(true);
  clauses.solver().addClause({with ? clauses.in(index) : negation(clauses.in(index))});
  return answer(clauses.solve({}));
}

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
