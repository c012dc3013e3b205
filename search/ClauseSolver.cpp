#include "search/ClauseSolver.hpp"

#include <algorithm>

namespace AF {

namespace {

// The Luby sequence 1 1 2 1 1 2 4 ..., the restart intervals in units.
double luby(unsigned long i) {
  unsigned long size = 1, power = 0;
  while (size < i + 1) {
    power++;
    size = 2 * size + 1;
  }
  while (size - 1 != i) {
    size = (size - 1) / 2;
    power--;
    i = i % size;
  }
  return static_cast<double>(1UL << power);
}

constexpr double kVariableDecay = 1 / 0.95;
constexpr double kClauseDecay = 1 / 0.999;
constexpr unsigned long kRestartUnit = 100;
constexpr std::size_t kSimplifyUnits = 512;

}  // namespace

int ClauseSolver::newVariable(bool decided) {
  const int v = static_cast<int>(levels.size());
  watches.resize(2 * v + 2);
  truth.resize(2 * v + 2, 0);
  values.push_back(0);
  levels.push_back(0);
  reasons.push_back(-1);
  phase.push_back(0);
  seen.push_back(0);
  activity.push_back(0);
  heapPlace.push_back(-1);
  this->decided.push_back(decided);
  if (decided) heapInsert(v);
  return v;
}

void ClauseSolver::assign(Literal l, int reason) {
  const int v = variableOf(l);
  truth[l] = 1;
  truth[negation(l)] = -1;
  levels[v] = level();
  reasons[v] = reason;
  trail.push_back(l);
}

void ClauseSolver::watch(int c) {
  const std::vector<Literal>& lits = clauses[c].literals;
  watches[lits[0]].push_back({c, lits[1]});
  watches[lits[1]].push_back({c, lits[0]});
}

int ClauseSolver::attach(std::vector<Literal> literals, bool learnt) {
  const int c = static_cast<int>(clauses.size());
  clauses.push_back({std::move(literals), 0, learnt});
  watch(c);
  if (learnt) learntCount++;
  return c;
}

bool ClauseSolver::addClause(std::vector<Literal> clause) {
  if (!consistent) return false;
  std::sort(clause.begin(), clause.end());
  clause.erase(std::unique(clause.begin(), clause.end()), clause.end());
  // Only what holds at level 0 holds for good: the levels of the last
  // search's assumptions may still stand.
  const auto fixed = [&](Literal l) { return value(l) != 0 && levels[variableOf(l)] == 0; };
  std::vector<Literal> kept;
  for (std::size_t k = 0; k < clause.size(); k++) {
    const Literal l = clause[k];
    if ((fixed(l) && value(l) > 0) || (k + 1 < clause.size() && clause[k + 1] == negation(l))) return true;
    if (!fixed(l)) kept.push_back(l);
  }
  if (kept.empty()) return consistent = false;
  if (kept.size() == 1) {
    if (level() > 0) {
      // Assigned at level 0 once the search next gets there, and until then
      // assumed after the search's own assumptions.
      if (value(kept[0]) < 0) backtrack(levels[variableOf(kept[0])] - 1);
      pending.push_back(kept[0]);
      return true;
    }
    assign(kept[0], -1);
    return consistent = propagate() < 0;
  }
  // Watched literals must not be false: the levels that make the clause
  // unit or failed are undone.
  const auto open = [&](Literal l) { return value(l) >= 0; };
  for (;;) {
    std::partition(kept.begin(), kept.end(), open);
    if (open(kept[1])) break;
    int highest = 0;
    for (Literal l : kept)
      if (!open(l)) highest = std::max(highest, levels[variableOf(l)]);
    backtrack(highest - 1);
  }
  attach(std::move(kept), false);
  return true;
}

bool ClauseSolver::settle() {
  for (Literal l : pending) {
    if (value(l) > 0) continue;
    if (value(l) < 0) return consistent = false;
    assign(l, -1);
  }
  pending.clear();
  return consistent = propagate() < 0;
}

int ClauseSolver::propagate() {
  while (head < trail.size()) {
    const Literal falsified = negation(trail[head++]);
    stats.propagations++;
    std::vector<Watch>& ws = watches[falsified];
    std::size_t i = 0, j = 0;
    while (i < ws.size()) {
      const Watch w = ws[i++];
      if (value(w.blocker) > 0) {
        ws[j++] = w;
        continue;
      }
      std::vector<Literal>& lits = clauses[w.clause].literals;
      if (lits[0] == falsified) std::swap(lits[0], lits[1]);
      const Literal first = lits[0];
      if (first != w.blocker && value(first) > 0) {
        ws[j++] = {w.clause, first};
        continue;
      }
      bool moved = false;
      for (std::size_t k = 2; k < lits.size(); k++)
        if (value(lits[k]) >= 0) {
          std::swap(lits[1], lits[k]);
          watches[lits[1]].push_back({w.clause, first});
          moved = true;
          break;
        }
      if (moved) continue;
      ws[j++] = w;
      if (value(first) < 0) {
        while (i < ws.size()) ws[j++] = ws[i++];
        ws.resize(j);
        head = trail.size();
        return w.clause;
      }
      assign(first, w.clause);
    }
    ws.resize(j);
  }
  return -1;
}

int ClauseSolver::analyse(int conflict, std::vector<Literal>& learnt) {
  learnt.assign(1, 0);
  int open = 0;
  Literal p = -1;
  std::size_t k = trail.size();
  do {
    Clause& c = clauses[conflict];
    if (c.learnt) bumpClause(c);
    for (std::size_t q = p < 0 ? 0 : 1; q < c.literals.size(); q++) {
      const Literal l = c.literals[q];
      const int v = variableOf(l);
      if (seen[v] || levels[v] == 0) continue;
      seen[v] = 1;
      bumpVariable(v);
      if (levels[v] >= level())
        open++;
      else
        learnt.push_back(l);
    }
    while (!seen[variableOf(trail[--k])]) {
    }
    p = trail[k];
    conflict = reasons[variableOf(p)];
    seen[variableOf(p)] = 0;
    open--;
  } while (open > 0);
  learnt[0] = negation(p);
  // Literals implied by the rest of the clause add nothing.
  std::vector<Literal> marked(learnt.begin() + 1, learnt.end());
  learnt.erase(std::remove_if(learnt.begin() + 1, learnt.end(), [&](Literal l) { return redundant(l); }), learnt.end());
  for (Literal l : marked) seen[variableOf(l)] = 0;
  // The literal of the highest level below goes second: it is watched.
  int back = 0;
  for (std::size_t q = 1; q < learnt.size(); q++)
    if (levels[variableOf(learnt[q])] > back) {
      back = levels[variableOf(learnt[q])];
      std::swap(learnt[1], learnt[q]);
    }
  return back;
}

bool ClauseSolver::redundant(Literal l) const {
  const int reason = reasons[variableOf(l)];
  if (reason < 0) return false;
  const std::vector<Literal>& lits = clauses[reason].literals;
  return std::all_of(lits.begin() + 1, lits.end(),
                     [&](Literal q) { return seen[variableOf(q)] || levels[variableOf(q)] == 0; });
}

void ClauseSolver::backtrack(int to) {
  if (level() <= to) return;
  for (std::size_t k = trail.size(); k-- > static_cast<std::size_t>(levelStarts[to]);) {
    const Literal l = trail[k];
    const int v = variableOf(l);
    phase[v] = (l & 1) == 0;
    truth[l] = truth[negation(l)] = 0;
    reasons[v] = -1;
    if (decided[v] && heapPlace[v] < 0) heapInsert(v);
  }
  trail.resize(levelStarts[to]);
  levelStarts.resize(to);
  head = trail.size();
}

void ClauseSolver::simplify() {
  // Rebuilding the watches costs as much as a search: it waits until
  // enough holds for good or too much is learnt.
  const bool tooMany = learntCount > learntLimit;
  if (trail.size() < simplifiedTrail + kSimplifyUnits && !tooMany) return;
  for (Literal l : trail) reasons[variableOf(l)] = -1;
  double floor = -1;
  if (tooMany) {
    std::vector<double> learntActivity;
    for (const Clause& c : clauses)
      if (c.learnt && c.literals.size() > 2) learntActivity.push_back(c.activity);
    std::nth_element(learntActivity.begin(), learntActivity.begin() + learntActivity.size() / 2, learntActivity.end());
    if (!learntActivity.empty()) floor = learntActivity[learntActivity.size() / 2];
    learntLimit *= 1.1;
  }
  std::vector<Clause> kept;
  kept.reserve(clauses.size());
  learntCount = 0;
  for (Clause& c : clauses) {
    if (std::any_of(c.literals.begin(), c.literals.end(), [&](Literal l) { return value(l) > 0; })) continue;
    if (c.learnt && c.literals.size() > 2 && c.activity < floor) continue;
    c.literals.erase(std::remove_if(c.literals.begin(), c.literals.end(), [&](Literal l) { return value(l) < 0; }),
                     c.literals.end());
    learntCount += c.learnt;
    kept.push_back(std::move(c));
  }
  clauses = std::move(kept);
  for (std::vector<Watch>& ws : watches) ws.clear();
  for (int c = 0; c < static_cast<int>(clauses.size()); c++) watch(c);
  simplifiedTrail = trail.size();
}

bool ClauseSolver::solve(const std::vector<Literal>& assumptions) {
  if (!consistent) return false;
  // The levels of the assumptions this search shares with the last one
  // stand.
  std::size_t shared = 0;
  while (shared < assumptions.size() && shared < lastAssumptions.size() &&
         assumptions[shared] == lastAssumptions[shared])
    shared++;
  backtrack(static_cast<int>(std::min<std::size_t>(shared, level())));
  lastAssumptions = assumptions;
  // A waiting unit clause holds for good: where the assumptions rule it out,
  // no model has them.
  std::vector<Literal> assumed = assumptions;
  assumed.insert(assumed.end(), pending.begin(), pending.end());
  std::vector<Literal> learnt;
  for (unsigned long round = 0;; round++) {
    if (level() == 0) {
      if (!settle()) return false;
      simplify();
    }
    const unsigned long limit = static_cast<unsigned long>(luby(round) * kRestartUnit);
    for (unsigned long conflicts = 0;;) {
      const int conflict = propagate();
      if (conflict >= 0) {
        stats.conflicts++;
        conflicts++;
        if (level() == 0) return consistent = false;
        const int back = analyse(conflict, learnt);
        backtrack(back);
        if (learnt.size() == 1)
          assign(learnt[0], -1);
        else
          assign(learnt[0], attach(learnt, true));
        variableIncrement *= kVariableDecay;
        clauseIncrement *= kClauseDecay;
        continue;
      }
      if (conflicts >= limit) break;
      Literal next = -1;
      while (level() < static_cast<int>(assumed.size())) {
        const Literal a = assumed[level()];
        if (value(a) < 0) {
          backtrack(0);
          return false;
        }
        if (value(a) == 0) {
          next = a;
          break;
        }
        levelStarts.push_back(static_cast<int>(trail.size()));
      }
      if (next < 0) {
        const int v = nextVariable();
        if (v < 0) {
          // The model's levels stand for the next search.
          for (int u = 0; u < static_cast<int>(values.size()); u++) values[u] = value(positive(u)) > 0;
          return true;
        }
        next = phase[v] ? positive(v) : negative(v);
      }
      stats.decisions++;
      levelStarts.push_back(static_cast<int>(trail.size()));
      stats.depth = std::max<unsigned long>(stats.depth, level());
      assign(next, -1);
    }
    backtrack(0);
    stats.restarts++;
  }
}

int ClauseSolver::nextVariable() {
  while (!heap.empty()) {
    const int v = heapPop();
    if (value(positive(v)) == 0) return v;
  }
  return -1;
}

void ClauseSolver::bumpVariable(int v) {
  if ((activity[v] += variableIncrement) > 1e100) {
    for (double& a : activity) a *= 1e-100;
    variableIncrement *= 1e-100;
  }
  if (heapPlace[v] >= 0) heapUp(heapPlace[v]);
}

void ClauseSolver::bumpClause(Clause& c) {
  if ((c.activity += clauseIncrement) > 1e20) {
    for (Clause& d : clauses) d.activity *= 1e-20;
    clauseIncrement *= 1e-20;
  }
}

void ClauseSolver::heapInsert(int v) {
  heapPlace[v] = static_cast<int>(heap.size());
  heap.push_back(v);
  heapUp(heapPlace[v]);
}

int ClauseSolver::heapPop() {
  const int top = heap[0];
  heapPlace[top] = -1;
  heap[0] = heap.back();
  heap.pop_back();
  if (!heap.empty()) {
    heapPlace[heap[0]] = 0;
    heapDown(0);
  }
  return top;
}

void ClauseSolver::heapUp(int i) {
  const int v = heap[i];
  while (i > 0 && heapBefore(v, heap[(i - 1) / 2])) {
    heap[i] = heap[(i - 1) / 2];
    heapPlace[heap[i]] = i;
    i = (i - 1) / 2;
  }
  heap[i] = v;
  heapPlace[v] = i;
}

void ClauseSolver::heapDown(int i) {
  const int v = heap[i];
  const int n = static_cast<int>(heap.size());
  for (;;) {
    int child = 2 * i + 1;
    if (child >= n) break;
    if (child + 1 < n && heapBefore(heap[child + 1], heap[child])) child++;
    if (!heapBefore(heap[child], v)) break;
    heap[i] = heap[child];
    heapPlace[heap[i]] = i;
    i = child;
  }
  heap[i] = v;
  heapPlace[v] = i;
}

}  // namespace AF
