#include "search/MaximalRangeSearch.hpp"

#include <algorithm>

namespace AF {

MaximalRangeSearch::MaximalRangeSearch(const DLFile& af, LabellingClauses::Kind kind)
    : sets(af, kind), arguments(af.getNumArgs()) {}

bool MaximalRangeSearch::hasStable() {
  if (!stable) {
    std::vector<Literal> everything;
    for (int a = 0; a < arguments; a++) everything.push_back(sets.ranged(a));
    stable = sets.solve(everything);
  }
  return *stable;
}

std::optional<Flags> MaximalRangeSearch::find(Literal condition) {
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
    const bool open = grow(candidate, condition);
    const Flags found = candidate.members;
    if (!open || !beyond(candidate, -1)) {
      retire(candidate);
      record(found);
      return found;
    }
    // The candidate's range is not maximal, nor any range inside it.
    sets.solver().addClause(outside(candidate.range, {}));
    Growth larger = std::move(candidate);
    take(larger);
    grow(larger, -1);
    retire(larger);
    record(larger.members);
    std::vector<Literal> assumed{guard};
    for (int a : larger.order) assumed.push_back(sets.ranged(a));
    assumed.push_back(condition);
    if (sets.solve(assumed)) {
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
  Flags members(arguments, 0), range(arguments, 0);
  for (int a = 0; a < arguments; a++) {
    members[a] = sets.member(a);
    range[a] = sets.inRange(a);
  }
  // The assumptions of the searches along a growth then share their first
  // levels, those of the range they share.
  const auto gone = std::find_if(g.order.begin(), g.order.end(), [&](int a) { return !range[a]; });
  g.order.erase(gone, g.order.end());
  Flags ordered(arguments, 0);
  for (int a : g.order) ordered[a] = 1;
  for (int a = 0; a < arguments; a++)
    if (range[a] && !ordered[a]) g.order.push_back(a);
  g.members = std::move(members);
  g.range = std::move(range);
}

bool MaximalRangeSearch::grow(Growth& g, Literal condition) {
  while (beyond(g, condition)) take(g);
  return g.more >= 0;
}

bool MaximalRangeSearch::beyond(Growth& g, Literal condition) {
  if (g.more < 0) {
    std::vector<Literal> more = outside(g.range, {});
    if (more.empty()) return false;
    g.more = positive(sets.solver().newVariable());
    more.push_back(negation(g.more));
    sets.solver().addClause(more);
  }
  std::vector<Literal> assumed;
  if (guard >= 0) assumed.push_back(guard);
  for (int a : g.order) assumed.push_back(sets.ranged(a));
  if (condition >= 0) assumed.push_back(condition);
  assumed.push_back(g.more);
  return sets.solve(assumed);
}

void MaximalRangeSearch::retire(Growth& g) {
  if (g.more >= 0) sets.solver().addClause({negation(g.more)});
  g.more = -1;
}

std::vector<Literal> MaximalRangeSearch::outside(const Flags& range, std::vector<Literal> clause) const {
  for (int a = 0; a < arguments; a++)
    if (!range[a]) clause.push_back(sets.ranged(a));
  return clause;
}

}  // namespace AF
