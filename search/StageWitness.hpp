// Whether some stage extension holds an argument, or leaves it out, without
// listing the extensions.
#pragma once

#include <gecode/search.hh>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "models/Stage.hpp"
#include "search/LocalImprovement.hpp"

namespace AF {

// A search that climbs. A conflict-free set that gives the argument its
// value (a candidate) is changed, step by step, while some change strictly
// grows its range. Each change teaches a pattern: the sets that the same
// change would grow, none of which is an extension, and which the later
// searches leave out. Most changes are local, sought in the neighbourhood of
// an argument the set leaves out of its range, and their patterns are a few
// arguments long; a known pattern the set has gives its change at once.
// Where no local change is left, one search over the whole framework asks
// whether any set's range strictly includes the set's: if none does, the set
// is a stage extension. Changes that keep the value are tried first. Where a
// change takes the value away, no extension has a range strictly inside the
// one reached, and a new candidate is sought near it.
//
// The searches run on copies of two posted models that hold every pattern
// and every range ruled out so far. The candidates' model holds only
// maximal conflict-free sets and starts at the set in hand (its branching
// tries the set's values first), so that a new candidate differs from the
// last set where the value and the patterns make it differ, and keeps what
// the climbs made of the rest; it is sought among the sets that agree with
// the last one outside a growing neighbourhood of the argument first. The
// searches over the whole framework branch as the settings say: an order
// learnt from failures proves the absence of a larger range far faster
// than one tied to a set. Everything runs on one thread: each search is
// short, and each starts where the last one ended.
//
// The loop ends: every change strictly grows the range, so a climb ends,
// and every candidate is left out of the later searches by the pattern of
// its first change.
class StageWitness {
 public:
  // Posts, from model and its settings, the two models of the searches,
  // which run with options for one thread, about the argument at index, and
  // give up after failBudget failures in all.
  StageWitness(Stage& model, const Gecode::Search::Options& options, int index,
               unsigned long failBudget = std::numeric_limits<unsigned long>::max());

  // Where the framework has a stable extension, whether some stable
  // extension gives the argument the value (1 in, 0 out): the stage
  // extensions are then the stable ones. Nothing where it has none. For a
  // witness without a budget: a spent one is not caught here.
  std::optional<bool> fromStableSets(int value);
  // Whether some stage extension gives the argument the value, where the
  // framework has no stable extension; nothing where the budget ran out
  // first.
  std::optional<bool> exists(int value);

  Gecode::Search::Statistics statistics() const;

 private:
  // Thrown where the budget runs out.
  struct Spent {};

  // The candidates and their climbs, until one reaches an extension with
  // the value or none is left.
  bool climb();
  // Each pattern learnt, with the arguments its change flips.
  struct Learnt {
    Pattern pattern;
    std::vector<int> change;
  };

  // A new candidate in place of the set in hand; false where none is left.
  bool candidate();
  // Replaces the set in hand by one whose range strictly includes its range,
  // by the first of these that finds one: a known pattern, a local change
  // that keeps the value, the same two taking the value away, and the search
  // over the whole framework. False where the set in hand is an extension.
  bool improve();
  bool applyKnown(bool keepValue);
  bool improveLocally(bool keepValue);
  bool improveGlobally();
  // Takes better as the set in hand, and learns the pattern of the change.
  void learn(const Flags& better);
  // Takes next as the set in hand, and forgets which region searches found
  // nothing near the arguments that change.
  void moveTo(const Flags& next);
  // No extension has a range strictly inside the range of the set in hand.
  void ruleOutBelow();
  // A candidate that agrees with the set in hand outside the smallest
  // neighbourhood of the argument, radius 2 up, that holds one; null where
  // none does.
  std::unique_ptr<Stage> nearCandidate();
  // A copy of shared with post applied and propagated, or null where it
  // fails.
  template <class Post>
  std::unique_ptr<Stage> posted(const std::unique_ptr<Stage>& shared, Post post);
  // The first solution of that copy, or null.
  template <class Post>
  std::unique_ptr<Stage> solve(const std::unique_ptr<Stage>& shared, Post post);
  bool holdsValue() const { return current[index] == value; }

  AttackGraph graph;
  RegionSearch regions;
  Gecode::Search::Options options;
  Gecode::Search::Statistics stats;
  // The values the candidates' branching tries first: the set in hand.
  std::shared_ptr<std::vector<char>> start;
  std::unique_ptr<Stage> candidates;
  std::unique_ptr<Stage> checks;
  Flags current;
  // Per radius, the arguments whose region search keeping the value found
  // nothing since the set in hand last changed near them.
  std::vector<Flags> searched;
  std::vector<Learnt> learnt;
  const int index;
  const unsigned long failBudget;
  int value = 0;

  // The radii of the local changes, and of the neighbourhoods of the
  // argument a candidate is first sought in.
  static constexpr int kMaxRadius = 3;
  static constexpr int kMaxCandidateRadius = 7;
};

// Whether some stage extension gives the argument at index the value: from
// the stable sets where there is one, else by climbing. A set without the
// argument is a stage extension only where it holds an argument
// that attacks it or that it attacks: else adding the argument grows its
// range. Where the value is 0, a search for an extension with each such
// argument takes turns with the one without the argument, under failure
// budgets that double each round from firstBudget, and whichever finds an
// extension answers; where every such argument is in none, the argument is
// in all. The climb of one of the searches can be long where another's is
// short. Most questions end within the first budget.
bool stageExtensionExists(Stage& model, const Gecode::Search::Options& options, int index, int value,
                          Gecode::Search::Statistics& stats, unsigned long firstBudget = 8192);

}  // namespace AF
