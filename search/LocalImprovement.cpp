#include "search/LocalImprovement.hpp"

#include <gecode/int.hh>

#include <algorithm>
#include <memory>

namespace AF {

using namespace Gecode;

AttackGraph::AttackGraph(const DLFile& af)
    : attackers(af.getNumArgs()), attacked(af.getNumArgs()), self(af.getNumArgs(), 0) {
  for (int i = 0; i < af.getNumArgs(); i++)
    for (int a : af.attackersOf(i)) {
      if (a == i) {
        self[i] = 1;
        continue;
      }
      attackers[i].push_back(a);
      attacked[a].push_back(i);
    }
}

Flags AttackGraph::rangeOf(const Flags& members) const {
  Flags r(members);
  for (int i = 0; i < size(); i++)
    if (members[i])
      for (int b : attacked[i]) r[b] = 1;
  return r;
}

Pattern improvedPattern(const AttackGraph& g, const Flags& x, const Flags& t) {
  const int n = g.size();
  Flags differs(n, 0), taken(n, 0);
  Pattern p;
  const auto need = [&](int i, bool member) {
    if (taken[i]) return;
    taken[i] = 1;
    (member ? p.in : p.out).push_back(i);
  };
  std::vector<int> leaving, coming;
  for (int i = 0; i < n; i++)
    if (x[i] != t[i]) {
      differs[i] = 1;
      (x[i] ? leaving : coming).push_back(i);
    }
  for (int i : leaving) need(i, true);
  for (int i : coming) need(i, false);
  // No neighbour of a new member may be in.
  for (int i : coming) {
    for (int j : g.attackersOf(i))
      if (!differs[j]) need(j, false);
    for (int j : g.attackedBy(i))
      if (!differs[j]) need(j, false);
  }
  // What a leaving member covered stays covered: by a new member, or by a
  // member of t that does not change, which must then be in.
  const auto comingCovers = [&](int w) {
    if (differs[w] && t[w]) return true;
    for (int a : g.attackersOf(w))
      if (differs[a] && t[a]) return true;
    return false;
  };
  const auto keepCovered = [&](int w) {
    if (comingCovers(w)) return;
    if (t[w]) {
      need(w, true);
      return;
    }
    for (int a : g.attackersOf(w))
      if (t[a]) {
        need(a, true);
        return;
      }
  };
  for (int i : leaving) {
    keepCovered(i);
    for (int w : g.attackedBy(i)) keepCovered(w);
  }
  // One argument the change gains, the one with the fewest attackers: with
  // its attackers out the set does not cover it. (It is a new member or
  // attacked by one, and so out already.)
  const Flags before = g.rangeOf(x);
  int gained = -1;
  const auto consider = [&](int w) {
    if (before[w]) return;
    if (gained < 0 || g.attackersOf(w).size() < g.attackersOf(gained).size()) gained = w;
  };
  for (int i : coming) {
    consider(i);
    for (int w : g.attackedBy(i)) consider(w);
  }
  if (gained >= 0)
    for (int a : g.attackersOf(gained))
      if (!differs[a]) need(a, false);
  return p;
}

namespace {

// A set beside a fixed one, x, kept up to date one argument at a time: its
// attacks among members, and how many arguments x covers that it does not
// and the other way round.
class Comparison {
 public:
  Comparison(const AttackGraph& g, const Flags& x, const Flags& s)
      : g(g), set(s), before(g.rangeOf(x)), covers(g.size(), 0) {
    for (int i = 0; i < g.size(); i++) {
      if (!s[i]) continue;
      covers[i]++;
      for (int b : g.attackedBy(i)) covers[b]++;
      if (g.selfAttacking(i)) conflicts++;
      for (int b : g.attackedBy(i)) conflicts += s[b];
    }
    for (int i = 0; i < g.size(); i++) tally(i, +1);
  }

  // Whether the set is conflict-free and its range strictly includes x's.
  bool improves() const { return conflicts == 0 && lost == 0 && gained > 0; }

  void flip(int i) {
    const int d = set[i] ? -1 : 1;
    int touching = g.selfAttacking(i) ? 1 : 0;
    for (int a : g.attackersOf(i)) touching += set[a];
    for (int b : g.attackedBy(i)) touching += set[b];
    conflicts += d * touching;
    set[i] = static_cast<char>(!set[i]);
    change(i, d);
    for (int b : g.attackedBy(i)) change(b, d);
  }

  const Flags& current() const { return set; }

 private:
  void change(int w, int d) {
    tally(w, -1);
    covers[w] += d;
    tally(w, +1);
  }
  void tally(int w, int sign) {
    const bool now = covers[w] > 0;
    if (before[w] && !now) lost += sign;
    if (!before[w] && now) gained += sign;
  }

  const AttackGraph& g;
  Flags set;
  const Flags before;
  std::vector<int> covers;
  int conflicts = 0;
  int lost = 0;
  int gained = 0;
};

}  // namespace

Flags closestImprovement(const AttackGraph& g, const Flags& x, Flags t) {
  Comparison c(g, x, t);
  for (int i = 0; i < g.size(); i++) {
    if (c.current()[i] == x[i]) continue;
    c.flip(i);
    if (!c.improves()) c.flip(i);
  }
  return c.current();
}

namespace {

// The members of one region, the set outside it fixed: conflict-free, and
// covering what the set covers and the target too. The branching tries the
// set's own values first, so that the first solution changes little.
class RegionModel : public Space {
 public:
  RegionModel(const AttackGraph& g, const Flags& x, const Flags& covered, const std::vector<int>& region,
              const std::vector<int>& place, int target, int fixed)
      : vars(*this, static_cast<int>(region.size()), 0, 1), prefer(std::make_shared<std::vector<int>>()) {
    const auto inside = [&](int i) { return place[i] >= 0; };
    for (std::size_t k = 0; k < region.size(); k++) {
      const int i = region[k];
      prefer->push_back(x[i]);
      bool blocked = g.selfAttacking(i);
      for (int j : g.attackersOf(i)) blocked = blocked || (!inside(j) && x[j]);
      for (int j : g.attackedBy(i)) {
        blocked = blocked || (!inside(j) && x[j]);
        if (inside(j)) rel(*this, vars[k], BOT_AND, vars[place[j]], 0);
      }
      if (blocked) rel(*this, vars[k], IRT_EQ, 0);
      if (i == fixed) rel(*this, vars[k], IRT_EQ, x[i]);
    }
    // The arguments whose coverage the region decides: its own and the ones
    // it attacks.
    std::vector<int> affected(region);
    for (int i : region)
      for (int j : g.attackedBy(i))
        if (!inside(j)) affected.push_back(j);
    std::sort(affected.begin(), affected.end());
    affected.erase(std::unique(affected.begin(), affected.end()), affected.end());
    for (int w : affected) {
      if (!covered[w] && w != target) continue;
      bool coveredOutside = !inside(w) && x[w];
      BoolVarArgs by;
      if (inside(w)) by << vars[place[w]];
      for (int a : g.attackersOf(w)) {
        if (inside(a))
          by << vars[place[a]];
        else
          coveredOutside = coveredOutside || x[a];
      }
      if (coveredOutside) continue;
      if (by.size() == 0) {
        fail();
        return;
      }
      rel(*this, BOT_OR, by, 1);
    }
    branch(*this, vars, BOOL_VAR_NONE(), BOOL_VAL(&RegionModel::preferred));
  }
  RegionModel(RegionModel& s) : Space(s), prefer(s.prefer) { vars.update(*this, s.vars); }
  Space* copy() override { return new RegionModel(*this); }
  int value(int k) const { return vars[k].val(); }

 private:
  static int preferred(const Space& home, BoolVar, int k) {
    return (*static_cast<const RegionModel&>(home).prefer)[k];
  }

  BoolVarArray vars;
  std::shared_ptr<std::vector<int>> prefer;
};

}  // namespace

RegionSearch::RegionSearch(const AttackGraph& g) : graph(g), place(g.size(), -1) {}

const std::vector<int>& RegionSearch::region(int target, int radius, std::size_t most) {
  clear();
  members.push_back(target);
  place[target] = 0;
  std::size_t from = 0;
  for (int step = 0; step < radius; step++) {
    const std::size_t to = members.size();
    for (std::size_t k = from; k < to; k++)
      for (const std::vector<int>* row : {&graph.attackersOf(members[k]), &graph.attackedBy(members[k])})
        for (int j : *row) {
          if (place[j] >= 0) continue;
          if (members.size() >= most) return members;
          place[j] = static_cast<int>(members.size());
          members.push_back(j);
        }
    from = to;
  }
  return members;
}

void RegionSearch::clear() {
  for (int i : members) place[i] = -1;
  members.clear();
}

Flags RegionSearch::improve(const Flags& x, const Flags& covered, int target, int radius, int fixed) {
  const std::vector<int>& inside = region(target, radius);
  std::unique_ptr<RegionModel> root(new RegionModel(graph, x, covered, inside, place, target, fixed));
  if (root->status() == SS_FAILED) return {};
  // The engine takes the space over rather than copying it.
  Search::Options options;
  options.clone = false;
  DFS<RegionModel> engine(root.release(), options);
  std::unique_ptr<RegionModel> s(engine.next());
  stats += engine.statistics();
  if (!s) return {};
  Flags t(x);
  for (std::size_t k = 0; k < inside.size(); k++) t[inside[k]] = static_cast<char>(s->value(static_cast<int>(k)));
  return t;
}

}  // namespace AF
