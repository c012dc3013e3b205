#include "search/LocalImprovement.hpp"

#include <algorithm>

namespace AF {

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
  Flags differs(n, 0);
  // What the pattern asks of each argument: -1 nothing, 1 in, 0 out.
  std::vector<int> asks(n, -1);
  Pattern p;
  const auto need = [&](int i, bool member) {
    if (asks[i] >= 0) return;
    asks[i] = member;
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
  // What a leaving member covered stays covered: by a new member, or by
  // some member that does not change.
  const auto comingCovers = [&](int w) {
    if (differs[w] && t[w]) return true;
    for (int a : g.attackersOf(w))
      if (differs[a] && t[a]) return true;
    return false;
  };
  Flags kept(n, 0);
  const auto keepCovered = [&](int w) {
    if (kept[w] || comingCovers(w)) return;
    kept[w] = 1;
    std::vector<int> by;
    const auto offer = [&](int a) {
      if (!differs[a] && asks[a] != 0) by.push_back(a);
    };
    offer(w);
    for (int a : g.attackersOf(w)) offer(a);
    if (std::any_of(by.begin(), by.end(), [&](int a) { return asks[a] == 1; })) return;
    if (by.size() == 1)
      need(by[0], true);
    else
      p.coveredBy.push_back(std::move(by));
  };
  for (int i : leaving) {
    keepCovered(i);
    for (int w : g.attackedBy(i)) keepCovered(w);
  }
  // One argument the change gains, the one with the fewest attackers. (It is
  // a new member or attacked by one.)
  const Flags before = g.rangeOf(x);
  const auto consider = [&](int w) {
    if (before[w]) return;
    if (p.outOfRange < 0 || g.attackersOf(w).size() < g.attackersOf(p.outOfRange).size()) p.outOfRange = w;
  };
  for (int i : coming) {
    consider(i);
    for (int w : g.attackedBy(i)) consider(w);
  }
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
  // What x covers.
  const Flags& rangeOfX() const { return before; }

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

// The differences of x and t in groups that change the range membership of
// no argument in common. Where t's range includes x's, each group alone
// loses nothing of x's range, so one that gains something is a change of
// its own.
std::vector<std::vector<int>> independentChanges(const AttackGraph& g, const Flags& x, const Flags& t) {
  const int n = g.size();
  std::vector<int> parent(n);
  for (int i = 0; i < n; i++) parent[i] = i;
  const auto root = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  // The last difference met that changes each argument.
  std::vector<int> changedBy(n, -1);
  const auto change = [&](int w, int i) {
    if (changedBy[w] >= 0) parent[root(changedBy[w])] = root(i);
    changedBy[w] = i;
  };
  for (int i = 0; i < n; i++) {
    if (x[i] == t[i]) continue;
    change(i, i);
    for (int b : g.attackedBy(i)) change(b, i);
  }
  std::vector<std::vector<int>> groups;
  std::vector<int> groupOf(n, -1);
  for (int i = 0; i < n; i++) {
    if (x[i] == t[i]) continue;
    int& k = groupOf[root(i)];
    if (k < 0) {
      k = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    groups[k].push_back(i);
  }
  return groups;
}

}  // namespace

Flags closestImprovement(const AttackGraph& g, const Flags& x, const Flags& t, int fixed) {
  Comparison c(g, x, x);
  const auto flipAll = [&](const std::vector<int>& group) {
    for (int i : group) c.flip(i);
  };
  // The group that changes fixed, where one does, and, where that alone does
  // not grow the range, the smallest group that does: a change spread over
  // the framework can hold a part that leaves the range as it is and that
  // no difference taken back alone undoes (a member moved to a neighbour).
  const std::vector<std::vector<int>> groups = independentChanges(g, x, t);
  const std::vector<int>* smallest = nullptr;
  for (const std::vector<int>& group : groups) {
    if (std::find(group.begin(), group.end(), fixed) != group.end()) {
      flipAll(group);
      continue;
    }
    if (smallest && smallest->size() <= group.size()) continue;
    flipAll(group);
    if (c.improves()) smallest = &group;
    flipAll(group);
  }
  if (!c.improves()) flipAll(*smallest);
  for (int i = 0; i < g.size(); i++) {
    if (c.current()[i] == x[i] || i == fixed) continue;
    c.flip(i);
    if (!c.improves()) c.flip(i);
  }
  return c.current();
}

Flags oneArgumentImprovement(const AttackGraph& g, const Flags& x, int fixed) {
  Comparison c(g, x, x);
  // Flips i in, with its neighbours in x out; false where that flips fixed.
  std::vector<int> flipped;
  const auto bringIn = [&](int i) {
    flipped.clear();
    if (i == fixed || c.current()[i] || g.selfAttacking(i)) return false;
    for (const std::vector<int>* row : {&g.attackersOf(i), &g.attackedBy(i)})
      for (int j : *row)
        if (c.current()[j] && std::find(flipped.begin(), flipped.end(), j) == flipped.end()) {
          if (j == fixed) return false;
          flipped.push_back(j);
        }
    flipped.push_back(i);
    for (int j : flipped) c.flip(j);
    if (c.improves()) return true;
    for (int j : flipped) c.flip(j);
    return false;
  };
  for (int u = 0; u < g.size(); u++) {
    if (c.rangeOfX()[u]) continue;
    if (bringIn(u)) return c.current();
    for (int a : g.attackersOf(u))
      if (bringIn(a)) return c.current();
  }
  return {};
}

}  // namespace AF
