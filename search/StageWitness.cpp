#include "search/StageWitness.hpp"

#include <algorithm>

#include "search/ClauseStatistics.hpp"

namespace AF {

StageWitness::StageWitness(const DLFile& af) : graph(af), arguments(af.getNumArgs()), ordered(arguments, 0) {
  // Members first, then the range flags, which the members decide.
  for (int v = 0; v < 2 * arguments; v++) clauses.newVariable();
  for (int i = 0; i < arguments; i++) {
    std::vector<Literal> reached{negation(covered(i)), member(i)};
    clauses.addClause({negation(member(i)), covered(i)});
    for (int a : af.attackersOf(i)) {
      // Conflict-free, and a member's targets are in its set's range.
      clauses.addClause({negation(member(a)), negation(member(i))});
      clauses.addClause({negation(member(a)), covered(i)});
      reached.push_back(member(a));
    }
    // In the range only as a member or a member's target.
    clauses.addClause(reached);
  }
}

Gecode::Search::Statistics StageWitness::statistics() const { return statisticsOf(clauses.counts()); }

Literal StageWitness::someMember(const std::vector<int>& group) {
  auto known = groups.find(group);
  if (known == groups.end()) {
    const Literal some = positive(clauses.newVariable());
    std::vector<Literal> one{negation(some)};
    for (int i : group) {
      clauses.addClause({negation(member(i)), some});
      one.push_back(member(i));
    }
    clauses.addClause(one);
    known = groups.emplace(group, some).first;
  }
  return known->second;
}

Flags StageWitness::found() const {
  Flags set(arguments, 0);
  for (int i = 0; i < arguments; i++) set[i] = clauses.model(variableOf(member(i)));
  return set;
}

Flags StageWitness::larger(const Flags& set, const Flags& range, int index, Literal keeps) {
  std::vector<Literal> more = outside(range, {});
  if (more.empty()) return {};
  // The clause that asks for one more argument in the range holds only
  // while its switch is assumed, and is dropped for good after.
  const int toggle = clauses.newVariable();
  more.push_back(negative(toggle));
  clauses.addClause(more);
  std::vector<Literal> assumed;
  for (int i : inOrder(range)) assumed.push_back(covered(i));
  assumed.push_back(keeps);
  assumed.push_back(positive(toggle));
  const bool some = clauses.solve(assumed);
  clauses.addClause({negative(toggle)});
  return some ? closestImprovement(graph, set, found(), index) : Flags();
}

const std::vector<int>& StageWitness::inOrder(const Flags& range) {
  const auto gone = std::find_if(rangeOrder.begin(), rangeOrder.end(), [&](int i) { return !range[i]; });
  for (auto i = gone; i != rangeOrder.end(); ++i) ordered[*i] = 0;
  rangeOrder.erase(gone, rangeOrder.end());
  for (int i = 0; i < arguments; i++)
    if (range[i] && !ordered[i]) {
      rangeOrder.push_back(i);
      ordered[i] = 1;
    }
  return rangeOrder;
}

std::vector<Literal> StageWitness::outside(const Flags& range, std::vector<Literal> clause) const {
  for (int i = 0; i < arguments; i++)
    if (!range[i]) clause.push_back(covered(i));
  return clause;
}

void StageWitness::learn(const Flags& set, const Flags& better) {
  const Pattern p = improvedPattern(graph, set, better);
  std::vector<Literal> notMatching;
  for (int i : p.in) notMatching.push_back(negation(member(i)));
  for (int i : p.out) notMatching.push_back(member(i));
  for (const std::vector<int>& group : p.coveredBy) notMatching.push_back(negation(someMember(group)));
  if (p.outOfRange >= 0) notMatching.push_back(covered(p.outOfRange));
  clauses.addClause(notMatching);
}

std::optional<bool> StageWitness::exists(int index, int value, unsigned long budget) {
  const Literal wanted = value ? member(index) : negation(member(index));
  // Where a stable set exists, the stage extensions are the stable sets.
  if (!stable || *stable) {
    std::vector<Literal> everything;
    for (int i = 0; i < arguments; i++) everything.push_back(covered(i));
    if (!stable) stable = clauses.solve(everything);
    if (*stable) {
      everything.push_back(wanted);
      return clauses.solve(everything);
    }
  }
  for (; budget > 0; budget--) {
    if (!clauses.solve({wanted})) return false;
    Flags set = found();
    // The range of the set before the last step: a change of one argument
    // keeps the value, so the step that takes it away computed it.
    Flags range;
    // The candidate grows, by a change of one argument that keeps the value
    // where one does, until a change takes the value away.
    do {
      Flags next = oneArgumentImprovement(graph, set, index);
      if (next.empty()) {
        // A larger set with the value grows the candidate on; one without it
        // teaches its pattern either way.
        range = graph.rangeOf(set);
        const Flags losing = larger(set, range, index, negation(wanted));
        next = larger(set, range, index, wanted);
        if (next.empty() && losing.empty()) return true;
        if (next.empty())
          next = losing;
        else if (!losing.empty())
          learn(set, losing);
      }
      learn(set, next);
      set = std::move(next);
    } while (set[index] == value);
    // Some set's range strictly includes the candidate's, and so that of
    // every set whose range lies inside the candidate's.
    clauses.addClause(outside(range, {}));
    // No set with the value has a range that includes the larger set's,
    // else it would have grown the candidate: a set with the value and a
    // range inside the larger set's has a range strictly inside it.
    clauses.addClause(outside(graph.rangeOf(set), {negation(wanted)}));
  }
  return std::nullopt;
}

bool stageExtensionExists(const DLFile& af, int index, int value, Gecode::Search::Statistics& stats) {
  // The searches in turn, as (argument, value), the question's own first.
  std::vector<std::pair<int, int>> searches{{index, value}};
  const AttackGraph graph(af);
  if (value == 0 && !graph.selfAttacking(index))
    for (const std::vector<int>* row : {&graph.attackersOf(index), &graph.attackedBy(index)})
      for (int j : *row)
        if (std::find(searches.begin(), searches.end(), std::make_pair(j, 1)) == searches.end())
          searches.emplace_back(j, 1);
  StageWitness witness(af);
  std::optional<bool> answer;
  for (unsigned long budget = 1; !answer; budget *= 2)
    for (auto s = searches.begin(); s != searches.end() && !answer;) {
      const std::optional<bool> found = witness.exists(s->first, s->second, budget);
      if (!found) {
        ++s;
      } else if (*found || s == searches.begin()) {
        answer = *found;
      } else {
        s = searches.erase(s);
        if (searches.size() == 1) answer = false;
      }
    }
  stats = witness.statistics();
  return *answer;
}

}  // namespace AF
