#include "search/StageWitness.hpp"

#include <algorithm>

namespace AF {

namespace {

Flags flagsOf(const ArgumentSet& set, int n) {
  Flags f(n, 0);
  for (int i : set) f[i] = 1;
  return f;
}

ArgumentSet setOf(const Flags& flags) {
  ArgumentSet set;
  for (int i = 0; i < static_cast<int>(flags.size()); i++)
    if (flags[i]) set.insert(set.end(), i);
  return set;
}

}  // namespace

StageWitness::StageWitness(Stage& model, const Gecode::Search::Options& options, int index,
                           unsigned long failBudget)
    : graph(*model.framework()),
      regions(graph),
      options(options),
      start(std::make_shared<std::vector<char>>(graph.size(), 1)),
      searched(kMaxRadius, Flags(graph.size(), 0)),
      index(index),
      failBudget(failBudget) {
  this->options.clone = false;
  {
    Stage plain(model.framework(), model.getSettings());
    plain.post();
    if (plain.status() != Gecode::SS_FAILED) checks.reset(static_cast<Stage*>(plain.clone()));
  }
  model.preferValues(start);
  model.post();
  // Every stage extension is a maximal conflict-free set.
  model.postNaive();
  if (model.status() != Gecode::SS_FAILED) candidates.reset(static_cast<Stage*>(model.clone()));
}

Gecode::Search::Statistics StageWitness::statistics() const {
  Gecode::Search::Statistics all = stats;
  all += regions.statistics();
  return all;
}

std::optional<bool> StageWitness::fromStableSets(int wanted) {
  value = wanted;
  ArgumentSet all;
  for (int i = 0; i < graph.size(); i++) all.insert(all.end(), i);
  const auto stable = [&](bool withValue) {
    return solve(checks, [&](Stage& m) {
      if (withValue) m.constrainArgument(index, value);
      m.postSupersetOf(all);
    });
  };
  if (std::unique_ptr<Stage> s = stable(false)) return s->getArgumentValue(index) == value || stable(true) != nullptr;
  return std::nullopt;
}

std::optional<bool> StageWitness::exists(int wanted) {
  value = wanted;
  try {
    return climb();
  } catch (const Spent&) {
    return std::nullopt;
  }
}

bool StageWitness::climb() {
  if (!candidate()) return false;
  while (improve()) {
    if (holdsValue()) continue;
    ruleOutBelow();
    if (!candidate()) return false;
  }
  return true;
}

template <class Post>
std::unique_ptr<Stage> StageWitness::posted(const std::unique_ptr<Stage>& shared, Post post) {
  if (!shared || shared->status() == Gecode::SS_FAILED) return nullptr;
  std::unique_ptr<Stage> root(static_cast<Stage*>(shared->clone()));
  post(*root);
  if (root->status() == Gecode::SS_FAILED) return nullptr;
  return root;
}

template <class Post>
std::unique_ptr<Stage> StageWitness::solve(const std::unique_ptr<Stage>& shared, Post post) {
  if (!current.empty()) std::copy(current.begin(), current.end(), start->begin());
  const unsigned long spent = statistics().fail;
  if (spent >= failBudget) throw Spent{};
  std::unique_ptr<Stage> root = posted(shared, post);
  if (!root) return nullptr;
  Gecode::Search::FailStop limit(failBudget - spent);
  Gecode::Search::Options limited = options;
  limited.stop = &limit;
  Gecode::DFS<Stage> engine(root.release(), limited);
  std::unique_ptr<Stage> s(engine.next());
  stats += engine.statistics();
  if (!s && engine.stopped()) throw Spent{};
  return s;
}

bool StageWitness::candidate() {
  std::unique_ptr<Stage> s;
  if (!current.empty()) s = nearCandidate();
  if (!s) s = solve(candidates, [&](Stage& m) { m.constrainArgument(index, value); });
  if (!s) return false;
  moveTo(flagsOf(s->memberSet(), graph.size()));
  return true;
}

std::unique_ptr<Stage> StageWitness::nearCandidate() {
  // The neighbourhoods of radius 2 up that leave some argument out. Each is
  // the start of the next, whose members come nearest first.
  std::vector<std::size_t> sizes;
  for (int radius = 2; radius <= kMaxCandidateRadius; radius++) {
    const std::size_t size = regions.region(index, radius, graph.size()).size();
    if (size == static_cast<std::size_t>(graph.size())) break;
    sizes.push_back(size);
  }
  if (sizes.empty()) return nullptr;
  const std::vector<int> near = regions.region(index, static_cast<int>(sizes.size()) + 1, graph.size());
  // Everything outside the widest neighbourhood is fixed once, in one copy
  // of the model; each smaller neighbourhood copies that space, where most
  // propagators are done, and fixes its own ring.
  const std::unique_ptr<Stage> widest = posted(candidates, [&](Stage& m) {
    m.constrainArgument(index, value);
    for (int i = 0; i < graph.size(); i++)
      if (!regions.inside(i)) m.constrainArgument(i, current[i]);
  });
  for (std::size_t size : sizes)
    if (std::unique_ptr<Stage> s = solve(widest, [&](Stage& m) {
          for (std::size_t k = size; k < near.size(); k++) m.constrainArgument(near[k], current[near[k]]);
        }))
      return s;
  return nullptr;
}

bool StageWitness::improve() {
  return applyKnown(true) || improveLocally(true) || applyKnown(false) || improveLocally(false) ||
         improveGlobally();
}

bool StageWitness::applyKnown(bool keepValue) {
  for (auto l = learnt.rbegin(); l != learnt.rend(); ++l) {
    const Pattern& p = l->pattern;
    if (!std::all_of(p.in.begin(), p.in.end(), [&](int i) { return current[i]; }) ||
        std::any_of(p.out.begin(), p.out.end(), [&](int i) { return current[i]; }))
      continue;
    if (keepValue && std::find(l->change.begin(), l->change.end(), index) != l->change.end()) continue;
    Flags next(current);
    for (int i : l->change) next[i] = static_cast<char>(!next[i]);
    moveTo(next);
    return true;
  }
  return false;
}

bool StageWitness::improveLocally(bool keepValue) {
  const Flags covered = graph.rangeOf(current);
  for (int radius = 1; radius <= kMaxRadius; radius++) {
    Flags& done = searched[radius - 1];
    for (int u = 0; u < graph.size(); u++) {
      if (covered[u] || (keepValue && done[u])) continue;
      // A change that takes the value away holds the argument.
      if (!keepValue && (regions.region(u, radius), !regions.inside(index))) continue;
      const Flags better = regions.improve(current, covered, u, radius, keepValue ? index : -1);
      if (!better.empty()) {
        learn(better);
        return true;
      }
      if (keepValue) done[u] = 1;
    }
  }
  return false;
}

bool StageWitness::improveGlobally() {
  const ArgumentSet covered = setOf(graph.rangeOf(current));
  const std::unique_ptr<Stage> s =
      solve(checks, [&](Stage& m) { m.postStrictSupersetOf(covered); });
  if (!s) return false;
  learn(flagsOf(s->memberSet(), graph.size()));
  return true;
}

void StageWitness::learn(const Flags& better) {
  const Flags closer = closestImprovement(graph, current, better);
  Learnt l{improvedPattern(graph, current, closer), {}};
  for (int i = 0; i < graph.size(); i++)
    if (closer[i] != current[i]) l.change.push_back(i);
  for (Stage* m : {candidates.get(), checks.get()})
    if (m) m->excludePattern(l.pattern.in, l.pattern.out);
  learnt.push_back(std::move(l));
  moveTo(closer);
}

void StageWitness::ruleOutBelow() {
  const ArgumentSet covered = setOf(graph.rangeOf(current));
  for (Stage* m : {candidates.get(), checks.get()})
    if (m) m->postNotSubRangeOf(covered);
}

void StageWitness::moveTo(const Flags& next) {
  // A region search of radius r reads the set up to r + 2 steps from its
  // target: the region's neighbours, and the attackers of what it attacks.
  std::vector<int> changed;
  for (int i = 0; i < graph.size(); i++)
    if (current.empty() || next[i] != current[i]) changed.push_back(i);
  current = next;
  std::vector<int> depth(graph.size(), -1);
  for (int i : changed) depth[i] = 0;
  for (std::size_t k = 0; k < changed.size(); k++) {
    const int i = changed[k];
    for (int r = 1; r <= kMaxRadius; r++)
      if (depth[i] <= r + 2) searched[r - 1][i] = 0;
    if (depth[i] == kMaxRadius + 2) continue;
    for (const std::vector<int>* row : {&graph.attackersOf(i), &graph.attackedBy(i)})
      for (int j : *row)
        if (depth[j] < 0) {
          depth[j] = depth[i] + 1;
          changed.push_back(j);
        }
  }
}

bool stageExtensionExists(Stage& model, const Gecode::Search::Options& options, int index, int value,
                          Gecode::Search::Statistics& stats, unsigned long firstBudget) {
  const AttackGraph graph(*model.framework());
  // The searches in turn, as (argument, value), the question's own first.
  std::vector<std::pair<int, int>> searches{{index, value}};
  if (value == 0 && !graph.selfAttacking(index))
    for (const std::vector<int>* row : {&graph.attackersOf(index), &graph.attackedBy(index)})
      for (int j : *row)
        if (std::find(searches.begin(), searches.end(), std::make_pair(j, 1)) == searches.end())
          searches.emplace_back(j, 1);
  // Where a stable set exists, the stage extensions are the stable sets.
  StageWitness own(model, options, index);
  std::optional<bool> found = own.fromStableSets(value);
  if (!found && searches.size() == 1) found = own.exists(value);
  stats = own.statistics();
  if (found) return *found;
  for (unsigned long budget = firstBudget;; budget *= 2) {
    for (auto s = searches.begin(); s != searches.end();) {
      Stage fresh(model.framework(), model.getSettings());
      StageWitness witness(fresh, options, s->first, budget);
      const std::optional<bool> answer = witness.exists(s->second);
      stats += witness.statistics();
      if (!answer) {
        ++s;
        continue;
      }
      if (*answer || s == searches.begin()) return *answer;
      s = searches.erase(s);
    }
    if (searches.size() == 1) return false;
  }
}

}  // namespace AF
