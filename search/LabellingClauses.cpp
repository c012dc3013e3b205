#include "search/LabellingClauses.hpp"

namespace AF {

namespace {

// The attackers an argument has on average in a dense framework.
constexpr long DENSE_ATTACKERS = 32;

}  // namespace

LabellingClauses::LabellingClauses(const DLFile& af, Kind kind, ClauseSolver::Tuning tuning)
    : LabellingClauses(af, kind, {}, tuning) {}

LabellingClauses::LabellingClauses(const DLFile& af, Kind kind, const std::vector<char>& part,
                                   ClauseSolver::Tuning tuning)
    : arguments(af.getNumArgs()), part(part), clauses(tuning) {
  // The members first, then attacked and ranged, which the members decide.
  for (int v = 0; v < 3 * arguments; v++) clauses.newVariable();
  // On dense frameworks most of the time goes to adding clauses (seven
  // tenths of a stable question on 438 arguments and 77,717 attacks):
  // each kind takes the fewest clauses an attack that say what it needs.
  // Admissible sets need attacked only as far as it implies an attack, and
  // stable sets not at all. Where attacked is exact, an attacked member is
  // a conflict: one clause an argument, where one an attack said the same.
  const bool exact = kind == CONFLICT_FREE || kind == COMPLETE;
  if (exact) {
    addAttackedIfSo(af);
    addUnattackedMembers();
  } else {
    addConflictFree(af);
  }
  if (kind == STABLE) {
    addStable(af);
  } else {
    addAttackedOnlyIfSo(af);
    if (kind != CONFLICT_FREE) addDefence(af);
    if (kind == COMPLETE) addDefended(af);
    if (exact) addRange();
  }
  for (int a = 0; a < arguments; a++)
    if (!inPart(a)) clauses.addClause({negation(in(a))});
  // Where each argument has dozens of attackers, any set of the kind holds
  // few arguments, and a search that tries members first meets a conflict
  // at each: on 438 arguments and 77,717 attacks a sceptical preferred
  // question took 466 conflicts so, and none trying every variable false
  // first. On sparse frameworks of 300 arguments and 2,400 attacks that took
  // a fifth more of the time.
  if (af.getNumAttacks() > DENSE_ATTACKERS * static_cast<long>(arguments))
    for (int v = 0; v < 3 * arguments; v++) clauses.prefer(negative(v));
  // The grounded labelling needs no unit clauses: the complete and the
  // stable clauses propagate it before any decision (the same conflicts and
  // propagations with the units as without, measured).
}

template <class Each>
void LabellingClauses::forEachAttack(const DLFile& af, Each each) {
  // The targets of a, marked while its attackers are walked: a search of
  // a's targets for each attacker took a tenth of a dense question.
  std::vector<char> attackedByA(arguments, 0);
  for (int a = 0; a < arguments; a++) {
    if (!inPart(a)) continue;
    const auto targets = af.attackedRange(a);
    for (auto t = targets.first; t != targets.second; ++t) attackedByA[t->first] = 1;
    for (int b : af.attackersOf(a)) each(b, a, attackedByA[b] != 0);
    for (auto t = targets.first; t != targets.second; ++t) attackedByA[t->first] = 0;
  }
}

void LabellingClauses::addConflictFree(const DLFile& af) {
  forEachAttack(af, [this](int b, int a, bool back) {
    // A self-attacker gives the unit clause -in(a); a mutual attack one
    // clause for both directions.
    if (b <= a || !back) clauses.addClause({negation(in(b)), negation(in(a))});
  });
}

void LabellingClauses::addUnattackedMembers() {
  for (int a = 0; a < arguments; a++)
    if (inPart(a)) clauses.addClause({negation(in(a)), negation(attacked(a))});
}

template <class First>
void LabellingClauses::addOrSomeAttackerIn(const DLFile& af, First first) {
  for (int a = 0; a < arguments; a++) {
    if (!inPart(a)) continue;
    std::vector<Literal> clause{first(a)};
    for (int b : af.attackersOf(a)) clause.push_back(in(b));
    clauses.addClause(clause);
  }
}

void LabellingClauses::addAttackedOnlyIfSo(const DLFile& af) {
  addOrSomeAttackerIn(af, [this](int a) { return negation(attacked(a)); });
}

void LabellingClauses::addAttackedIfSo(const DLFile& af) {
  for (int a = 0; a < arguments; a++)
    if (inPart(a))
      for (int b : af.attackersOf(a)) clauses.addClause({negation(in(b)), attacked(a)});
}

void LabellingClauses::addDefence(const DLFile& af) {
  forEachAttack(af, [this](int b, int a, bool back) {
    // Where a attacks b back, it defends itself: the clause would say
    // nothing of admissible sets, and repeat one of attackedIfSo.
    if (!back) clauses.addClause({negation(in(a)), attacked(b)});
  });
}

void LabellingClauses::addDefended(const DLFile& af) {
  for (int a = 0; a < arguments; a++) {
    if (!inPart(a)) continue;
    std::vector<Literal> defended{in(a)};
    for (int b : af.attackersOf(a)) defended.push_back(negation(attacked(b)));
    clauses.addClause(defended);
  }
}

void LabellingClauses::addRange() {
  for (int a = 0; a < arguments; a++) {
    if (!inPart(a)) continue;
    clauses.addClause({negation(ranged(a)), in(a), attacked(a)});
    clauses.addClause({negation(in(a)), ranged(a)});
    clauses.addClause({negation(attacked(a)), ranged(a)});
  }
}

void LabellingClauses::addStable(const DLFile& af) {
  addOrSomeAttackerIn(af, [this](int a) { return in(a); });
}

std::vector<char> argumentsReaching(const DLFile& af, int index) {
  std::vector<char> seen(af.getNumArgs(), 0);
  std::vector<int> todo{index};
  seen[index] = 1;
  while (!todo.empty()) {
    const int a = todo.back();
    todo.pop_back();
    for (int b : af.attackersOf(a))
      if (!seen[b]) {
        seen[b] = 1;
        todo.push_back(b);
      }
  }
  return seen;
}

}  // namespace AF
