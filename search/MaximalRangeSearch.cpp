/*
 * Finds a set of the given kind that meets a condition and whose range no other set's range
 * strictly includes. Where a stable set exists, one more search settles a question; otherwise a
 * set's range is grown step by step until no larger one exists. All questions share one solver, so
 * clauses meant for a while hang on a fresh literal, assumed while they count and denied by a unit
 * clause afterwards.
 */
#include "search/MaximalRangeSearch.hpp"

namespace AF {

MaximalRangeSearch::MaximalRangeSearch(const DLFile& af, LabellingClauses::Kind kind)
    // Each growth asks for any larger range, where CaDiCaL's own settings
    // took two thirds of the time on semi-stable and eager questions of
    // small-world frameworks with mutual attacks.
    : sets(af, kind, ClauseSolver::ANY), arguments(af.getNumArgs()) {}

bool MaximalRangeSearch::hasStable() {
  if (!stable) {
    std::vector<Literal> everything;
    for (int a = 0; a < arguments; a++) everything.push_back(sets.ranged(a));
    stable = sets.solve(everything);
  }
  return *stable;
}

std::optional<Flags> MaximalRangeSearch::find(Literal condition) {
  // With a stable set, the maximal ranges are exactly those holding every argument.
  if (!hasStable()) return findWithoutStable(condition);
  std::vector<Literal> everything{condition};
  for (int a = 0; a < arguments; a++) everything.push_back(sets.ranged(a));
  if (!sets.solve(everything)) return std::nullopt;
  Growth g;
  take(g);
  record(g.members);
  return g.members;
}

std::optional<Flags> MaximalRangeSearch::findWithoutStable(Literal condition) {
  // Clauses with the negated guard bind this question alone: the unit clause after the climb
  // satisfies them, so a later condition can meet those sets again.
  guard = positive(sets.solver().newVariable());
  std::optional<Flags> answer = climb(condition);
  sets.solver().addClause({negation(guard)});
  guard = -1;
  return answer;
}

std::optional<Flags> MaximalRangeSearch::climb(Literal condition) {
  while (sets.solve({guard, condition})) {
    Growth candidate;
    take(candidate);
    // Growth keeps the condition first, then drops it: the candidate is an answer only if no range
    // is larger even without it. grow is false only once the range holds every argument.
    if (!grow(candidate, condition) || !beyond(candidate, -1)) {
      release(candidate);
      record(candidate.members);
      return candidate.members;
    }
    // The candidate's range is not maximal, nor any range inside it.
    sets.solver().addClause(outside(candidate.range, {}));
    Growth larger = std::move(candidate);
    take(larger);
    grow(larger, -1);
    retire(larger);
    record(larger.members);
    // As the range is maximal, any set covering it has exactly this range, so one search decides
    // the condition for all of them.
    const bool withCondition = sets.solve({guard, hold(larger), condition});
    release(larger);
    if (withCondition) {
      take(larger);
      record(larger.members);
      return larger.members;
    }
    // No set with this maximal range has the condition: the rest of the
    // question passes over every set whose range lies inside it.
    sets.solver().addClause(outside(larger.range, {negation(guard)}));
  }
  return std::nullopt;
}

void MaximalRangeSearch::take(Growth& g) {
  retire(g);
  g.members.assign(arguments, 0);
  g.range.assign(arguments, 0);
  for (int a = 0; a < arguments; a++) {
    g.members[a] = sets.member(a);
    g.range[a] = sets.inRange(a);
  }
}

Literal MaximalRangeSearch::hold(Growth& g) {
  if (g.heldRange.empty()) g.heldRange.assign(arguments, 0);
  std::vector<int> fresh;
  for (int a = 0; a < arguments; a++)
    if (g.range[a] && !g.heldRange[a]) fresh.push_back(a);
  if (fresh.empty() && g.held >= 0) return g.held;
  const Literal h = positive(sets.solver().newVariable());
  // The range of a Growth only grows, so each literal implies the one before: going from {0, 1} to
  // {0, 1, 3} adds this link and one clause for 3.
  if (g.held >= 0) sets.solver().addClause({negation(h), g.held});
  for (int a : fresh) {
    sets.solver().addClause({negation(h), sets.ranged(a)});
    g.heldRange[a] = 1;
  }
  g.held = h;
  g.holds.push_back(h);
  return h;
}

bool MaximalRangeSearch::grow(Growth& g, Literal condition) {
  while (beyond(g, condition)) take(g);
  return g.more >= 0;
}

bool MaximalRangeSearch::beyond(Growth& g, Literal condition) {
  // The literal serves every call on the same range, whatever the condition, until take retires
  // it.
  if (g.more < 0) {
    std::vector<Literal> more = outside(g.range, {});
    if (more.empty()) return false;
    g.more = positive(sets.solver().newVariable());
    more.push_back(negation(g.more));
    sets.solver().addClause(more);
  }
  std::vector<Literal> assumed{hold(g)};
  if (guard >= 0) assumed.push_back(guard);
  if (condition >= 0) assumed.push_back(condition);
  assumed.push_back(g.more);
  return sets.solve(assumed);
}

void MaximalRangeSearch::retire(Growth& g) {
  if (g.more >= 0) sets.solver().addClause({negation(g.more)});
  g.more = -1;
}

void MaximalRangeSearch::release(Growth& g) {
  retire(g);
  for (Literal h : g.holds) sets.solver().addClause({negation(h)});
  g.holds.clear();
  g.held = -1;
  g.heldRange.clear();
}

// A range holding every argument leaves the clause as given; beyond reads an empty one as no
// larger range.
std::vector<Literal> MaximalRangeSearch::outside(const Flags& range, std::vector<Literal> clause) const {
  for (int a = 0; a < arguments; a++)
    if (!range[a]) clause.push_back(sets.ranged(a));
  return clause;
}

}  // namespace AF
