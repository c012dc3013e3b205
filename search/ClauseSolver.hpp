// A satisfiability search over Boolean variables, asked again and again as
// clauses are added: what one answer's conflicts teach is kept for the next.
// The search is CaDiCaL's; this class holds our literals and the answers.
#pragma once

#include <atomic>
#include <initializer_list>
#include <memory>
#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace AF {

// A literal: variable v is 2v, its negation 2v + 1.
using Literal = int;
inline Literal positive(int v) { return 2 * v; }
inline Literal negative(int v) { return 2 * v + 1; }
inline Literal negation(Literal l) { return l ^ 1; }
inline int variableOf(Literal l) { return l >> 1; }

class ClauseSolver {
 public:
  // Only what CaDiCaL tells without its internals: conflicts are its learnt
  // clauses, searches the calls of solve().
  struct Counts {
    unsigned long conflicts = 0;
    unsigned long searches = 0;
    Counts& operator+=(const Counts& o) {
      conflicts += o.conflicts;
      searches += o.searches;
      return *this;
    }
  };

  // How the searches go. NEAR_LAST: each search asks for a set close to the
  // last one found, as the loops that grow a set do. ANY: CaDiCaL's own
  // settings, with restarts, for searches that may find any set: on random
  // frameworks of 300 arguments and 2,400 attacks its defaults answered
  // credulous and sceptical questions in three quarters of the time. FEW:
  // CaDiCaL's configuration for satisfiable formulas (its stable mode
  // alone, less time simplifying), for questions that one or a few searches
  // answer: five sixths of the time of its defaults on those frameworks,
  // where the growing of ranges took a fifth more.
  enum Tuning { NEAR_LAST, ANY, FEW };

  explicit ClauseSolver(Tuning tuning = NEAR_LAST);

  // The solvers made on a thread while a Lane lives there search with its
  // seed, and give up once its stop flag is set: their solve() then throws
  // Stopped. Several lanes with their own seeds race one question; beyond
  // the first, the seed also picks settings that vary how they search.
  class Lane {
   public:
    Lane(unsigned seed, const std::atomic<bool>& stop);
    ~Lane();
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

   private:
    unsigned lastSeed;
    const std::atomic<bool>* lastStop;
  };
  // Not a std::exception: nothing on the way may take it for a failure.
  struct Stopped {};
  ~ClauseSolver();
  ClauseSolver(const ClauseSolver&) = delete;
  ClauseSolver& operator=(const ClauseSolver&) = delete;

  // A fresh variable, numbered after the last one.
  int newVariable();
  // Adds a clause for good, between searches. False where the clauses can
  // no longer all hold as far as is known without a search (an empty
  // clause, or a search that failed without assumptions); the next search
  // finds out the rest.
  bool addClause(const std::vector<Literal>& clause) { return add(clause.data(), clause.data() + clause.size()); }
  bool addClause(std::initializer_list<Literal> clause) { return add(clause.begin(), clause.end()); }
  // Decides l's variable as l first, wherever the search picks it.
  void prefer(Literal l);
  // Whether every clause holds with every assumption true; where they do,
  // model() holds the values.
  bool solve(const std::vector<Literal>& assumptions);
  bool model(int v) const { return values[v] != 0; }
  const Counts& counts() const { return stats; }

 private:
  class ConflictCount;
  class StopFlag;

  // Throws Stopped where the lane's race has ended.
  void endIfStopped() const;
  bool add(const Literal* begin, const Literal* end);
  bool search(const std::vector<Literal>& assumptions);
  // Runs one call into the solver.
  template <class Call>
  auto guarded(Call call) -> decltype(call());

  std::unique_ptr<CaDiCaL::Solver> solver;
  std::unique_ptr<ConflictCount> learnt;
  std::unique_ptr<StopFlag> stop;
  std::vector<char> values;
  int variables = 0;
  bool consistent = true;
  Counts stats;
};

}  // namespace AF
