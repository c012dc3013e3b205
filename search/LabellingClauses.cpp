#include "search/LabellingClauses.hpp"

namespace AF {

LabellingClauses::LabellingClauses(const DLFile& af, Kind kind) : LabellingClauses(af, kind, {}) {}

LabellingClauses::LabellingClauses(const DLFile& af, Kind kind, const std::vector<char>& part)
    : arguments(af.getNumArgs()), part(part) {
  // The members first, then attacked and ranged, which the members decide:
  // the search branches on the members alone.
  for (int v = 0; v < 3 * arguments; v++) clauses.newVariable(v < arguments);
  addConflictFree(af);
  if (kind == ADMISSIBLE || kind == COMPLETE) addDefence(af);
  if (kind == COMPLETE) addDefended(af);
  if (kind == STABLE) addStable();
  for (int a = 0; a < arguments; a++)
    if (!inPart(a)) clauses.addClause({negation(in(a))});
  // The grounded labelling needs no unit clauses: the complete and the
  // stable clauses propagate it before any decision (the same conflicts and
  // propagations with the units as without, measured).
}

void LabellingClauses::addConflictFree(const DLFile& af) {
  for (int a = 0; a < arguments; a++) {
    if (!inPart(a)) continue;
    // attacked(a) <-> some attacker of a is in.
    std::vector<Literal> someAttacker{negation(attacked(a))};
    for (int b : af.attackersOf(a)) {
      // A self-attacker gives the unit clause -in(a).
      clauses.addClause({negation(in(b)), negation(in(a))});
      clauses.addClause({negation(in(b)), attacked(a)});
      someAttacker.push_back(in(b));
    }
    clauses.addClause(someAttacker);
    // ranged(a) <-> in(a) or attacked(a).
    clauses.addClause({negation(ranged(a)), in(a), attacked(a)});
    clauses.addClause({negation(in(a)), ranged(a)});
    clauses.addClause({negation(attacked(a)), ranged(a)});
  }
}

void LabellingClauses::addDefence(const DLFile& af) {
  for (int a = 0; a < arguments; a++)
    if (inPart(a))
      for (int b : af.attackersOf(a)) clauses.addClause({negation(in(a)), attacked(b)});
}

void LabellingClauses::addDefended(const DLFile& af) {
  for (int a = 0; a < arguments; a++) {
    if (!inPart(a)) continue;
    std::vector<Literal> defended{in(a)};
    for (int b : af.attackersOf(a)) defended.push_back(negation(attacked(b)));
    clauses.addClause(defended);
  }
}

void LabellingClauses::addStable() {
  for (int a = 0; a < arguments; a++)
    if (inPart(a)) clauses.addClause({ranged(a)});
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
